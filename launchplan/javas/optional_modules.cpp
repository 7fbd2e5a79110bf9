#include "optional_modules.h"

#include <algorithm>
#include <iterator>

namespace classdrop {
namespace {

// The modules, and the releases that hold them, from:
// - JavaFX: OpenJFX's module-info.java of each javafx.* module (openjdk/jfx,
//   modules/javafx.*/src/main/java/module-info.java), whose unqualified exports are the packages
//   below; the same packages as the module summaries at openjfx.io/javadoc. Java 8 carried them
//   in jre/lib/ext/jfxrt.jar; Oracle's JDK 9 and 10 as modules; from 11 OpenJFX ships them apart.
// - JEP 320 (Remove the Java EE and CORBA Modules, JDK 11): java.xml.ws, java.xml.bind,
//   java.activation, java.xml.ws.annotation, java.corba and java.transaction, with the
//   aggregator java.se.ee. Their packages from JDK 9's module summaries (java.xml.ws exports
//   javax.jws, javax.jws.soap, javax.xml.soap and javax.xml.ws.*; java.corba javax.activity,
//   javax.rmi, javax.rmi.CORBA and org.omg.*; java.xml.ws.annotation javax.annotation with
//   Generated, PostConstruct, PreDestroy, Resource and Resources only; java.transaction
//   javax.transaction with its three exceptions only, javax.transaction.xa being java.sql's).
// - JEP 261 (Module System), root modules, as in JDK 9 and 10: java.se is the only java.* root
//   for code on the class path, so these six modules, outside java.se, are not resolved without
//   --add-modules (Alan Bateman, jigsaw-dev, 4 April 2016, and jdk9-dev, 17 May 2016: "types in
//   the following 6 modules will not be visible by default"); every non-java.* module that exports
//   an API is a root, so jdk.scripting.nashorn is resolved. JDK-8205169 (JDK 11) dropped that rule
//   along with the modules.
// - JEP 174 (Nashorn, JDK 8), JEP 335 (deprecated in 11) and JEP 372 (removed in 15):
//   jdk.scripting.nashorn holds jdk.nashorn.api.scripting and jdk.nashorn.api.tree.
constexpr OptionalModule kModules[] = {
    {L"javafx.base", L"JavaFX"},
    {L"javafx.graphics", L"JavaFX"},
    {L"javafx.controls", L"JavaFX"},
    {L"javafx.fxml", L"JavaFX"},
    {L"javafx.web", L"JavaFX"},
    {L"javafx.media", L"JavaFX"},
    {L"javafx.swing", L"JavaFX"},
    {L"java.xml.bind", L"JAXB", 6, 10, true},
    {L"java.xml.ws", L"JAX-WS", 6, 10, true},
    {L"java.activation", L"JavaBeans Activation Framework", 6, 10, true},
    {L"java.xml.ws.annotation", L"Common Annotations", 6, 10, true},
    {L"java.corba", L"CORBA", 2, 10, true},
    {L"java.transaction", L"JTA", 3, 10, true},
    {L"jdk.scripting.nashorn", L"Nashorn", 8, 14, false},
};

enum ModuleIndex {
    JavaFxBase, JavaFxGraphics, JavaFxControls, JavaFxFxml, JavaFxWeb, JavaFxMedia, JavaFxSwing,
    Jaxb, JaxWs, Activation, CommonAnnotations, Corba, Transaction, Nashorn,
    InJdk,  // a package of Java SE or of the JDK itself
};

enum class Reach {
    PackageAndBelow,  // "javafx/scene" and every package under it
    PackageOnly,      // "javax/rmi", not "javax/rmi/ssl"
    OneClass,         // "javax/annotation/Resource" and the classes nested in it
};

struct Rule {
    std::wstring_view Name;
    Reach How;
    ModuleIndex Where;
};

// The longest rule that matches a name wins: javafx/scene/control over javafx/scene,
// jdk/nashorn over jdk, javax/rmi/ssl over nothing at all.
constexpr Rule kRules[] = {
    {L"javafx/beans", Reach::PackageAndBelow, JavaFxBase},
    {L"javafx/collections", Reach::PackageAndBelow, JavaFxBase},
    {L"javafx/event", Reach::PackageAndBelow, JavaFxBase},
    {L"javafx/util", Reach::PackageAndBelow, JavaFxBase},
    {L"javafx/animation", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/application", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/concurrent", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/css", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/geometry", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/print", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/scene", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/stage", Reach::PackageAndBelow, JavaFxGraphics},
    {L"javafx/scene/chart", Reach::PackageAndBelow, JavaFxControls},
    {L"javafx/scene/control", Reach::PackageAndBelow, JavaFxControls},
    {L"javafx/fxml", Reach::PackageAndBelow, JavaFxFxml},
    {L"javafx/scene/web", Reach::PackageAndBelow, JavaFxWeb},
    {L"javafx/scene/media", Reach::PackageAndBelow, JavaFxMedia},
    {L"javafx/embed/swing", Reach::PackageAndBelow, JavaFxSwing},

    {L"javax/xml/bind", Reach::PackageAndBelow, Jaxb},
    {L"javax/jws", Reach::PackageAndBelow, JaxWs},
    {L"javax/xml/soap", Reach::PackageAndBelow, JaxWs},
    {L"javax/xml/ws", Reach::PackageAndBelow, JaxWs},
    {L"javax/activation", Reach::PackageAndBelow, Activation},
    {L"javax/annotation/Generated", Reach::OneClass, CommonAnnotations},
    {L"javax/annotation/PostConstruct", Reach::OneClass, CommonAnnotations},
    {L"javax/annotation/PreDestroy", Reach::OneClass, CommonAnnotations},
    {L"javax/annotation/Resource", Reach::OneClass, CommonAnnotations},
    {L"javax/annotation/Resources", Reach::OneClass, CommonAnnotations},
    {L"org/omg", Reach::PackageAndBelow, Corba},
    {L"javax/activity", Reach::PackageAndBelow, Corba},
    {L"javax/rmi", Reach::PackageOnly, Corba},
    {L"javax/rmi/CORBA", Reach::PackageAndBelow, Corba},
    {L"javax/transaction/InvalidTransactionException", Reach::OneClass, Transaction},
    {L"javax/transaction/TransactionRequiredException", Reach::OneClass, Transaction},
    {L"javax/transaction/TransactionRolledbackException", Reach::OneClass, Transaction},
    {L"jdk/nashorn", Reach::PackageAndBelow, Nashorn},

    {L"java", Reach::PackageAndBelow, InJdk},
    {L"jdk", Reach::PackageAndBelow, InJdk},
    {L"sun", Reach::PackageAndBelow, InJdk},
    {L"com/sun", Reach::PackageAndBelow, InJdk},
    {L"org/w3c/dom", Reach::PackageAndBelow, InJdk},
    {L"org/xml/sax", Reach::PackageAndBelow, InJdk},
    {L"org/ietf/jgss", Reach::PackageAndBelow, InJdk},
    {L"netscape/javascript", Reach::PackageAndBelow, InJdk},
    {L"javax/accessibility", Reach::PackageAndBelow, InJdk},
    {L"javax/annotation/processing", Reach::PackageAndBelow, InJdk},
    {L"javax/crypto", Reach::PackageAndBelow, InJdk},
    {L"javax/imageio", Reach::PackageAndBelow, InJdk},
    {L"javax/lang/model", Reach::PackageAndBelow, InJdk},
    {L"javax/management", Reach::PackageAndBelow, InJdk},
    {L"javax/naming", Reach::PackageAndBelow, InJdk},
    {L"javax/net", Reach::PackageAndBelow, InJdk},
    {L"javax/print", Reach::PackageAndBelow, InJdk},
    {L"javax/rmi/ssl", Reach::PackageAndBelow, InJdk},
    {L"javax/script", Reach::PackageAndBelow, InJdk},
    {L"javax/security/auth", Reach::PackageAndBelow, InJdk},
    {L"javax/security/cert", Reach::PackageAndBelow, InJdk},
    {L"javax/security/sasl", Reach::PackageAndBelow, InJdk},
    {L"javax/smartcardio", Reach::PackageAndBelow, InJdk},
    {L"javax/sound", Reach::PackageAndBelow, InJdk},
    {L"javax/sql", Reach::PackageAndBelow, InJdk},
    {L"javax/swing", Reach::PackageAndBelow, InJdk},
    {L"javax/tools", Reach::PackageAndBelow, InJdk},
    {L"javax/transaction/xa", Reach::PackageAndBelow, InJdk},
    {L"javax/xml", Reach::PackageOnly, InJdk},  // XMLConstants
    {L"javax/xml/catalog", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/crypto", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/datatype", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/namespace", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/parsers", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/stream", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/transform", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/validation", Reach::PackageAndBelow, InJdk},
    {L"javax/xml/xpath", Reach::PackageAndBelow, InJdk},
};

bool IsPackageOrBelow(std::wstring_view package, std::wstring_view prefix) {
    return package.size() >= prefix.size() && package.substr(0, prefix.size()) == prefix &&
           (package.size() == prefix.size() || package[prefix.size()] == L'/');
}

// A wildcard import's "*" is no class's name, so it matches the package's rules only.
bool Matches(const Rule& rule, std::wstring_view package, std::wstring_view topLevelClass) {
    switch (rule.How) {
    case Reach::PackageAndBelow:
        return IsPackageOrBelow(package, rule.Name);
    case Reach::PackageOnly:
        return package == rule.Name;
    case Reach::OneClass:
        return rule.Name.size() == package.size() + 1 + topLevelClass.size() &&
               rule.Name.substr(0, package.size()) == package && rule.Name[package.size()] == L'/' &&
               rule.Name.substr(package.size() + 1) == topLevelClass;
    }
    return false;
}

bool ModuleIsListed(const OptionalModule& module, const std::vector<std::wstring>& listed) {
    return std::find(listed.begin(), listed.end(), module.Name) != listed.end();
}

bool IsJavaFx(const OptionalModule& module) { return module.FirstRelease == 0 && module.LastRelease == 0; }

}  // namespace

ClassKind KindOfClass(std::wstring_view binaryName) {
    const std::size_t slash = binaryName.rfind(L'/');
    if (slash == std::wstring_view::npos) return {};  // the unnamed package: the program's own
    const std::wstring_view package = binaryName.substr(0, slash);
    std::wstring_view topLevelClass = binaryName.substr(slash + 1);
    topLevelClass = topLevelClass.substr(0, topLevelClass.find(L'$'));

    const Rule* best = nullptr;
    for (const Rule& rule : kRules) {
        if (Matches(rule, package, topLevelClass) && (best == nullptr || rule.Name.size() > best->Name.size())) {
            best = &rule;
        }
    }
    if (best == nullptr) return {};
    if (best->Where == InJdk) return {ClassOrigin::Jdk, nullptr};
    return {ClassOrigin::OptionalModule, &kModules[best->Where]};
}

const OptionalModule* FindOptionalModule(std::wstring_view name) {
    const auto found = std::find_if(std::begin(kModules), std::end(kModules),
                                    [&](const OptionalModule& module) { return module.Name == name; });
    return found == std::end(kModules) ? nullptr : &*found;
}

std::optional<bool> JavaHasModule(const OptionalModule& module, std::optional<JavaRelease> release,
                                  const std::optional<std::vector<std::wstring>>& listedModules, bool hasJfxrtJar) {
    // Java 8 and earlier have no modules, whatever a release file lists.
    const bool readsList = listedModules.has_value() && !(release.has_value() && *release <= 8);
    if (IsJavaFx(module)) {
        if (readsList) return ModuleIsListed(module, *listedModules);
        if (hasJfxrtJar) return true;
        if (release.has_value() && *release <= 8) return false;
        return std::nullopt;
    }
    if (release.has_value() && (*release < module.FirstRelease || *release > module.LastRelease)) return false;
    if (readsList) return ModuleIsListed(module, *listedModules);
    if (release.has_value()) return true;
    return std::nullopt;
}

bool IsJavaFxModule(std::wstring_view name) { return name.starts_with(L"javafx."); }

bool UsesJavaFx(const std::vector<std::wstring>& modules) {
    return std::any_of(modules.begin(), modules.end(), [](const std::wstring& name) { return IsJavaFxModule(name); });
}

}  // namespace classdrop
