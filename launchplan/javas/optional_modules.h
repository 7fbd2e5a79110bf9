// The APIs that not every Java has: JavaFX, and the Java EE, CORBA and Nashorn modules that later
// releases removed. Which module holds a class, and whether a given Java has that module.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "java_requirement.h"

namespace classdrop {

enum class ClassOrigin {
    Jdk,             // a package every Java has (java.*, javax.swing, org.w3c.dom, ...): no requirement
    OptionalModule,  // in one of the modules below
    Other,           // the program's own, or a library's
};

struct OptionalModule {
    std::wstring_view Name;  // "javafx.controls", "java.xml.bind"
    std::wstring_view Api;   // what the console calls it: "JavaFX", "JAXB", "JAX-WS", "CORBA", ...
    // The releases whose runtime holds it without anything added: 6 to 10 for the Java EE modules
    // (JTA's three exceptions from 1.3, CORBA from 1.2), 8 to 14 for Nashorn; none (0 to 0) for
    // JavaFX, which comes with some builds only.
    JavaRelease FirstRelease = 0;
    JavaRelease LastRelease = 0;
    // Java 9 and 10 hold it but do not resolve it for a program on the class path: java needs
    // --add-modules.
    bool NeedsAddModulesOn9And10 = false;
};

struct ClassKind {
    ClassOrigin Origin = ClassOrigin::Other;
    const OptionalModule* Module = nullptr;  // set for OptionalModule
};

// What a binary name ("javax/xml/bind/JAXBContext") is. For a source file's wildcard import the
// last part is "*" ("javafx/scene/control/*"): the package's. Where a module held only some
// classes of a package that libraries also fill (javax.annotation, javax.transaction), its classes
// are told by name, and the package's wildcard is Other.
ClassKind KindOfClass(std::wstring_view binaryName);

// The module of that name in the table; null for any other.
const OptionalModule* FindOptionalModule(std::wstring_view name);

// One of JavaFX's modules ("javafx.controls"), which no Java since 11 has unless its build
// includes them, and which an OpenJFX SDK can lend.
bool IsJavaFxModule(std::wstring_view name);
bool UsesJavaFx(const std::vector<std::wstring>& modules);

// Whether a Java has a module: from the MODULES line of its release file when it has one (Java 9
// and later); else by its release (Java 8 holds the Java EE, CORBA and Nashorn modules, and
// JavaFX only when jfxrt.jar is in its lib\ext folder; 11 and later hold no Java EE or CORBA
// module whatever they list, 15 and later no Nashorn); nothing when it cannot be told. A list
// beside a release of 8 or earlier is not read: those releases have no modules.
std::optional<bool> JavaHasModule(const OptionalModule& module, std::optional<JavaRelease> release,
                                  const std::optional<std::vector<std::wstring>>& listedModules, bool hasJfxrtJar);

}  // namespace classdrop
