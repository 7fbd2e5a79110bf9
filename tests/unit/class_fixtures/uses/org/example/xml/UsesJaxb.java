package org.example.xml;

import javax.annotation.PostConstruct;
import javax.xml.bind.JAXBContext;
import javax.xml.bind.JAXBException;

// Uses JAXB, which left the JDK in 11; the annotation's type is named only in its descriptor.
public class UsesJaxb {
    @PostConstruct
    void ready() {
    }

    public static void main(String[] args) throws JAXBException {
        JAXBContext context = JAXBContext.newInstance(UsesJaxb.class);
        System.out.println(context);
    }
}
