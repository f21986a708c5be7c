#include "win32/system/startup_entry.h"

#include "app/startup_command.h"
#include "win32/system/cp932.h"

std::optional<std::wstring> StartupEntry::command() const {
    // Another tool may have written a value of odd byte length, or be changing it while we read:
    // the buffer grows to whole characters with room for a terminating null, and a few tries are
    // all it gets. A value that cannot be read counts as none, so the entry shows unchecked.
    constexpr int kTries = 4;
    std::wstring text(MAX_PATH, L'\0');
    for (int tryNo = 0; tryNo < kTries; ++tryNo) {
        DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LONG result =
            RegGetValueW(root_, key_.c_str(), kValueName, RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
        if (result == ERROR_MORE_DATA) {
            text.assign((bytes + sizeof(wchar_t) - 1) / sizeof(wchar_t) + 1, L'\0');
            continue;
        }
        if (result != ERROR_SUCCESS) return std::nullopt;
        // The size counts the terminating null; a last half character is dropped.
        text.resize(bytes / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return text;
    }
    return std::nullopt;
}

bool StartupEntry::starts(const std::wstring& exePath) const {
    const std::optional<std::wstring> value = command();
    if (!value) return false;
    const std::u16string target =
        startupCommandTarget(std::u16string_view(reinterpret_cast<const char16_t*>(value->data()), value->size()));
    return !target.empty() &&
           CompareStringOrdinal(reinterpret_cast<LPCWCH>(target.data()), static_cast<int>(target.size()),
                                exePath.c_str(), static_cast<int>(exePath.size()), TRUE) == CSTR_EQUAL;
}

LONG StartupEntry::write(const std::wstring& exePath) const {
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) return result;
    const std::wstring quoted = L"\"" + exePath + L"\"";
    result = RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(quoted.c_str()),
                            static_cast<DWORD>((quoted.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result;
}

LONG StartupEntry::erase() const {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(root_, key_.c_str(), 0, KEY_SET_VALUE, &key);
    if (result == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (result != ERROR_SUCCESS) return result;
    result = RegDeleteValueW(key, kValueName);
    RegCloseKey(key);
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

std::string systemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring words = length ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) words.pop_back();
    const std::string code = "(エラー " + std::to_string(error) + ")";
    return words.empty() ? code : wideToCp932(words) + " " + code;
}
