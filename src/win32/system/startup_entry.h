#pragma once
// "Start with Windows": the value `zapito` under the user's Run key, holding this exe's path in
// double quotes. The program writes nothing else to the registry, and leaves the value alone at
// exit: it is the user's choice, taken back through the same menu entry.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

class StartupEntry {
public:
    static constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr wchar_t kValueName[] = L"zapito";

    // The user's Run key; tests name a key of their own.
    explicit StartupEntry(HKEY root = HKEY_CURRENT_USER, std::wstring key = kRunKey)
        : root_(root), key_(std::move(key)) {}

    // The value as it stands; nothing when there is none, it is not text or it cannot be read.
    std::optional<std::wstring> command() const;
    // Whether the value starts `exePath`: compared case-insensitively, quotes aside.
    bool starts(const std::wstring& exePath) const;
    // Writes the quoted path over whatever the value held; the Windows error code, ERROR_SUCCESS when done.
    LONG write(const std::wstring& exePath) const;
    // Deletes the value; a value that is already gone counts as done.
    LONG erase() const;

private:
    HKEY root_;
    std::wstring key_;
};

// The system's own words for a Windows error code, in code page 932.
std::string systemErrorText(DWORD error);
