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

    [[nodiscard]] const std::wstring& path() const noexcept { return path_; }

private:
    std::wstring path_;
};

// Writes `bytes` as the whole content of a new file; throws BridgeError.
void writeNewFile(const std::wstring& path, std::string_view bytes);
