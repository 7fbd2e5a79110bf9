#include "interpreter_folder.h"

#include "dropped_path.h"
#include "long_folders.h"

namespace classdrop {

std::wstring InterpreterStartFolder(std::wstring_view workingFolder, std::wstring_view windowsFolder) {
    if (workingFolder.empty() || IsNetworkFolder(workingFolder) || !FitsTheInterpreter(workingFolder)) {
        return std::wstring(windowsFolder);
    }
    return std::wstring(workingFolder);
}

}  // namespace classdrop
