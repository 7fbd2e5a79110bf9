#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "optional_modules.h"

namespace classdrop {
namespace {

// The module a name belongs to, "" for a JDK package, "-" for anything else.
std::wstring Where(std::wstring_view binaryName) {
    const ClassKind kind = KindOfClass(binaryName);
    switch (kind.Origin) {
    case ClassOrigin::Jdk:
        return kind.Module == nullptr ? L"" : L"JDK with a module?";
    case ClassOrigin::OptionalModule:
        return kind.Module == nullptr ? L"no module?" : std::wstring(kind.Module->Name);
    case ClassOrigin::Other:
        return kind.Module == nullptr ? L"-" : L"Other with a module?";
    }
    return L"?";
}

// Row by row against each module's exported packages: OpenJFX's module-info.java files and JDK
// 9's module summaries (java.xml.ws, java.xml.bind, java.activation, java.xml.ws.annotation,
// java.corba, java.transaction, java.sql, java.rmi, java.compiler, java.xml).
TEST(KindOfClass, PutsEachPackageInItsModule) {
    const struct {
        const wchar_t* name;
        const wchar_t* module;
    } cases[] = {
        // javafx.base
        {L"javafx/beans/property/SimpleStringProperty", L"javafx.base"},
        {L"javafx/collections/FXCollections", L"javafx.base"},
        {L"javafx/event/ActionEvent", L"javafx.base"},
        {L"javafx/util/converter/IntegerStringConverter", L"javafx.base"},
        // javafx.graphics, javafx.scene and most packages under it
        {L"javafx/application/Application", L"javafx.graphics"},
        {L"javafx/scene/Scene", L"javafx.graphics"},
        {L"javafx/scene/layout/StackPane", L"javafx.graphics"},
        {L"javafx/scene/robot/Robot", L"javafx.graphics"},
        {L"javafx/stage/Stage", L"javafx.graphics"},
        {L"javafx/animation/Timeline", L"javafx.graphics"},
        {L"javafx/geometry/Insets", L"javafx.graphics"},
        {L"javafx/concurrent/Task", L"javafx.graphics"},
        {L"javafx/css/converter/ColorConverter", L"javafx.graphics"},
        {L"javafx/print/PrinterJob", L"javafx.graphics"},
        // javafx.controls holds the controls and the charts, below javafx.scene
        {L"javafx/scene/control/Button", L"javafx.controls"},
        {L"javafx/scene/control/skin/ButtonSkin", L"javafx.controls"},
        {L"javafx/scene/control/cell/TextFieldListCell", L"javafx.controls"},
        {L"javafx/scene/chart/LineChart", L"javafx.controls"},
        {L"javafx/scene/control/Alert$AlertType", L"javafx.controls"},
        {L"javafx/scene/controls/Gauge", L"javafx.graphics"},  // a package named alike, still under javafx.scene
        {L"javafx/fxml/FXMLLoader", L"javafx.fxml"},
        {L"javafx/scene/web/WebView", L"javafx.web"},
        {L"javafx/scene/media/MediaPlayer", L"javafx.media"},
        {L"javafx/embed/swing/JFXPanel", L"javafx.swing"},
        // wildcard imports count as their package
        {L"javafx/scene/control/*", L"javafx.controls"},
        {L"javafx/scene/*", L"javafx.graphics"},
        {L"javafx/scene/web/*", L"javafx.web"},

        {L"javax/xml/bind/JAXBContext", L"java.xml.bind"},
        {L"javax/xml/bind/annotation/XmlRootElement", L"java.xml.bind"},
        {L"javax/xml/ws/Service", L"java.xml.ws"},
        {L"javax/xml/ws/handler/soap/SOAPHandler", L"java.xml.ws"},
        {L"javax/jws/WebService", L"java.xml.ws"},
        {L"javax/xml/soap/SOAPMessage", L"java.xml.ws"},
        {L"javax/activation/DataHandler", L"java.activation"},
        {L"javax/annotation/PostConstruct", L"java.xml.ws.annotation"},
        {L"javax/annotation/Resource$AuthenticationType", L"java.xml.ws.annotation"},
        {L"javax/annotation/Resources", L"java.xml.ws.annotation"},
        {L"javax/annotation/Generated", L"java.xml.ws.annotation"},
        {L"org/omg/CORBA/ORB", L"java.corba"},
        {L"org/omg/CosNaming/NamingContextExtHelper", L"java.corba"},
        {L"javax/rmi/PortableRemoteObject", L"java.corba"},
        {L"javax/rmi/CORBA/Stub", L"java.corba"},
        {L"javax/activity/ActivityRequiredException", L"java.corba"},
        {L"javax/transaction/TransactionRequiredException", L"java.transaction"},
        {L"jdk/nashorn/api/scripting/NashornScriptEngineFactory", L"jdk.scripting.nashorn"},
        {L"jdk/nashorn/api/tree/Parser", L"jdk.scripting.nashorn"},

        // Java SE's own packages, some beside the ones above
        {L"java/lang/String", L""},
        {L"java/util/Map$Entry", L""},
        {L"javax/swing/JFrame", L""},
        {L"javax/swing/*", L""},
        {L"javax/xml/XMLConstants", L""},
        {L"javax/xml/parsers/DocumentBuilderFactory", L""},
        {L"javax/xml/transform/stream/StreamResult", L""},
        {L"javax/xml/stream/XMLStreamReader", L""},
        {L"javax/xml/xpath/XPath", L""},
        {L"javax/xml/crypto/dsig/XMLSignature", L""},
        {L"javax/xml/catalog/CatalogManager", L""},
        {L"javax/annotation/processing/AbstractProcessor", L""},
        {L"javax/annotation/processing/Generated", L""},
        {L"javax/transaction/xa/XAResource", L""},
        {L"javax/rmi/ssl/SslRMIClientSocketFactory", L""},
        {L"javax/sql/DataSource", L""},
        {L"javax/script/ScriptEngineManager", L""},
        {L"javax/tools/ToolProvider", L""},
        {L"javax/lang/model/SourceVersion", L""},
        {L"javax/net/ssl/SSLContext", L""},
        {L"javax/security/auth/Subject", L""},
        {L"javax/crypto/Cipher", L""},
        {L"org/w3c/dom/Document", L""},
        {L"org/xml/sax/helpers/DefaultHandler", L""},
        {L"org/ietf/jgss/GSSManager", L""},
        {L"netscape/javascript/JSObject", L""},
        {L"jdk/jfr/Recording", L""},
        {L"sun/misc/Unsafe", L""},
        {L"com/sun/net/httpserver/HttpServer", L""},

        // libraries under names like the JDK's
        {L"javax/annotation/Nonnull", L"-"},
        {L"javax/annotation/*", L"-"},  // both the module's classes and libraries'
        {L"javax/annotation/PostConstructor", L"-"},
        {L"javax/transaction/UserTransaction", L"-"},
        {L"javax/transaction/*", L"-"},
        {L"javax/servlet/http/HttpServlet", L"-"},
        {L"javax/inject/Inject", L"-"},
        {L"javax/persistence/Entity", L"-"},
        {L"javax/security/enterprise/SecurityContext", L"-"},
        {L"javax/xmlx/Thing", L"-"},
        {L"javafxx/Thing", L"-"},
        {L"javafx/Thing", L"-"},
        {L"javalang/String", L"-"},
        {L"org/openjdk/nashorn/api/scripting/NashornScriptEngineFactory", L"-"},
        {L"com/example/App", L"-"},
        {L"Hello", L"-"},
        {L"", L"-"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Where(row.name), row.module) << row.name;
    }
}

TEST(FindOptionalModule, KnowsEachModuleAndItsReleases) {
    const struct {
        const wchar_t* name;
        const wchar_t* api;
        JavaRelease first;
        JavaRelease last;
        bool needsAddModules;
    } cases[] = {
        {L"javafx.controls", L"JavaFX", 0, 0, false},
        {L"javafx.base", L"JavaFX", 0, 0, false},
        {L"java.xml.bind", L"JAXB", 6, 10, true},
        {L"java.xml.ws", L"JAX-WS", 6, 10, true},
        {L"java.activation", L"JavaBeans Activation Framework", 6, 10, true},
        {L"java.xml.ws.annotation", L"Common Annotations", 6, 10, true},
        {L"java.corba", L"CORBA", 2, 10, true},
        {L"java.transaction", L"JTA", 3, 10, true},
        {L"jdk.scripting.nashorn", L"Nashorn", 8, 14, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        const OptionalModule* module = FindOptionalModule(row.name);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->Name, row.name);
        EXPECT_EQ(module->Api, row.api);
        EXPECT_EQ(module->FirstRelease, row.first);
        EXPECT_EQ(module->LastRelease, row.last);
        EXPECT_EQ(module->NeedsAddModulesOn9And10, row.needsAddModules);
    }
    EXPECT_EQ(FindOptionalModule(L"java.base"), nullptr);
    EXPECT_EQ(FindOptionalModule(L"java.se.ee"), nullptr);
    EXPECT_EQ(FindOptionalModule(L"javafx"), nullptr);
    // KindOfClass hands out the same entries.
    EXPECT_EQ(KindOfClass(L"javafx/scene/control/Label").Module, FindOptionalModule(L"javafx.controls"));
}

TEST(JavaHasModule, TellsByTheListOrTheRelease) {
    using Modules = std::optional<std::vector<std::wstring>>;
    const Modules none;
    const Modules plain17 = std::vector<std::wstring>{L"java.base", L"java.desktop", L"jdk.compiler"};
    const Modules full17 = std::vector<std::wstring>{L"java.base", L"java.desktop", L"javafx.base", L"javafx.graphics",
                                                     L"javafx.controls", L"jdk.compiler"};
    const Modules oracle9 = std::vector<std::wstring>{L"java.base", L"java.xml.bind", L"java.corba", L"java.se.ee",
                                                      L"javafx.base", L"javafx.controls", L"jdk.scripting.nashorn"};
    const Modules open9Runtime = std::vector<std::wstring>{L"java.base", L"java.sql"};  // jlink: no EE, no Nashorn
    // A list that still names the removed modules: 11 and 15 hold them no more.
    const Modules staleList = std::vector<std::wstring>{L"java.base", L"java.xml.bind", L"jdk.scripting.nashorn"};

    const OptionalModule& controls = *FindOptionalModule(L"javafx.controls");
    const OptionalModule& web = *FindOptionalModule(L"javafx.web");
    const OptionalModule& jaxb = *FindOptionalModule(L"java.xml.bind");
    const OptionalModule& corba = *FindOptionalModule(L"java.corba");
    const OptionalModule& nashorn = *FindOptionalModule(L"jdk.scripting.nashorn");

    const struct {
        const char* name;
        const OptionalModule& module;
        std::optional<JavaRelease> release;
        const Modules& listed;
        bool jfxrt;
        std::optional<bool> expected;
    } cases[] = {
        {"JavaFX on 8 with jfxrt.jar", controls, 8, none, true, true},
        {"JavaFX on 8 without", controls, 8, none, false, false},
        {"JavaFX on 8, a list is not read", controls, 8, full17, false, false},
        {"JavaFX on 7 with jfxrt.jar", web, 7, none, true, true},
        {"JavaFX on Oracle's 9", controls, 9, oracle9, false, true},
        {"javafx.web not on Oracle's 9 list", web, 9, oracle9, false, false},
        {"JavaFX on a plain 17", controls, 17, plain17, false, false},
        {"JavaFX on a full 17", controls, 17, full17, false, true},
        {"JavaFX on 17 without a list", controls, 17, none, false, std::nullopt},
        {"JavaFX, release unknown, listed", controls, std::nullopt, full17, false, true},
        {"JavaFX, release unknown, jfxrt.jar", controls, std::nullopt, none, true, true},
        {"JavaFX, nothing known", controls, std::nullopt, none, false, std::nullopt},

        {"JAXB on 8", jaxb, 8, none, false, true},
        {"JAXB on 8, whatever a list says", jaxb, 8, plain17, false, true},
        {"JAXB on 5", jaxb, 5, none, false, false},
        {"JAXB on Oracle's 9", jaxb, 9, oracle9, false, true},
        {"JAXB on a 9 runtime without it", jaxb, 9, open9Runtime, false, false},
        {"JAXB on 10 without a list", jaxb, 10, none, false, true},
        {"JAXB on 11", jaxb, 11, none, false, false},
        {"JAXB on 11, whatever it lists", jaxb, 11, staleList, false, false},
        {"JAXB on 14", jaxb, 14, none, false, false},
        {"JAXB on 17", jaxb, 17, plain17, false, false},
        {"JAXB, release unknown, listed", jaxb, std::nullopt, oracle9, false, true},
        {"JAXB, release unknown, not listed", jaxb, std::nullopt, plain17, false, false},
        {"JAXB, nothing known", jaxb, std::nullopt, none, false, std::nullopt},
        {"CORBA on 1.4", corba, 4, none, false, true},
        {"CORBA on 1.1", corba, 1, none, false, false},

        {"Nashorn on 7", nashorn, 7, none, false, false},
        {"Nashorn on 8", nashorn, 8, none, false, true},
        {"Nashorn on Oracle's 9", nashorn, 9, oracle9, false, true},
        {"Nashorn on a 9 runtime without it", nashorn, 9, open9Runtime, false, false},
        {"Nashorn on 11", nashorn, 11, none, false, true},
        {"Nashorn on 14 listed", nashorn, 14, staleList, false, true},
        {"Nashorn on 15", nashorn, 15, none, false, false},
        {"Nashorn on 15, whatever it lists", nashorn, 15, staleList, false, false},
        {"Nashorn on 17", nashorn, 17, plain17, false, false},
        {"Nashorn, nothing known", nashorn, std::nullopt, none, false, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JavaHasModule(row.module, row.release, row.listed, row.jfxrt), row.expected);
    }
}

}  // namespace
}  // namespace classdrop
