// The attributes of a jar's manifest: the main class it names, and the like.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace classdrop {

// An attribute of the manifest's main section (the lines before the first empty
// one), as java -jar reads it: names without regard to case, "Name: value", lines ending in CR LF,
// LF or CR, and a line that starts with one blank continuing the one before (the jar tool wraps
// lines at 72 bytes). The value in UTF-8, blanks around it removed; nothing when it is missing or
// empty.
std::optional<std::string> ManifestAttribute(std::string_view manifest, std::string_view name);

// The Main-Class attribute, read as above.
std::optional<std::string> ManifestMainClass(std::string_view manifest);

}  // namespace classdrop
