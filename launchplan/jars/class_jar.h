// A small jar that runs a class whose name java.exe cannot be given on its command line (the ANSI
// code page has no place for some of its characters). A jar's manifest is UTF-8 and its path can
// be plain ASCII: the jar holds the dropped class itself and names it as its Main-Class, and its
// Class-Path names the folder the class runs from, so that the classes beside it are found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// The jar's name in the launch's private folder.
inline constexpr std::wstring_view kClassJarName = L"run.jar";

// UTF-8 of the text (UTF-16 code units on Windows, code points elsewhere); an unpaired surrogate
// becomes U+FFFD.
std::string Utf8(std::wstring_view text);

// The Class-Path entry, as an absolute URL, of a folder (a full path): "file:///D:/Classes/",
// "file:////server/share/x/". Never relative to the jar: java resolves a relative entry against
// the jar's own path, which Java 24 and later canonicalise, so with TEMP reached through a junction
// (or a symbolic link) "../../Work/" would lead from the junction's target, somewhere else. Every
// byte of the UTF-8 but letters, digits and "-._~" is percent-encoded; a folder's URL ends in "/".
std::string FolderUrl(std::wstring_view folder);

// The manifest: its version, the Main-Class (dotted) and the Class-Path, with CR LF line ends and
// no line longer than 72 bytes (a longer one goes on in lines that start with a blank).
std::string ClassJarManifest(std::wstring_view mainClass, std::string_view classPathUrl);

// The jar's bytes: a zip archive with the manifest and the class under its binary name
// ("com/example/Hello.class"), both stored uncompressed.
std::string ClassJarBytes(std::wstring_view binaryName, const std::vector<std::uint8_t>& classBytes,
                          std::string_view classPathUrl);

// The CRC-32 of the bytes, as zip archives use it.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace classdrop
