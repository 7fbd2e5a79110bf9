#pragma once

#include <string>
#include <string_view>

// A fresh, empty folder under the user's temporary folder, removed with its files on destruction.
class TemporaryFolder {
public:
    TemporaryFolder();  // throws BridgeError
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::wstring& Path() const noexcept { return path; }

private:
    std::wstring path;
};

// Writes `bytes` as the whole content of a new file; throws BridgeError.
void WriteNewFile(const std::wstring& path, std::string_view bytes);
