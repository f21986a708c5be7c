#pragma once
// File access through the standard library: paths are used as bytes, which is right on
// Linux and for ASCII paths everywhere. The Win32 layer has its own store for CP932 paths.
// A target without any write permission bit is treated as read-only, for root as well.
#include "core/platform.h"

class StdFileStore final : public FileStore {
public:
    FileKind fileKind(const std::string& path) override;
    std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) override;
    std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    bool replaceFile(const std::string& path, const std::string& bytes) override;
};
