// A file opened for reading parts of it by offset.
#pragma once

#include <memory>
#include <string>

#include "random_access_file.h"
#include "unique_handle.h"

namespace classdrop {

class Win32File final : public RandomAccessFile {
public:
    // Null when the file cannot be opened for reading (or is a folder).
    static std::unique_ptr<Win32File> Open(const std::wstring& path);

    std::uint64_t Size() override;
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    explicit Win32File(UniqueHandle handle) : file(std::move(handle)) {}
    UniqueHandle file;
};

}  // namespace classdrop
