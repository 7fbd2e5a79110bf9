/*
 * Tracks the processes of one measured run and ends whatever of them is still running. The
 * constructor takes the started process, and AdoptInterpreter adds a separate cmd.exe when the run
 * has one. Descendants are found in a Toolhelp snapshot by following parent ids outward from the
 * one or two held processes until no new id joins. WaitUntilAllEnded polls until all of these are
 * gone, and otherwise throws an error naming each survivor. The destructor terminates the held
 * processes and then every descendant found just before.
 */
#include "run_processes.h"

#include "polling.h"
#include "text_encoding.h"
#include "unique_handle.h"

#include <tlhelp32.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace classdrop::bench {
namespace {

// How long TerminateById waits for each process to end after terminating it.
constexpr std::chrono::milliseconds kTerminateTimeout{5000};

struct ProcessEntry {
    DWORD ParentId;
    std::wstring ExeName;
};

// Maps each running process id to its parent id and executable name. The map is empty when the
// snapshot cannot be taken, which makes the run look as if it has no descendants.
std::map<DWORD, ProcessEntry> RunningProcesses() {
    std::map<DWORD, ProcessEntry> processes;
    const test_support::UniqueHandle snapshot =
        test_support::OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return processes;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        processes[entry.th32ProcessID] = {entry.th32ParentProcessID, entry.szExeFile};
    }
    return processes;
}

// Terminates with exit code 255 and waits up to kTerminateTimeout. An id that cannot be opened,
// for example one that has already ended, is skipped.
void TerminateById(DWORD id) {
    const test_support::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (process) {
        TerminateProcess(process.get(), 255);
        WaitForSingleObject(process.get(), static_cast<DWORD>(kTerminateTimeout.count()));
    }
}

}  // namespace

RunProcesses::RunProcesses(test_support::Process startedProcess) noexcept : started(std::move(startedProcess)) {}

RunProcesses::~RunProcesses() {
    // Parents first, while their ids still name the parents of what they started: the
    // descendants are looked up by those ids.
    const std::vector<DWORD> descendants = LiveDescendantIds();
    if (interpreter) {
        interpreter->Terminate();
    }
    started.Terminate();
    for (const DWORD id : descendants) {
        TerminateById(id);
    }
}

const test_support::Process& RunProcesses::Interpreter() const noexcept {
    return interpreter ? *interpreter : started;
}

void RunProcesses::AdoptInterpreter(test_support::Process childInterpreter) {
    interpreter.emplace(std::move(childInterpreter));
}

std::vector<DWORD> RunProcesses::LiveDescendantIds() const {
    // The handles held here keep the two ids from being given to other processes, so a process
    // whose parent id is one of them was started by that process.
    std::vector<DWORD> family{started.Id()};
    if (interpreter) {
        family.push_back(interpreter->Id());
    }
    const std::size_t ownCount = family.size();
    const std::map<DWORD, ProcessEntry> processes = RunningProcesses();
    // Passes repeat until one adds nothing, because the map is ordered by id and a child can come
    // before its parent joins the family. Example: started process 100 starts 900, and 900 starts
    // 50. The first pass adds only 900, since 50 is visited before 900 is known. The second pass
    // adds 50, and the third adds nothing.
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& [id, entry] : processes) {
            const bool known = std::find(family.begin(), family.end(), id) != family.end();
            if (!known && std::find(family.begin(), family.end(), entry.ParentId) != family.end()) {
                family.push_back(id);
                grown = true;
            }
        }
    }
    // Drops the one or two held ids, so that only descendants are returned.
    return {family.begin() + static_cast<std::ptrdiff_t>(ownCount), family.end()};
}

bool RunProcesses::AllEnded() const {
    return started.HasEnded() && (!interpreter || interpreter->HasEnded()) && LiveDescendantIds().empty();
}

void RunProcesses::WaitUntilAllEnded(std::chrono::milliseconds timeout) const {
    if (test_support::WaitUntil([&] { return AllEnded(); }, timeout)) {
        return;
    }
    std::wstring left;
    const auto name = [&](const wchar_t* exeName, DWORD id) {
        left += (left.empty() ? L"" : L", ") + std::wstring(exeName) + L" (" + std::to_wstring(id) + L")";
    };
    if (!started.HasEnded()) {
        name(L"the started process", started.Id());
    }
    if (interpreter && !interpreter->HasEnded()) {
        name(L"cmd.exe", interpreter->Id());
    }
    const std::map<DWORD, ProcessEntry> processes = RunningProcesses();
    for (const DWORD id : LiveDescendantIds()) {
        const auto found = processes.find(id);
        // A descendant that ended between the two snapshots is shown as "?".
        name(found != processes.end() ? found->second.ExeName.c_str() : L"?", id);
    }
    // The timeout is reported in whole seconds, truncated: 1500 ms shows as "1 s".
    throw std::runtime_error("still running " + std::to_string(timeout.count() / 1000) +
                             " s after the run: " + test_support::Utf16ToUtf8(left));
}

}  // namespace classdrop::bench
