#include "program_uses_script.h"

#include <algorithm>

#include "ascii_text.h"
#include "console_text.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kMissingVariable = L"CLASSDROP_MISSING";
constexpr std::wstring_view kJarVariable = L"CLASSDROP_JAR_";
constexpr std::wstring_view kJarReasonVariable = L"CLASSDROP_JAR_FOR_";
constexpr std::wstring_view kUsesPrefix = L"@echo Uses: ";
constexpr std::size_t kMostNamed = 3;

std::wstring Expanded(std::wstring_view variable) { return L"\"%" + std::wstring(variable) + L"%\""; }

std::wstring Numbered(std::wstring_view variable, std::size_t index) {
    return std::wstring(variable) + DecimalText(index + 1);
}

std::wstring Subject(const JavaLaunch& launch) {
    return launch.Command == JavaCommand::RunSourceFile ? L"this source file" : L"this class";
}

// Where the classes were looked for, in the words of the note.
constexpr std::wstring_view kPlacesLookedIn =
    L"found neither in the JDK, nor under \"%CLASSDROP_FOLDER%\", nor in the jars there and in its lib and libs folders";

std::vector<std::wstring> ShownUses(const JavaLaunch& launch) {
    const ProgramUses& uses = launch.Uses;
    std::vector<std::wstring> lines;
    if (uses.PastBound) {
        lines.push_back(std::wstring(kUsesPrefix) + L"the program has more classes than ClassDrop reads (" +
                        DecimalText(uses.ClassesRead) + L"); nothing of what they use is looked at.");
        return lines;
    }
    if (!uses.Modules.empty()) {
        std::wstring modules;
        for (std::size_t i = 0; i < uses.Modules.size(); ++i) modules += (i == 0 ? L"" : L", ") + uses.Modules[i];
        lines.push_back(std::wstring(kUsesPrefix) + L"modules not every Java has: " + modules + L".");
    }
    if (uses.ClassesRead > 0) {
        lines.push_back(std::wstring(kUsesPrefix) + DecimalText(uses.ClassesRead) +
                        L" class files of the program's own, read under \"%CLASSDROP_FOLDER%\".");
    }
    for (std::size_t i = 0; i < uses.Jars.size(); ++i) {
        lines.push_back(std::wstring(kUsesPrefix) + Expanded(Numbered(kJarVariable, i)) + L" on the class path: it holds " +
                        Expanded(Numbered(kJarReasonVariable, i)) + L".");
    }
    if (!uses.Missing.empty()) {
        lines.push_back(std::wstring(kUsesPrefix) + L"found nowhere: " + Expanded(kMissingVariable) + L".");
    }
    if (lines.empty()) lines.push_back(std::wstring(kUsesPrefix) + L"only what every Java has, as far as ClassDrop can tell.");
    return lines;
}

}  // namespace

std::wstring NamedClasses(const std::vector<std::wstring>& names) {
    const std::size_t named = std::min(names.size(), kMostNamed);
    std::wstring text;
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == named && names.size() == named ? L" and " : L", ";
        text += ShortenedForConsole(names[i]);
    }
    if (names.size() > named) text += L" and " + DecimalText(names.size() - named) + L" more";
    return text;
}

std::vector<std::wstring> ProgramUsesLines(const JavaLaunch& launch) {
    std::vector<std::wstring> lines;
    if (launch.Choice.Shown) lines = ShownUses(launch);
    if (!launch.Uses.PastBound && !launch.Uses.Missing.empty()) {
        lines.push_back(L"@echo Note: " + Subject(launch) + L" uses " + Expanded(kMissingVariable) + L", " +
                        std::wstring(kPlacesLookedIn) + L".");
    }
    return lines;
}

std::vector<EnvironmentEntry> ProgramUsesEnvironment(const JavaLaunch& launch) {
    std::vector<EnvironmentEntry> environment;
    const ProgramUses& uses = launch.Uses;
    if (uses.PastBound) return environment;
    if (!uses.Missing.empty()) environment.push_back({std::wstring(kMissingVariable), NamedClasses(uses.Missing)});
    if (!launch.Choice.Shown) return environment;
    for (std::size_t i = 0; i < uses.Jars.size(); ++i) {
        environment.push_back({Numbered(kJarVariable, i), uses.Jars[i].Path});
        environment.push_back({Numbered(kJarReasonVariable, i), ShortenedForConsole(uses.Jars[i].Provides)});
    }
    return environment;
}

}  // namespace classdrop
