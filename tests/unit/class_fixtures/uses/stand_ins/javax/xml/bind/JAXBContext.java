package javax.xml.bind;

// Stands in for the JAXB API when compiling the fixtures: only its shape matters.
public abstract class JAXBContext {
    public static JAXBContext newInstance(Class<?>... classes) throws JAXBException {
        throw new JAXBException();
    }
}
