#include "find_program_uses.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "ansi_names.h"
#include "ascii_text.h"
#include "class_jar.h"
#include "class_name_match.h"
#include "class_references.h"
#include "java_lookup.h"
#include "optional_modules.h"
#include "passable_launch.h"
#include "zip_directory.h"

namespace classdrop {
namespace {

std::wstring AsciiLowerCase(std::wstring text) {
    for (wchar_t& c : text) c = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return text;
}

std::wstring FilePathOf(const std::wstring& root, std::wstring_view binaryName) {
    std::wstring relative(binaryName);
    std::replace(relative.begin(), relative.end(), L'/', L'\\');
    return PathIn(root, relative + L".class");
}

// What is still to be found after the program's own tree was read.
struct Unfound {
    std::vector<std::wstring> Classes;   // binary names
    std::vector<std::wstring> Packages;  // of wildcard imports: "org/example"
    // The classes of optional modules other than JavaFX's, which a jar beside the program can
    // provide in their place (the API's own jars, as programs ship them for later Javas).
    std::vector<std::pair<std::wstring, std::wstring>> ModuleClasses;  // module, binary name
};

class Walk {
public:
    Walk(LauncherPlatform& launcherPlatform, std::wstring rootFolder)
        : platform(launcherPlatform), root(std::move(rootFolder)) {}

    // Sorts a referenced class: the JDK's is done with, an optional module's is noted, and any
    // other is to be looked for under the root.
    void Sort(const std::wstring& name) {
        if (!seen.insert(name).second) return;
        const ClassKind kind = KindOfClass(name);
        if (kind.Origin == ClassOrigin::Jdk) return;
        if (kind.Origin == ClassOrigin::OptionalModule) {
            AddModule(uses.Modules, kind.Module->Name);
            if (!IsJavaFxModule(kind.Module->Name)) unfound.ModuleClasses.emplace_back(kind.Module->Name, name);
            return;
        }
        // A name no file can have is nobody's class file: not looked for anywhere.
        if (IsRunnableClassName(name)) queue.push_back(name);
    }

    void SortPackage(const std::wstring& package) {
        if (!seen.insert(package + L"/*").second) return;
        const ClassKind kind = KindOfClass(package + L"/*");
        if (kind.Origin == ClassOrigin::Jdk) return;
        if (kind.Origin == ClassOrigin::OptionalModule) {
            AddModule(uses.Modules, kind.Module->Name);
            return;
        }
        if (!IsRunnableClassName(package)) return;
        if (ClassFilesOf(package).empty()) unfound.Packages.push_back(package);
    }

    // Reads the program's own classes that the queue names, and what they refer to in turn. Each
    // package's folder is listed once: a class that is not there costs no attempt to open it.
    void ReadTree() {
        while (!queue.empty()) {
            const std::wstring name = queue.front();
            queue.pop_front();
            const std::unique_ptr<RandomAccessFile> file = InTree(name) ? platform.OpenFile(FilePathOf(root, name)) : nullptr;
            if (!file) {
                unfound.Classes.push_back(name);
                continue;
            }
            const std::uint64_t size = file->Size();
            if (uses.ClassesRead >= kMostProgramClasses || size > kMostProgramBytes - bytesRead) {
                uses.PastBound = true;
                return;
            }
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
            ++uses.ClassesRead;
            bytesRead += size;
            if (!file->ReadAt(0, bytes)) continue;
            if (const auto references = ReadClassReferences(bytes)) {
                for (const std::wstring& reference : *references) Sort(reference);
            }
        }
    }

    void Skip(const std::wstring& name) { seen.insert(name); }

    // Whether the class's file is in its package's folder under the root, by the folder's listing
    // (names compared without regard to ASCII case, as Windows finds them).
    bool InTree(std::wstring_view name) {
        const std::size_t slash = name.rfind(L'/');
        const std::wstring package(slash == std::wstring_view::npos ? std::wstring_view() : name.substr(0, slash));
        const std::wstring_view simple = slash == std::wstring_view::npos ? name : name.substr(slash + 1);
        return ClassFilesOf(package).contains(AsciiLowerCase(std::wstring(simple) + L".class"));
    }

