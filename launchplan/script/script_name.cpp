#include "script_name.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kScriptNamePrefix = L"$$temp$$";
constexpr std::wstring_view kScriptNameSuffix = L".bat";

std::wstring HexDigits(std::uint64_t number) {
    std::wstring digits(16, L'0');
    for (std::size_t i = digits.size(); i-- > 0; number >>= 4) digits[i] = L"0123456789abcdef"[number & 0xF];
    return digits;
}

}  // namespace

std::wstring LaunchScriptPath(std::wstring_view tempValue, std::wstring_view fallbackFolder,
                              std::uint32_t processId, std::uint64_t randomPart) {
    std::wstring path(tempValue.empty() ? fallbackFolder : tempValue);
    if (!path.ends_with(L'\\')) path += L'\\';
    path += kScriptNamePrefix;
    path += DecimalText(processId);
    path += L'-';
    path += HexDigits(randomPart);
    path += kScriptNameSuffix;
    return path;
}

std::wstring PrivateFolderPath(std::wstring_view scriptPath) {
    if (scriptPath.ends_with(kScriptNameSuffix)) scriptPath.remove_suffix(kScriptNameSuffix.size());
    return std::wstring(scriptPath);
}

}  // namespace classdrop
