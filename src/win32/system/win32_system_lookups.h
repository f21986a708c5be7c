#pragma once
// The registry and file stamps over Win32, with code page 932 texts.
#include "core/platform.h"

class Win32SystemLookups final : public SystemLookups {
public:
    std::optional<std::string> userRegistryText(const std::string& subKey, const std::string& valueName) override;
    std::optional<FileStamp> fileStamp(const std::string& path) override;
};
