#pragma once
// Files over Win32 with code page 932 paths, so Japanese folder names work on any locale.
#include "core/platform.h"

class Win32FileStore final : public FileStore {
public:
    bool isRegularFile(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path) override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    bool replaceFile(const std::string& path, const std::string& bytes) override;
};
