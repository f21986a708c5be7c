// A program of the other bitness as zapito sees it: the 32-bit release runs under WoW64 beside
// 64-bit programs (Explorer, or whatever else is in front), and the 64-bit build beside a 32-bit
// Jw_cad. Its image path must be the real one, not the file-system redirector's view, and its
// bits the true ones.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "win32/system/win32_process_facts.h"
#include "win32/system/win32_window_system.h"

namespace {

bool runsUnderWow64() {
    BOOL emulated = FALSE;
    return IsWow64Process(GetCurrentProcess(), &emulated) && emulated;
}

std::wstring windowsFolder() {
    wchar_t folder[MAX_PATH]{};
    GetWindowsDirectoryW(folder, MAX_PATH);
    return folder;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

TEST(OtherBitnessTest, AProcessOfTheOtherBitnessShowsItsRealImagePathAndBits) {
    // From a 32-bit process, "sysnative" is the way to the 64-bit System32; from a 64-bit one,
    // SysWOW64 holds the 32-bit programs.
    const bool wow64 = runsUnderWow64();
    const bool ours64 = sizeof(void*) == 8;
    if (!ours64 && !wow64) GTEST_SKIP() << "a 32-bit system: no program of the other bitness";
    const std::wstring program = windowsFolder() + (ours64 ? L"\\syswow64\\notepad.exe" : L"\\sysnative\\notepad.exe");
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no program of the other bitness here (a 64-bit prefix without 32-bit Wine)";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &process));

    Win32WindowSystem system;
    Win32ProcessFacts facts;
    std::string path;
    const WindowSystem::ImageResult image = system.processImage(process.dwProcessId, path);
    const auto bits = facts.bits(process.dwProcessId);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_EQ(image, WindowSystem::ImageResult::ok);
    // The 64-bit notepad lives in System32 whatever a 32-bit process's redirector shows there.
    const std::string folder = ours64 ? "\\syswow64\\notepad.exe" : "\\system32\\notepad.exe";
    const std::string found = lowered(path);
    ASSERT_GE(found.size(), folder.size()) << path;
    EXPECT_EQ(found.substr(found.size() - folder.size()), folder) << path;
    EXPECT_EQ(bits, ours64 ? 32 : 64);
}
