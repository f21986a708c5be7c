#pragma once
// Drives the real programs from outside, as a user and the window system see them: processes
// started in a private folder; their windows are found and watched with desktop.h.
#include <windows.h>

#include <optional>
#include <string>

#include "e2e/desktop.h"

// A program started with its own folder as the current folder; ended on destruction if still running.
class Process {
public:
    Process(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    bool waitForExit(DWORD timeoutMs);
    bool running() const;
    DWORD exitCode() const;

private:
    PROCESS_INFORMATION info_{};
};

// A fresh folder holding copies of zapito.exe and Jw_win.exe, so that the files one test's
// programs write (setting.ini, DebugLog.txt) never reach another test. Removed on destruction.
class TestFolder {
public:
    // The folder's name starts with `namePrefix`; "José Tools " makes one code page 932 cannot write.
    explicit TestFolder(const std::wstring& namePrefix = L"zapito-e2e-");
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Ends in a backslash.
    const std::wstring& path() const { return path_; }
    std::wstring zapitoExe() const { return path_ + L"zapito.exe"; }
    std::wstring standInExe() const { return path_ + L"Jw_win.exe"; }
    void writeFile(const std::wstring& name, const std::string& bytes) const;
    std::optional<std::string> readFile(const std::wstring& name) const;

private:
    std::wstring path_;
};

