/*
 * Replaces one per-user registry value for the length of a scope. The constructor remembers the
 * old text before writing the new folder; the destructor restores it, or deletes the value if
 * there was none.
 */
#pragma once
// Where Jw_cad looks for drawings, set in the registry for one test.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

constexpr wchar_t kDrawingKey[] = L"Software\\Jw_cad\\jw_win\\Folder";
constexpr wchar_t kDrawingValue[] = L"File";

// Jw_cad's drawing folder in the registry of the Wine prefix, put back as it was afterwards.
class DrawingFolderSetting {
public:
    explicit DrawingFolderSetting(const std::wstring& folder) {
        DWORD bytes = 0;
        existed_ = RegGetValueW(HKEY_CURRENT_USER, kDrawingKey, kDrawingValue, RRF_RT_REG_SZ, nullptr, nullptr,
                                &bytes) == ERROR_SUCCESS;
        if (existed_) {
            // The size is in bytes and counts the terminator: for "abc" at least 8, hence 5
            // characters here, cut back to 3 below.
            old_.resize(bytes / sizeof(wchar_t) + 1);
            bytes = static_cast<DWORD>(old_.size() * sizeof(wchar_t));
            RegGetValueW(HKEY_CURRENT_USER, kDrawingKey, kDrawingValue, RRF_RT_REG_SZ, nullptr, old_.data(), &bytes);
            old_.resize(wcslen(old_.c_str()));
        }
        set(folder);
    }
    ~DrawingFolderSetting() {
        if (existed_)
            set(old_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kDrawingKey, kDrawingValue);
    }
    DrawingFolderSetting(const DrawingFolderSetting&) = delete;
    DrawingFolderSetting& operator=(const DrawingFolderSetting&) = delete;

private:
    static void set(const std::wstring& folder) {
        // The byte count includes the terminator, so "abc" is written as 8 bytes.
        const LSTATUS status =
            RegSetKeyValueW(HKEY_CURRENT_USER, kDrawingKey, kDrawingValue, REG_SZ, folder.c_str(),
                            static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
        // Records the failure without leaving the function, so the test body still runs.
        if (status != ERROR_SUCCESS) ADD_FAILURE() << "cannot set the drawing folder in the registry: " << status;
    }

    bool existed_ = false;
    std::wstring old_;
};

