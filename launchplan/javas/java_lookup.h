// Where ClassDrop looks for java.exe: the folders of PATH, JAVA_HOME, and the registry entries
// that JDK and JRE installers write. These functions only name the places, in order; the launcher
// asks the system which of them holds a program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

enum class RegistryHive { CurrentUser, LocalMachine };

// A 32-bit program sees the 32-bit registry unless it asks for the other view; a JDK installed by
// a 64-bit installer is only in the 64-bit one.
enum class RegistryView { Bits64, Bits32 };

struct RegistryScope {
    RegistryHive Hive = RegistryHive::CurrentUser;
    RegistryView View = RegistryView::Bits64;
    bool operator==(const RegistryScope&) const = default;
};

// Read access to the registry, one scope at a time. Key paths are relative to the hive.
class RegistryReader {
public:
    virtual ~RegistryReader() = default;
    // The names of the key's subkeys; none when the key does not exist.
    virtual std::vector<std::wstring> RegistrySubkeys(RegistryScope scope, const std::wstring& key) = 0;
    // A string value (REG_SZ, or REG_EXPAND_SZ expanded); nothing when it is missing or of another type.
    virtual std::optional<std::wstring> RegistryString(RegistryScope scope, const std::wstring& key,
                                                       const std::wstring& name) = 0;
};

// "C:\..." or "\\server\share...": the same place whatever the current folder and drive are.
bool IsAbsoluteFolder(std::wstring_view folder);

// The folders of a PATH value in order, with the quotes around an entry removed. Entries that are
// not absolute ("." or "bin", "\tools", "C:tools") are left out: they name places relative to
// the current folder, which is where a downloaded class and whatever lies beside it are.
std::vector<std::wstring> AbsolutePathFolders(std::wstring_view pathValue);

// "<folder>\<name>", with one backslash between.
std::wstring PathIn(std::wstring_view folder, std::wstring_view name);

// "<folder>\java.exe", with one backslash between.
std::wstring JavaProgramIn(std::wstring_view folder);

// The places to look for java.exe before the registry: each absolute folder of PATH, then
// JAVA_HOME's bin folder (when JAVA_HOME is absolute).
std::vector<std::wstring> JavaProgramCandidates(std::wstring_view pathValue, std::wstring_view javaHome);

// A Java installation the registry names: its folder and the name of the key for its version
// ("17", "1.8.0_392", "zulu-17").
struct RegistryJava {
    std::wstring Home;
    std::wstring VersionName;
    bool operator==(const RegistryJava&) const = default;
};

// The Java installations the registry knows, best first: JDKs before JREs, each kind by the
// vendors' keys in a fixed order, then BellSoft Liberica and IBM Semeru (JDK, then JRE); the
// per-user hive before the machine's, the 64-bit view before the 32-bit one, and within a key the
// version it calls current, then the newest. Each folder is named once.
std::vector<RegistryJava> RegistryJavas(RegistryReader& registry);

// Orders version names ("1.8", "17.0.2", "zulu-17") by their numbers, newest first.
bool IsNewerVersionName(std::wstring_view a, std::wstring_view b);

}  // namespace classdrop
