// The script and the interpreter's command line for any folder, class name and TEMP value: the
// script is one of two fixed ASCII texts, so no folder or class text ever reaches it, and the
// values travel unchanged in the environment.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "launch_plan.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

const std::string kFolderScript =
    "cd /d \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_CLASS%\"\r\n@echo.\r\n@pause\r\n";
const std::string kShareScript =
    "pushd \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_CLASS%\"\r\n@echo.\r\n@pause\r\n@popd\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace classdrop;
    const std::vector<std::wstring> fields = fuzz::Fields(fuzz::CodeUnits(data, size), 4);
    const LaunchTarget target{fields[0], fields[1]};
    const std::wstring& temp = fields[2];
    const std::wstring& fallback = fields[3];
    const std::uint32_t processId = size > 0 ? data[0] * 65599u + size : 0;

    const std::string script = ScriptFileBytes(ComposeLaunchScript(target));
    const std::wstring folder = WorkingFolder(target.Directory);
    Require(script == (IsNetworkFolder(folder) ? kShareScript : kFolderScript));

    const std::vector<EnvironmentEntry> environment = ScriptEnvironment(target);
    Require(environment.size() == 2);
    Require(environment[0].Value == folder && environment[1].Value == target.ClassName);
    // The folder cmd changes to is the directory itself, or a bare drive's root.
    Require(folder == target.Directory || folder == target.Directory + L'\\' || (target.Directory.empty() && folder == L"\\"));

    // The script path is the chosen folder, one joining backslash, and this run's own name.
    const std::wstring scriptPath = LaunchScriptPath(temp, fallback, processId);
    const std::wstring& base = temp.empty() ? fallback : temp;
    const std::wstring name = L"$$temp$$" + std::to_wstring(processId) + L".bat";
    Require(scriptPath.starts_with(base) && scriptPath.ends_with(L"\\" + name));
    Require(scriptPath.size() == base.size() + name.size() + (base.ends_with(L'\\') ? 0 : 1));

    // The command line carries the script path whole, between the quotes cmd's /S strips.
    const std::wstring interpreter = InterpreterPath(fallback, size % 2 == 1);
    const std::wstring commandLine = InterpreterCommandLine(interpreter, scriptPath);
    Require(commandLine == L"\"" + interpreter + L"\" /S /V:OFF /C \"\"" + scriptPath + L"\"\"");
    return 0;
}
