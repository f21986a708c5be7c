/*
 * Gives each test a private folder and runs programs in it, reporting set-up trouble as non-fatal
 * gtest failures, so a test goes on after one. A TestFolder makes a uniquely named directory under
 * the temp path, copies both executables in, and deletes its files and itself when destroyed. A
 * Process owns the handles of one started program and ends it on destruction if it still runs. A
 * Process must therefore go before its TestFolder, since Windows does not delete the image of a
 * running program.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// The build passes the programs' paths as the build machine spells them; under Wine a Unix
// path is reached through drive Z:.
std::wstring windowsPath(const char* buildPath) {
    // Each char is widened on its own, without decoding, so the build paths have to be ASCII.
    std::wstring path(buildPath, buildPath + std::char_traits<char>::length(buildPath));
    if (!path.empty() && path.front() == L'/') {
        for (auto& c : path)
            if (c == L'/') c = L'\\';
        // "/b/x.exe" becomes "Z:\b\x.exe"; a path that does not start with a slash is returned as
        // it is.
        path = L"Z:" + path;
    }
    return path;
}

std::wstring uniqueFolderName(const std::wstring& prefix) {
    static int counter = 0;
    std::wostringstream name;
    // The process id separates test programs running side by side, the tick count separates runs
    // that get the same id, and the counter separates folders made within one tick.
    name << prefix << GetCurrentProcessId() << L'-' << GetTickCount() << L'-' << ++counter;
    return name.str();
}

}  // namespace

Process::Process(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command line, so it gets the string's own buffer, not a
    // constant.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info_)) {
        ADD_FAILURE() << "cannot start " << std::string(exe.begin(), exe.end()) << ", error " << GetLastError();
        info_ = {};
    }
}

Process::~Process() {
    if (!info_.hProcess) return;
    if (running()) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool Process::waitForExit(DWORD timeoutMs) {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

bool Process::running() const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD Process::exitCode() const {
    // STILL_ACTIVE is the answer both while the program runs and when it never started, so call
    // waitForExit first.
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

TestFolder::TestFolder(const std::wstring& namePrefix) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + uniqueFolderName(namePrefix) + L"\\";
    if (!CreateDirectoryW(path_.c_str(), nullptr)) ADD_FAILURE() << "cannot create the test folder";
    if (!CopyFileW(windowsPath(ZAPITO_EXE).c_str(), zapitoExe().c_str(), TRUE))
        ADD_FAILURE() << "cannot copy zapito.exe from " << ZAPITO_EXE;
    if (!CopyFileW(windowsPath(JW_STANDIN_EXE).c_str(), standInExe().c_str(), TRUE))
        ADD_FAILURE() << "cannot copy Jw_win.exe from " << JW_STANDIN_EXE;
}

TestFolder::~TestFolder() {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path_ + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((path_ + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
}

void TestFolder::writeFile(const std::wstring& name, const std::string& bytes) const {
    std::ofstream out(std::filesystem::path(path_ + name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write a file into the test folder";
}

std::optional<std::string> TestFolder::readFile(const std::wstring& name) const {
    std::ifstream in(std::filesystem::path(path_ + name), std::ios::binary);
    // nullopt means the file could not be opened; an empty file gives an empty string.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