    // The names of the class files in a package's folder under the root, in lower case; the
    // folder is listed the first time it is asked for.
    const std::set<std::wstring>& ClassFilesOf(const std::wstring& package) {
        auto listed = listings.find(package);
        if (listed == listings.end()) {
            std::wstring folder = package;
            std::replace(folder.begin(), folder.end(), L'/', L'\\');
            std::set<std::wstring> names;
            for (const std::wstring& file : platform.FilesIn(folder.empty() ? root : PathIn(root, folder))) {
                if (EndsWithIgnoringAsciiCase(file, L".class")) names.insert(AsciiLowerCase(file));
            }
            listed = listings.emplace(package, std::move(names)).first;
        }
        return listed->second;
    }

    LauncherPlatform& platform;
    std::wstring root;
    ProgramUses uses;
    Unfound unfound;

private:
    std::set<std::wstring> seen;
    std::map<std::wstring, std::set<std::wstring>> listings;  // by package: its class files' names, lower case
    std::deque<std::wstring> queue;
    std::uint64_t bytesRead = 0;
};

// The jars of the root, then of its lib and libs folders, each by name.
struct JarBeside {
    std::wstring FullPath;
    std::wstring Relative;  // to the root: "a.jar", "lib\\b.jar"
};

std::vector<JarBeside> JarsBeside(LauncherPlatform& platform, const std::wstring& root) {
    std::vector<JarBeside> jars;
    for (const std::wstring_view sub : {std::wstring_view(), std::wstring_view(L"lib"), std::wstring_view(L"libs")}) {
        const std::wstring folder = sub.empty() ? root : PathIn(root, sub);
        std::vector<std::wstring> names = platform.FilesIn(folder);
        std::sort(names.begin(), names.end());
        for (const std::wstring& name : names) {
            if (!EndsWithIgnoringAsciiCase(name, L".jar")) continue;
            jars.push_back({PathIn(folder, name), sub.empty() ? name : std::wstring(sub) + L'\\' + name});
            if (jars.size() == kMostJarsBeside) return jars;
        }
    }
    return jars;
}

// The class path entry java can be given for the jar; empty when none can.
std::wstring ClassPathEntry(LauncherPlatform& platform, const JarBeside& jar) {
    // A ';' would split the entry in two.
    if (jar.Relative.find(L';') != std::wstring::npos) return {};
    if (PassesCodePage(jar.Relative, platform.AnsiCodePage())) return jar.Relative;
    const std::wstring received = PathJavaCanReceive(platform, jar.FullPath);
    return received.find(L';') == std::wstring::npos ? received : std::wstring();
}

// Puts on the class path the jars beside the program that hold what its tree does not, and
// names what none holds.
void LookInJarsBeside(LauncherPlatform& platform, const std::wstring& root, Unfound& unfound, ProgramUses& uses) {
    struct Wanted {
        std::wstring Name;    // binary name, or a package for a wildcard import
        std::wstring Module;  // set for an optional module's class
        bool Found = false;
    };
    std::vector<Wanted> wanted;
    std::unordered_map<std::string, std::size_t> entries;   // "org/example/Util.class"
    std::unordered_map<std::string, std::size_t> packages;  // "org/example/"
    for (const std::wstring& name : unfound.Classes) {
        entries.emplace(Utf8(name) + ".class", wanted.size());
        wanted.push_back({name, {}});
    }
    for (const std::wstring& package : unfound.Packages) {
        packages.emplace(Utf8(package) + "/", wanted.size());
        wanted.push_back({package, {}});
    }
    for (const auto& [module, name] : unfound.ModuleClasses) {
        entries.emplace(Utf8(name) + ".class", wanted.size());
        wanted.push_back({name, module});
    }
    std::size_t left = wanted.size();
    if (left > 0) {
        for (const JarBeside& jar : JarsBeside(platform, root)) {
            const std::unique_ptr<RandomAccessFile> file = platform.OpenFile(jar.FullPath);
            if (!file) continue;
            const std::optional<ZipDirectory> directory = ZipDirectory::Locate(*file);
            if (!directory) continue;
            std::vector<std::size_t> holds;
            directory->FindLast(*file, [&](std::string_view entry) {
                if (const auto found = entries.find(std::string(entry)); found != entries.end()) {
                    holds.push_back(found->second);
                }
                const std::size_t slash = entry.rfind('/');
                if (slash != std::string_view::npos && entry.ends_with(".class")) {
                    if (const auto found = packages.find(std::string(entry.substr(0, slash + 1))); found != packages.end()) {
                        holds.push_back(found->second);
                    }
                }
                return false;
            });
            std::erase_if(holds, [&](std::size_t index) { return wanted[index].Found; });
            if (holds.empty()) continue;
            const std::wstring entry = ClassPathEntry(platform, jar);
            if (entry.empty()) continue;
            std::sort(holds.begin(), holds.end());
            holds.erase(std::unique(holds.begin(), holds.end()), holds.end());
            uses.Jars.push_back({entry, DottedClassName(wanted[holds.front()].Name)});
            for (std::size_t index : holds) wanted[index].Found = true;
            left -= holds.size();
            if (left == 0) break;
        }
    }
    // An optional module whose every class a jar holds is no longer needed of the Java.
    for (const auto& moduleClass : unfound.ModuleClasses) {
        const std::wstring& module = moduleClass.first;
        const bool provided = std::all_of(wanted.begin(), wanted.end(), [&](const Wanted& each) {
            return each.Module != module || each.Found;
        });
        if (provided) std::erase(uses.Modules, module);
    }
    for (const Wanted& each : wanted) {
        if (each.Found || !each.Module.empty()) continue;
        const bool package = std::find(unfound.Packages.begin(), unfound.Packages.end(), each.Name) != unfound.Packages.end();
        uses.Missing.push_back(DottedClassName(each.Name) + (package ? L".*" : L""));
    }
    std::sort(uses.Missing.begin(), uses.Missing.end());
}

ProgramUses Finished(Walk& walk) {
    walk.ReadTree();
    if (walk.uses.PastBound) return {.ClassesRead = walk.uses.ClassesRead, .PastBound = true};
    LookInJarsBeside(walk.platform, walk.root, walk.unfound, walk.uses);
    return walk.uses;
}

// The class an import names: its parts up to the first that starts with a capital letter, as
// classes are named ("org/example/Outer/Inner" is in the class "org/example/Outer").
std::wstring OutermostClass(std::wstring_view name) {
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(L'/', start), name.size());
        if (name[start] >= L'A' && name[start] <= L'Z') return std::wstring(name.substr(0, end));
        start = end + 1;
    }
    return std::wstring(name);
}

}  // namespace

