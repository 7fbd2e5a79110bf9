#include "jar_reader.h"

#include "ascii_text.h"
#include "jar_manifest.h"
#include "zip_directory.h"

namespace classdrop {
namespace {

// A manifest's main section is a few lines; one this long is not a manifest anybody wrote.
constexpr std::size_t kMostManifestBytes = 1024 * 1024;
// The class file format caps each of a class's tables at 65,535 entries; a main class of
// megabytes is already far beyond any that javac makes.
constexpr std::size_t kMostClassBytes = 8 * 1024 * 1024;

// "META-INF/MANIFEST.MF" in any case, as java.util.zip finds the manifest.
bool IsManifestName(std::string_view name) { return EqualIgnoringAsciiCase(name, "META-INF/MANIFEST.MF"); }

// "com.example.Main" (java takes slashes too) is the entry "com/example/Main.class".
std::string EntryNameOfClass(std::string_view mainClass) {
    std::string name(mainClass);
    for (char& c : name) c = c == '.' ? '/' : c;
    return name + ".class";
}

}  // namespace

JarMainClass ReadJarMainClass(RandomAccessFile& file) {
    const std::optional<ZipDirectory> directory = ZipDirectory::Locate(file);
    if (!directory) return {JarProblem::Unreadable, {}, std::nullopt};
    const ZipSearch manifestEntry = directory->FindLast(file, IsManifestName);
    if (!manifestEntry.Intact) return {JarProblem::Unreadable, {}, std::nullopt};
    if (!manifestEntry.Found) return {JarProblem::NoMainClass, {}, std::nullopt};
    const auto manifest = ZipDirectory::Extract(file, *manifestEntry.Found, kMostManifestBytes);
    if (!manifest) return {JarProblem::Unreadable, {}, std::nullopt};
    const std::optional<std::string> mainClass =
        ManifestMainClass(std::string_view(reinterpret_cast<const char*>(manifest->data()), manifest->size()));
    if (!mainClass) return {JarProblem::NoMainClass, {}, std::nullopt};

    JarMainClass jar{.Problem = JarProblem::None, .MainClass = *mainClass};
    jar.JavaFxApplication =
        ManifestAttribute(std::string_view(reinterpret_cast<const char*>(manifest->data()), manifest->size()),
                          "JavaFX-Application-Class")
            .has_value();
    const std::string entryName = EntryNameOfClass(*mainClass);
    const ZipSearch classEntry = directory->FindLast(file, [&](std::string_view name) { return name == entryName; });
    if (!classEntry.Found) return jar;
    if (auto bytes = ZipDirectory::Extract(file, *classEntry.Found, kMostClassBytes)) {
        jar.Version = ReadClassFileVersion(*bytes);
        if (bytes->size() < kMostClassBytes) jar.MainClassBytes = std::move(*bytes);
    }
    return jar;
}

JavaRequirement RequirementOfJar(const JarMainClass& jar) {
    if (jar.Problem != JarProblem::None || !jar.Version) return {};
    return RequirementOfClassFile(*jar.Version);
}

}  // namespace classdrop
