// The script's lines about the choice of Java for any Javas found (folders of any text, any
// releases, any choice, shown or not) and any requirement: the script is the same whatever the
// folders' text is, so no folder reaches cmd but through its variable, and each folder travels
// unchanged in CLASSDROP_HOME_<n>, in the order found.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "launch_script.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace classdrop;
    if (size < 4) return 0;
    const std::vector<std::wstring> fields = fuzz::Fields(fuzz::CodeUnits(data + 4, size - 4), 6);
    JavaLaunch launch = PlanJavaLaunch({fields[0], fields[1]}, static_cast<DroppedFileKind>(data[0] % 4), L"");
    launch.Choice.Requirement = {static_cast<JavaNeed>(data[1] % 4), static_cast<JavaRelease>(data[2] % 40)};
    launch.Choice.Shown = (data[3] & 1) != 0;
    // Up to four Javas, their releases and kinds from the bytes, their folders from the fields.
    for (std::size_t i = 0; i < 4 && i < size - 4; ++i) {
        const std::uint8_t byte = data[4 + i];
        FoundJava java;
        java.Home = fields[2 + i];
        java.Program = java.Home + L"\\bin\\java.exe";
        if (byte % 5 != 0) java.Release = byte % 30;
        java.Source = static_cast<ReleaseSource>(byte % 5);
        java.IsJdk = (byte & 0x40) != 0;
        launch.Choice.Javas.push_back(java);
    }
    launch.Choice.Chosen = ChooseJava(launch.Choice.Requirement, launch.Choice.Javas);
    if (launch.Choice.Chosen) launch.JavaProgram = launch.Choice.Javas[*launch.Choice.Chosen].Program;
    if ((data[3] & 2) != 0 && !launch.Choice.Shown) {
        launch.Choice.Javas.clear();  // the common case: the first ran, nothing to say
        launch.Choice.Chosen.reset();
    }

    JavaLaunch plain = launch;
    for (FoundJava& java : plain.Choice.Javas) java.Home = L"X";
    const std::string script = ScriptFileBytes(ComposeLaunchScript(launch));
    Require(script == ScriptFileBytes(ComposeLaunchScript(plain)));
    for (const char c : script) Require(static_cast<unsigned char>(c) < 0x80 && c != '\0');

    const std::vector<EnvironmentEntry> environment = ScriptEnvironment(launch);
    std::size_t homes = 0;
    for (const EnvironmentEntry& entry : environment) {
        if (entry.Name.rfind(L"CLASSDROP_HOME_", 0) != 0) continue;
        Require(entry.Name == L"CLASSDROP_HOME_" + std::to_wstring(homes + 1));
        Require(entry.Value == launch.Choice.Javas[homes].Home);
        ++homes;
    }
    Require(homes == launch.Choice.Javas.size());
    return 0;
}
