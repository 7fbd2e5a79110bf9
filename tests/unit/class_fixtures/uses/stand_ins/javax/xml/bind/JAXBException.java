package javax.xml.bind;

// Stands in for the JAXB API when compiling the fixtures.
public class JAXBException extends Exception {
}
