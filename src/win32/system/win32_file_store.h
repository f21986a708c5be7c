#pragma once
// Files over Win32 with code page 932 paths, so Japanese folder names work on any locale; the
// executable's folder stays exact whatever its name (folder_paths.h). A replaced file keeps its
// attributes and security settings.
#include "core/platform.h"

class Win32FileStore final : public FileStore {
public:
    FileKind fileKind(const std::string& path) override;
    std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) override;
    std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    bool replaceFile(const std::string& path, const std::string& bytes) override;
};
