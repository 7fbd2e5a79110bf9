// The installer's file types: a double click on a .class or .jar file runs it with ClassDrop when
// no other program opens such files, ClassDrop is offered under "Open with" for .class, .jar and
// .java, a program that owns .class or .jar keeps it, and the uninstaller gives everything back as
// it was. What a double click opens is found as the Windows shell finds it (shell_association.h);
// that it then runs the file in a console is the DoubleClickOnAClass and DoubleClickOnAJar rows of
// the shell start tests.
#include "installer_fixture.h"

#include "shell_association.h"
#include "text_encoding.h"

#include <algorithm>
#include <ostream>

namespace classdrop::installer_tests {
namespace {

using test_support::Utf16ToUtf8;

const std::wstring kOtherCommand = L"\"C:\\Other Program\\other.exe\" \"%1\"";
// The extensions a double click opens with ClassDrop where nothing else owns them.
constexpr std::wstring_view kDoubleClickExtensions[] = {L".class", L".jar"};

std::wstring UserChoiceKey(std::wstring_view extension) {
    return L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + std::wstring(extension) +
           L"\\UserChoice";
}

std::string Listed(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const auto& name : names) {
        text += (text.empty() ? L"" : L", ") + name;
    }
    return Utf16ToUtf8(text);
}

bool Offers(std::wstring_view extension, std::wstring_view progId) {
    const auto offered = OpenWithProgIds(extension);
    return std::find(offered.begin(), offered.end(), std::wstring(progId)) != offered.end();
}

// The other program's file type with its open command, under the user's or the machine's classes.
void RegisterOtherProgram(std::wstring_view classes) {
    WriteRegistryText(ClassesKey(classes, kOtherProgramProgId), L"", L"Class file of another program");
    WriteRegistryText(ClassesKey(classes, kOtherProgramProgId) + L"\\shell\\open\\command", L"", kOtherCommand);
}

class FileTypeTest : public InstallerTest {
protected:
    // ClassDrop's open command in the folder it was installed to.
    [[nodiscard]] std::wstring ClassDropCommand() const {
        return L'"' + defaultFolder + L"\\classdrop.exe\" \"%1\"";
    }
};

TEST_F(FileTypeTest, DoubleClickOpensAClassOrAJarWithClassDropUntilTheUninstall) {
    InstallSilently();
    ExpectInstalledAt(defaultFolder);
    EXPECT_EQ(Utf16ToUtf8(DoubleClickCommand(L".class")), Utf16ToUtf8(ClassDropCommand()));
    EXPECT_EQ(Utf16ToUtf8(DoubleClickCommand(L".jar")), Utf16ToUtf8(ClassDropCommand()));
    // Sources keep what a double click did (here, nothing): a double click on one is for an editor.
    EXPECT_EQ(Utf16ToUtf8(DoubleClickCommand(L".java")), "");
    for (const auto& type : kFileTypes) {
        SCOPED_TRACE(Utf16ToUtf8(type.Extension));
        EXPECT_TRUE(Offers(type.Extension, type.ProgId)) << "Open with offers " << Listed(OpenWithProgIds(type.Extension));
        EXPECT_EQ(Utf16ToUtf8(OpenCommand(std::wstring(type.ProgId))), Utf16ToUtf8(ClassDropCommand()));
    }

    Uninstall(L"QuietUninstallString", Mode::Silent);
    ExpectState(baseline);
    for (const auto extension : kDoubleClickExtensions) {
        EXPECT_EQ(Utf16ToUtf8(DoubleClickCommand(extension)), "") << "a double click still opens " << Utf16ToUtf8(extension);
    }
    for (const auto& type : kFileTypes) {
        EXPECT_FALSE(Offers(type.Extension, type.ProgId)) << Utf16ToUtf8(type.Extension);
    }
}

// Another program opens class files and jars before the install: it still does after it, and
// after an upgrade and the uninstall; ClassDrop is only offered beside it while installed.
struct OwnerRow {
    std::string Name;
    void (*Register)(std::wstring_view extension);   // makes the other program the one a double click opens
};

void PrintTo(const OwnerRow& row, std::ostream* out) {
    *out << row.Name;
}

class OtherProgramOwnsClassFiles : public FileTypeTest, public testing::WithParamInterface<OwnerRow> {
protected:
    void ExpectOtherProgramOpensThem(const char* when) const {
        for (const auto extension : kDoubleClickExtensions) {
            EXPECT_EQ(Utf16ToUtf8(DoubleClickCommand(extension)), Utf16ToUtf8(kOtherCommand))
                << Utf16ToUtf8(extension) << ": " << when;
        }
    }
};

TEST_P(OtherProgramOwnsClassFiles, KeepsThemThroughInstallUpgradeAndUninstall) {
    for (const auto extension : kDoubleClickExtensions) GetParam().Register(extension);
    baseline = ReadSystemState();
    for (const auto extension : kDoubleClickExtensions) {
        ASSERT_EQ(Utf16ToUtf8(DoubleClickCommand(extension)), Utf16ToUtf8(kOtherCommand)) << "the row's set-up";
    }

    InstallSilently();
    ExpectInstalledAt(defaultFolder);
    ExpectOtherProgramOpensThem("ClassDrop took it over");
    EXPECT_TRUE(Offers(L".class", L"ClassDrop.class")) << "Open with offers " << Listed(OpenWithProgIds(L".class"));
    EXPECT_TRUE(Offers(L".jar", L"ClassDrop.jar")) << "Open with offers " << Listed(OpenWithProgIds(L".jar"));

    InstallSilently();
    ExpectInstalledAt(defaultFolder);
    ExpectOtherProgramOpensThem("the upgrade took it over");

    Uninstall(L"QuietUninstallString", Mode::Silent);
    ExpectState(baseline);
    ExpectOtherProgramOpensThem("after the uninstall");
    EXPECT_FALSE(Offers(L".class", L"ClassDrop.class"));
    EXPECT_FALSE(Offers(L".jar", L"ClassDrop.jar"));
}

INSTANTIATE_TEST_SUITE_P(Owners, OtherProgramOwnsClassFiles, testing::Values(
    OwnerRow{"InTheUsersClasses", [](std::wstring_view extension) {
        RegisterOtherProgram(kUserClasses);
        WriteRegistryText(ClassesKey(kUserClasses, extension), L"", std::wstring(kOtherProgramProgId));
    }},
    OwnerRow{"InTheMachinesClasses", [](std::wstring_view extension) {
        RegisterOtherProgram(kMachineClasses);
        WriteRegistryText(ClassesKey(kMachineClasses, extension), L"", std::wstring(kOtherProgramProgId));
    }},
    // Chosen in Explorer's "Open with" ("Always use this app"), which names no default value.
    OwnerRow{"ByTheUsersChoiceInExplorer", [](std::wstring_view extension) {
        RegisterOtherProgram(kUserClasses);
        WriteRegistryText(UserChoiceKey(extension), L"ProgId", std::wstring(kOtherProgramProgId));
    }}
), [](const testing::TestParamInfo<OwnerRow>& row) { return row.param.Name; });

// A program installed after ClassDrop made itself the default: the uninstall leaves it so.
TEST_F(FileTypeTest, AProgramThatTookClassFilesOverKeepsThemAfterTheUninstall) {
    InstallSilently();
    RegisterOtherProgram(kUserClasses);
    WriteRegistryText(ClassesKey(kUserClasses, L".class"), L"", std::wstring(kOtherProgramProgId));
    Uninstall(L"QuietUninstallString", Mode::Silent);

    // Of the install, nothing is left but the other program's keys and its value under .class.
    SystemState expected = baseline;
    const std::wstring otherProgId = ClassesKey(kUserClasses, kOtherProgramProgId);
    expected.Registry.SetValue(otherProgId, L"", TextValue(L"Class file of another program"));
    expected.Registry.SetValue(otherProgId + L"\\shell\\open\\command", L"", TextValue(kOtherCommand));
    expected.Registry.SetValue(ClassesKey(kUserClasses, L".class"), L"", TextValue(std::wstring(kOtherProgramProgId)));
    ExpectState(expected);
    EXPECT_EQ(Utf16ToUtf8(DoubleClickCommand(L".class")), Utf16ToUtf8(kOtherCommand));
}

}  // namespace
}  // namespace classdrop::installer_tests
