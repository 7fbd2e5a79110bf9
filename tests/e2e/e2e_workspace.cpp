#include "e2e_workspace.h"

#include "environment_block.h"
#include "file_system.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace classdrop::e2e {
namespace {

using namespace test_support;

std::string last_part(const char* name)
{
    const std::string text(name);
    return text.substr(text.rfind('/') + 1);   // whole when there is no slash (npos + 1 == 0)
}

// "<fixture>.<test>", or "<fixture>.<row>" for a table row ("Rows/LaunchTest", "RunsThe.../Blanks"):
// short, since the folders under it and cmd's prompt have to stay well within MAX_PATH.
std::wstring current_test_name()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return utf8_to_utf16(last_part(test->test_suite_name()) + "." + last_part(test->name()));
}

} // namespace

std::wstring in_quotes(const std::wstring& path)
{
    return L'"' + path + L'"';
}

E2eWorkspace::E2eWorkspace()
    : build_folder_(running_exe_folder())
    , folder_(build_folder_ + L"\\e2e-work\\" + current_test_name())
    , temp_folder_(folder_ + L"\\temp")
    , log_path_(folder_ + L"\\stand-in.log")
{
    remove_folder_tree(folder_);   // what an earlier failed run left
    make_folder_tree(temp_folder_);
}

E2eWorkspace::~E2eWorkspace()
{
    const bool failed = testing::Test::HasFailure();
    if (failed) {
        print_consoles();
    }
    sessions_.clear();   // ends leftover launchers and their consoles before files go
    for (const auto& file : files_outside_) {
        DeleteFileW(file.c_str());
    }
    if (!failed) {
        try {
            remove_folder_tree(folder_);
        } catch (const std::exception& error) {
            std::printf("could not clean up: %s\n", error.what());
        }
        // e2e-work itself goes once no test has left a folder in it.
        RemoveDirectoryW(folder_.substr(0, folder_.rfind(L'\\')).c_str());
    }
}

std::wstring E2eWorkspace::resolve(const std::wstring& path) const
{
    const bool has_drive = path.size() >= 2 && path[1] == L':';
    return has_drive ? path : folder_ + L"\\" + path;
}

void E2eWorkspace::add_class_file(const std::wstring& path)
{
    if (!path.starts_with(folder_ + L"\\")) {
        files_outside_.push_back(path);
    }
    make_folder_tree(path.substr(0, path.rfind(L'\\') + 1));   // "C:\" for a file at a drive root
    write_file(path, "\xCA\xFE\xBA\xBE");
}

LauncherSession& E2eWorkspace::start_launcher(const std::wstring& argument_text, const LaunchPlace& place)
{
    const std::wstring launcher = build_folder_ + L"\\classdrop.exe";
    ProcessStart start;
    start.program = launcher;
    start.command_line = in_quotes(launcher) + (argument_text.empty() ? L"" : L" " + argument_text);
    start.environment = {
        {L"TEMP", place.temp.empty() ? temp_folder_ : place.temp},
        {L"PATH", build_folder_ + L"\\stand-in-java;" + environment_variable(L"PATH")},
        {L"CLASSDROP_STAND_IN_LOG", log_path_},
    };
    start.current_folder = place.current_folder.empty() ? folder_ : place.current_folder;
    return *sessions_.emplace_back(std::make_unique<LauncherSession>(start));
}

std::vector<StandInRun> E2eWorkspace::stand_in_runs() const
{
    return read_stand_in_runs(log_path_);
}

bool E2eWorkspace::stand_in_ran() const
{
    return file_exists(log_path_);
}

std::vector<std::wstring> E2eWorkspace::temp_entries() const
{
    return folder_entries(temp_folder_);
}

void E2eWorkspace::print_consoles() const
{
    for (const auto& session : sessions_) {
        const auto& screen = session->last_screen();
        const std::wstring text = screen.rows.empty() ? L"(never read)" : screen.text();
        std::printf("--- console of launcher %lu ---\n%s\n--- end of console ---\n",
            static_cast<unsigned long>(session->launcher().id()), utf16_to_utf8(text).c_str());
    }
    std::fflush(stdout);
}

} // namespace classdrop::e2e
