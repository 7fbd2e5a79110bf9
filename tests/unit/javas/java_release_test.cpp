#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "java_release.h"

namespace classdrop {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ReadReleaseFile, ReadsTheReleaseAndWhetherItIsAJdk) {
    const struct {
        const char* name;
        std::string text;
        ReleaseFileFacts expected;
    } cases[] = {
        // Java 8's sparse form: no MODULES line.
        {"Java 8", "JAVA_VERSION=\"1.8.0_392\"\nOS_NAME=\"Windows\"\nOS_VERSION=\"5.2\"\nOS_ARCH=\"amd64\"\n",
         {8, false, false, {}}},
        {"a JDK 17, CR LF",
         "IMPLEMENTOR=\"Eclipse Adoptium\"\r\nJAVA_VERSION=\"17.0.9\"\r\nJAVA_VERSION_DATE=\"2023-10-17\"\r\n"
         "MODULES=\"java.base java.compiler jdk.compiler jdk.jdeps\"\r\n",
         {17, true, true, {L"java.base", L"java.compiler", L"jdk.compiler", L"jdk.jdeps"}}},
        {"a runtime of 17 (jlink: no jdk.compiler)", "JAVA_VERSION=\"17.0.2\"\nMODULES=\"java.base java.compiler jdk.compilerx\"\n",
         {17, true, false, {L"java.base", L"java.compiler", L"jdk.compilerx"}}},
        {"a bare 21", "JAVA_VERSION=\"21\"\n", {21, false, false, {}}},
        {"no quotes, CR only", "JAVA_VERSION=22.0.1\rMODULES=jdk.compiler\r", {22, true, true, {L"jdk.compiler"}}},
        {"blanks around", "  JAVA_VERSION = \"11.0.21\"  \n", {11, false, false, {}}},
        {"blanks between the names", "MODULES=\" java.base  \tjdk.compiler \"\n",
         {std::nullopt, true, true, {L"java.base", L"jdk.compiler"}}},
        {"an empty MODULES", "JAVA_VERSION=\"11\"\nMODULES=\"\"\n", {11, true, false, {}}},
        {"an early-access version", "JAVA_VERSION=\"24-ea\"\n", {24, false, false, {}}},
        {"no JAVA_VERSION", "IMPLEMENTOR=\"Oracle Corporation\"\nJAVA_RUNTIME_VERSION=\"17.0.9+11\"\n", {std::nullopt, false, false, {}}},
        {"a version that is no number", "JAVA_VERSION=\"unknown\"\n", {std::nullopt, false, false, {}}},
        {"empty", "", {std::nullopt, false, false, {}}},
        {"not text", std::string("\xFF\xFE\0J\0A\0V\0A", 10), {std::nullopt, false, false, {}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadReleaseFile(Bytes(row.text)), row.expected);
    }
}

bool Lists(const ReleaseFileFacts& facts, const wchar_t* module) {
    return std::find(facts.Modules.begin(), facts.Modules.end(), module) != facts.Modules.end();
}

// Whole release files as Javas wrote them.
TEST(ReadReleaseFile, ListsTheModulesOfRealJavas) {
    // Debian's OpenJDK 17 (the build machine's).
    const ReleaseFileFacts openJdk17 = ReadReleaseFile(Bytes(
        "IMPLEMENTOR=\"Debian\"\n"
        "JAVA_RUNTIME_VERSION=\"17.0.15+6-Debian-1deb12u1\"\n"
        "JAVA_VERSION=\"17.0.15\"\n"
        "JAVA_VERSION_DATE=\"2025-04-15\"\n"
        "LIBC=\"gnu\"\n"
        "MODULES=\"java.base java.compiler java.datatransfer java.xml java.prefs java.desktop java.instrument "
        "java.logging java.management java.security.sasl java.naming java.rmi java.management.rmi java.net.http "
        "java.scripting java.security.jgss java.transaction.xa java.sql java.sql.rowset java.xml.crypto java.se "
        "java.smartcardio jdk.accessibility jdk.internal.jvmstat jdk.attach jdk.charsets jdk.compiler jdk.crypto.ec "
        "jdk.crypto.cryptoki jdk.dynalink jdk.internal.ed jdk.editpad jdk.hotspot.agent jdk.httpserver "
        "jdk.incubator.foreign jdk.incubator.vector jdk.internal.le jdk.internal.opt jdk.internal.vm.ci "
        "jdk.internal.vm.compiler jdk.internal.vm.compiler.management jdk.jartool jdk.javadoc jdk.jcmd jdk.management "
        "jdk.management.agent jdk.jconsole jdk.jdeps jdk.jdwp.agent jdk.jdi jdk.jfr jdk.jlink jdk.jpackage jdk.jshell "
        "jdk.jsobject jdk.jstatd jdk.localedata jdk.management.jfr jdk.naming.dns jdk.naming.rmi jdk.net "
        "jdk.nio.mapmode jdk.random jdk.sctp jdk.security.auth jdk.security.jgss jdk.unsupported "
        "jdk.unsupported.desktop jdk.xml.dom jdk.zipfs\"\n"
        "OS_ARCH=\"x86_64\"\n"
        "OS_NAME=\"Linux\"\n"
        "SOURCE=\"\"\n"));
    EXPECT_EQ(openJdk17.Release, 17u);
    EXPECT_TRUE(openJdk17.HasCompiler);
    EXPECT_EQ(openJdk17.Modules.size(), 70u);
    EXPECT_EQ(openJdk17.Modules.front(), L"java.base");
    EXPECT_EQ(openJdk17.Modules.back(), L"jdk.zipfs");
    EXPECT_FALSE(Lists(openJdk17, L"javafx.base"));
    EXPECT_FALSE(Lists(openJdk17, L"java.xml.bind"));

    // Oracle's JDK 9 for Windows: the Java EE and CORBA modules, java.se.ee, JavaFX and Nashorn.
    const ReleaseFileFacts oracle9 = ReadReleaseFile(Bytes(
        "IMPLEMENTOR=\"Oracle Corporation\"\r\n"
        "JAVA_VERSION=\"9\"\r\n"
        "MODULES=\"java.base java.datatransfer java.logging java.activation java.compiler java.rmi java.transaction "
        "java.xml java.prefs java.desktop java.security.sasl java.naming jdk.unsupported java.corba java.instrument "
        "java.jnlp java.management java.management.rmi java.scripting java.xml.ws.annotation java.xml.crypto "
        "java.security.jgss java.sql java.sql.rowset java.se jdk.httpserver java.xml.bind java.xml.ws java.se.ee "
        "java.smartcardio javafx.base jdk.jsobject javafx.graphics javafx.controls jdk.deploy jdk.javaws jdk.plugin "
        "javafx.deploy javafx.fxml javafx.media javafx.swing jdk.xml.dom javafx.web jdk.accessibility "
        "jdk.internal.jvmstat jdk.attach jdk.charsets jdk.compiler jdk.crypto.ec jdk.crypto.cryptoki jdk.crypto.mscapi "
        "jdk.deploy.controlpanel jdk.dynalink jdk.internal.ed jdk.editpad jdk.hotspot.agent jdk.incubator.httpclient "
        "jdk.internal.le jdk.internal.opt jdk.internal.vm.ci jdk.jartool jdk.javadoc jdk.jcmd jdk.management.agent "
        "jdk.management jdk.jconsole jdk.jdeps jdk.jdwp.agent jdk.jdi jdk.jfr jdk.jlink jdk.jshell jdk.jstatd "
        "jdk.localedata jdk.naming.dns jdk.naming.rmi jdk.net jdk.pack jdk.packager.services jdk.packager "
        "jdk.plugin.dom jdk.plugin.server jdk.security.jgss jdk.policytool jdk.rmic jdk.scripting.nashorn "
        "jdk.scripting.nashorn.shell jdk.sctp jdk.security.auth jdk.snmp jdk.xml.bind jdk.xml.ws jdk.zipfs "
        "oracle.desktop oracle.net\"\r\n"
        "OS_ARCH=\"x86_64\"\r\n"
        "OS_NAME=\"Windows\"\r\n"));
    EXPECT_EQ(oracle9.Release, 9u);
    EXPECT_TRUE(oracle9.HasCompiler);
    EXPECT_EQ(oracle9.Modules.size(), 95u);
    for (const wchar_t* module : {L"java.xml.bind", L"java.xml.ws", L"java.corba", L"java.activation",
                                  L"java.xml.ws.annotation", L"java.transaction", L"java.se.ee", L"javafx.controls",
                                  L"javafx.web", L"jdk.scripting.nashorn", L"oracle.net"}) {
        EXPECT_TRUE(Lists(oracle9, module)) << module;
    }

    // A runtime that jlink made of java.desktop and java.sql (JDK 17): no compiler.
    const ReleaseFileFacts runtime = ReadReleaseFile(Bytes(
        "JAVA_VERSION=\"17.0.15\"\n"
        "MODULES=\"java.base java.datatransfer java.xml java.prefs java.desktop java.logging java.transaction.xa "
        "java.sql\"\n"));
    EXPECT_EQ(runtime, (ReleaseFileFacts{17, true, false,
                                         {L"java.base", L"java.datatransfer", L"java.xml", L"java.prefs", L"java.desktop",
                                          L"java.logging", L"java.transaction.xa", L"java.sql"}}));
}

TEST(ReleaseOfName, ReadsTheVersionInRegistryKeysAndFolders) {
    const struct {
        const wchar_t* name;
        std::optional<JavaRelease> expected;
    } cases[] = {
        {L"jdk-21.0.2.13-hotspot", 21}, {L"jdk1.8.0_392", 8}, {L"zulu-17", 17}, {L"jre1.8.0_391", 8},
        {L"1.8", 8}, {L"1.8.0_91", 8}, {L"17.0.9", 17}, {L"11", 11}, {L"jdk-17.0.9+9", 17},
        {L"zulu17.44.53-ca-jdk17.0.8.1-win_x64", 17}, {L"corretto-21.0.1", 21}, {L"sapmachine-jdk-22", 22},
        {L"1.4.2_19", 4}, {L"jdk", std::nullopt}, {L"current", std::nullopt}, {L"Java", std::nullopt},
        {L"jdk-2024", std::nullopt}, {L"jdk-0", std::nullopt}, {L"", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        EXPECT_EQ(ReleaseOfName(row.name), row.expected);
    }
    EXPECT_EQ(ReleaseOfVersionText(L"1.8.0_392"), 8u);
    EXPECT_EQ(ReleaseOfVersionText(L"jdk-17"), std::nullopt);  // a version starts with its number
}

TEST(ReleaseOfFileVersion, ReadsJavaExeVersionBlocks) {
    EXPECT_EQ(ReleaseOfFileVersion(8, 0), 8u);    // 8.0.3920.8
    EXPECT_EQ(ReleaseOfFileVersion(17, 0), 17u);  // 17.0.9.0
    EXPECT_EQ(ReleaseOfFileVersion(1, 4), 4u);    // 1.4.2.19
    EXPECT_EQ(ReleaseOfFileVersion(0, 0), std::nullopt);
    EXPECT_EQ(ReleaseOfFileVersion(1, 0), std::nullopt);
}

}  // namespace
}  // namespace classdrop