ProgramUses FindClassUses(LauncherPlatform& platform, const std::wstring& root, const std::wstring& binaryName,
                          std::span<const std::uint8_t> classBytes) {
    Walk walk(platform, root);
    walk.Skip(binaryName);
    if (const auto references = ReadClassReferences(classBytes)) {
        for (const std::wstring& reference : *references) walk.Sort(reference);
    }
    return Finished(walk);
}

ProgramUses FindSourceUses(LauncherPlatform& platform, const std::wstring& folder, const SourceFileFacts& source) {
    Walk walk(platform, folder);
    for (const std::wstring& name : source.Imports) {
        if (name.ends_with(L"/*")) {
            walk.SortPackage(name.substr(0, name.size() - 2));
        } else {
            walk.Sort(OutermostClass(name));
        }
    }
    return Finished(walk);
}

ProgramUses FindJarUses(const JarMainClass& jar) {
    ProgramUses uses;
    if (jar.JavaFxApplication) AddModule(uses.Modules, L"javafx.graphics");
    if (const auto references = ReadClassReferences(jar.MainClassBytes)) {
        for (const std::wstring& reference : *references) {
            const ClassKind kind = KindOfClass(reference);
            if (kind.Origin == ClassOrigin::OptionalModule) AddModule(uses.Modules, kind.Module->Name);
        }
    }
    return uses;
}

}  // namespace classdrop
