#include "jar_manifest.h"

#include <vector>

#include "ascii_text.h"

namespace classdrop {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The main section's logical lines, continuations joined.
std::vector<std::string> MainSectionLines(std::string_view manifest) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < manifest.size();) {
        std::size_t end = manifest.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = manifest.size();
        const std::string_view line = manifest.substr(at, end - at);
        const bool crLf = end + 1 < manifest.size() && manifest[end] == '\r' && manifest[end + 1] == '\n';
        at = end == manifest.size() ? end : end + (crLf ? 2 : 1);
        if (line.empty()) break;  // the main section ends at the first empty line
        if (line.front() == ' ' && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.emplace_back(line);
        }
    }
    return lines;
}

}  // namespace

std::optional<std::string> ManifestAttribute(std::string_view manifest, std::string_view name) {
    for (const std::string& line : MainSectionLines(manifest)) {
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        if (!EqualIgnoringAsciiCase(std::string_view(line).substr(0, colon), name)) continue;
        const std::string_view value = Trimmed(std::string_view(line).substr(colon + 2));
        if (value.empty()) return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

std::optional<std::string> ManifestMainClass(std::string_view manifest) { return ManifestAttribute(manifest, "Main-Class"); }

}  // namespace classdrop
