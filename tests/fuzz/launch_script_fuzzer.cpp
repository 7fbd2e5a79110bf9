// The script and the interpreter's command line for any folder, class name, java path, CLASSPATH
// and TEMP value: the script is one of three fixed ASCII texts, so no folder, name or path text
// ever reaches it, and the values travel unchanged in the environment.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "dropped_path.h"
#include "interpreter_command.h"
#include "launch_script.h"
#include "script_name.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

const std::string kJavaLines =
    " \"%CLASSDROP_FOLDER%\" && \"%CLASSDROP_JAVA%\" \"%CLASSDROP_CLASS%\"\r\n"
    "@if \"%errorlevel%\"==\"-1073741510\" echo The command above was stopped by Ctrl+C or Ctrl+Break: exit code "
    "-1073741510, 0xC000013A.\r\n"
    "@if \"%errorlevel%\"==\"130\" echo The command above ended with exit code 130, which Java gives when Ctrl+C stops "
    "the program.\r\n"
    "@if not \"%errorlevel%\"==\"0\" if not \"%errorlevel%\"==\"-1073741510\" if not \"%errorlevel%\"==\"130\" echo The "
    "command above ended with exit code %errorlevel%.\r\n@echo(\r\n@pause\r\n";
const std::string kFolderScript = "@set ERRORLEVEL=\r\ncd /d" + kJavaLines;
const std::string kShareScript = "@set ERRORLEVEL=\r\npushd" + kJavaLines + "@popd\r\n";
const std::string kJavaNotFoundScript =
    "@echo Java was not found: there is no java.exe in the folders of PATH, in JAVA_HOME\\bin, or where the "
    "registry says a JDK or JRE is installed.\r\n"
    "@echo To run this file, install a JDK, a free one from adoptium.net for example, and drop the file again: "
    "ClassDrop finds it by itself, with no PATH setting and no restart.\r\n"
    "@echo For a JDK unzipped into a folder of your own, set JAVA_HOME to that folder.\r\n@echo(\r\n@pause\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace classdrop;
    const std::vector<std::wstring> fields = fuzz::Fields(fuzz::CodeUnits(data, size), 6);
    const LaunchTarget target{fields[0], fields[1]};
    const std::wstring& temp = fields[2];
    const std::wstring& fallback = fields[3];
    const std::uint32_t processId = size > 0 ? data[0] * 65599u + size : 0;
    std::uint64_t randomPart = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i) randomPart = randomPart << 8 | data[size - 1 - i];

    JavaLaunch launch = PlanJavaLaunch(target, DroppedFileKind::Other, L"");
    launch.JavaProgram = fields[4];
    launch.ClassPath = ClassPathFor(launch.Command, fields[5]);
    const std::string script = ScriptFileBytes(ComposeLaunchScript(launch));
    const std::vector<EnvironmentEntry> environment = ScriptEnvironment(launch);
    const std::wstring folder = WorkingFolder(target.Directory);
    if (launch.JavaProgram.empty()) {
        Require(script == kJavaNotFoundScript && environment.empty());
    } else {
        Require(script == (IsNetworkFolder(folder) ? kShareScript : kFolderScript));
        Require(environment.size() == (fields[5].empty() ? 3u : 4u));
        Require(environment[0].Value == folder && environment[1].Value == launch.JavaProgram &&
                environment[2].Value == target.ClassName);
        // A class path keeps all it had, after the working folder.
        Require(fields[5].empty() || (environment[3].Name == L"CLASSPATH" && environment[3].Value == L".;" + fields[5]));
    }
    // The folder cmd changes to is the directory itself, or a bare drive's root.
    Require(folder == target.Directory || folder == target.Directory + L'\\' || (target.Directory.empty() && folder == L"\\"));

    // The script path is the chosen folder, one joining backslash, and this run's own name.
    const std::wstring scriptPath = LaunchScriptPath(temp, fallback, processId, randomPart);
    const std::wstring& base = temp.empty() ? fallback : temp;
    std::wstring hex;
    for (int shift = 60; shift >= 0; shift -= 4) hex += L"0123456789abcdef"[(randomPart >> shift) & 0xF];
    const std::wstring name = L"$$temp$$" + std::to_wstring(processId) + L"-" + hex + L".bat";
    Require(scriptPath.starts_with(base) && scriptPath.ends_with(L"\\" + name));
    Require(scriptPath.size() == base.size() + name.size() + (base.ends_with(L'\\') ? 0 : 1));

    // The command line carries the script path whole, between the quotes cmd's /S strips.
    const std::wstring interpreter = InterpreterPath(fallback, size % 2 == 1);
    const std::wstring commandLine = InterpreterCommandLine(interpreter, scriptPath);
    Require(commandLine == L"\"" + interpreter + L"\" /D /E:ON /S /V:OFF /K \"\"" + scriptPath + L"\"\"");
    return 0;
}
