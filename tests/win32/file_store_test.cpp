// The real file store in a folder whose name is Japanese, holds a space and the katakana
// "ソ", whose second byte is a backslash: a path that breaks any byte-wise or ANSI handling.
// The folder is inspected with the W functions, independently of the store.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>

#include "win32/system/cp932.h"
#include "win32/system/win32_file_store.h"

namespace {

using namespace std::string_literals;

// A fresh folder under the temporary folder, removed with everything in it afterwards.
class JapaneseFolder {
public:
    JapaneseFolder() {
        static unsigned counter = 0;
        wchar_t temp[MAX_PATH + 1]{};
        GetTempPathW(MAX_PATH + 1, temp);
        path_ = wideToCp932(std::wstring(temp)) + "図面 ソ表-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(counter++) + "\\";
        created_ = CreateDirectoryW(cp932ToWide(path_).c_str(), nullptr);
    }
    ~JapaneseFolder() {
        for (const std::string& name : names()) {
            const std::wstring file = cp932ToWide(filePath(name));
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileW(file.c_str())) RemoveDirectoryW(file.c_str());  // a test's own subfolder
        }
        RemoveDirectoryW(cp932ToWide(path_).c_str());
    }
    JapaneseFolder(const JapaneseFolder&) = delete;
    JapaneseFolder& operator=(const JapaneseFolder&) = delete;

    bool created() const { return created_; }
    const std::string& path() const { return path_; }
    std::string filePath(const std::string& name) const { return path_ + name; }

    // The names of everything in the folder, as the system lists them.
    std::set<std::string> names() const {
        std::set<std::string> found;
        WIN32_FIND_DATAW entry;
        HANDLE search = FindFirstFileW(cp932ToWide(path_ + "*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE) return found;
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..") found.insert(wideToCp932(name));
        } while (FindNextFileW(search, &entry));
        FindClose(search);
        return found;
    }

    // The file's bytes read with the W functions, not through the store.
    std::string bytesOf(const std::string& name) const {
        HANDLE file = CreateFileW(cp932ToWide(filePath(name)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "<cannot open>";
        std::string bytes;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
        CloseHandle(file);
        return bytes;
    }

private:
    std::string path_;
    bool created_ = false;
};

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name must really carry the backslash trail byte, or the tests prove little.
        ASSERT_NE("ソ"s.find("\x83\x5C"), std::string::npos);
        ASSERT_TRUE(folder.created()) << folder.path();
    }

    JapaneseFolder folder;
    Win32FileStore store;
};

// Contents every write path must keep byte for byte: nothing, NULs and both line ends,
// Japanese text, and more than one read buffer.
std::string largeContent() {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((i * 7) % 256);
    return bytes;
}

const std::string kContents[] = {"", "a\0b\r\nc\n\0\0\r"s, "レイヤ名\r\n[0]=壁\r\n"s, largeContent()};

TEST_F(FileStoreTest, WrittenAndReplacedBytesReadBackUnchanged) {
    for (const std::string& bytes : kContents) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(store.writeFile(folder.filePath("書いた.ini"), bytes));
        EXPECT_EQ(folder.bytesOf("書いた.ini"), bytes);
        EXPECT_EQ(store.readFile(folder.filePath("書いた.ini")), bytes);

        ASSERT_TRUE(store.replaceFile(folder.filePath("置換ソ.ini"), bytes));
        EXPECT_EQ(folder.bytesOf("置換ソ.ini"), bytes);
        EXPECT_EQ(store.readFile(folder.filePath("置換ソ.ini")), bytes);
    }
    EXPECT_EQ(folder.names(), (std::set<std::string>{"書いた.ini", "置換ソ.ini"}));
}

TEST_F(FileStoreTest, WriteTruncatesALongerFile) {
    ASSERT_TRUE(store.writeFile(folder.filePath("a.ini"), "long old content"));
    ASSERT_TRUE(store.writeFile(folder.filePath("a.ini"), "new"));
    EXPECT_EQ(folder.bytesOf("a.ini"), "new");
}

TEST_F(FileStoreTest, OnlyAnExistingFileIsARegularFile) {
    ASSERT_TRUE(store.writeFile(folder.filePath("有る.ini"), "x"));
    ASSERT_TRUE(CreateDirectoryW(cp932ToWide(folder.filePath("フォルダ")).c_str(), nullptr));

    EXPECT_TRUE(store.isRegularFile(folder.filePath("有る.ini")));
    EXPECT_FALSE(store.isRegularFile(folder.filePath("フォルダ")));
    EXPECT_FALSE(store.isRegularFile(folder.filePath("無い.ini")));
    EXPECT_FALSE(store.isRegularFile(""));

    // Neither a folder nor a missing file reads as content, not even as empty content.
    EXPECT_EQ(store.readFile(folder.filePath("フォルダ")), std::nullopt);
    EXPECT_EQ(store.readFile(folder.filePath("無い.ini")), std::nullopt);
}

TEST_F(FileStoreTest, ReplaceCreatesAMissingFileAndReplacesAnExistingOneWholly) {
    ASSERT_TRUE(store.replaceFile(folder.filePath("設定.ini"), "first version, rather long\r\n"));
    EXPECT_EQ(folder.bytesOf("設定.ini"), "first version, rather long\r\n");

    ASSERT_TRUE(store.replaceFile(folder.filePath("設定.ini"), "second\r\n"));
    EXPECT_EQ(folder.bytesOf("設定.ini"), "second\r\n");  // no tail of the longer old file

    EXPECT_EQ(folder.names(), std::set<std::string>{"設定.ini"});  // no temporary file left
}

TEST_F(FileStoreTest, ReplaceLeavesAReadOnlyFileAsItWas) {
    const std::string old = "protected\r\n\0bytes"s;
    ASSERT_TRUE(store.writeFile(folder.filePath("保護.ini"), old));
    ASSERT_TRUE(SetFileAttributesW(cp932ToWide(folder.filePath("保護.ini")).c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_FALSE(store.replaceFile(folder.filePath("保護.ini"), "new"));
    EXPECT_EQ(folder.bytesOf("保護.ini"), old);
    EXPECT_EQ(folder.names(), std::set<std::string>{"保護.ini"});
}

TEST_F(FileStoreTest, WritingIntoAMissingFolderFailsAndCreatesNothing) {
    const std::string missing = folder.filePath("無いフォルダ\\設定.ini");
    EXPECT_FALSE(store.writeFile(missing, "x"));
    EXPECT_FALSE(store.replaceFile(missing, "x"));
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(FileStoreTest, AFileAnotherProgramKeepsOpenStillReads) {
    const std::string bytes = "LAYNAM_0=壁\r\n";
    ASSERT_TRUE(store.writeFile(folder.filePath("開いた.jwf"), bytes));
    struct Case {
        const char* what;
        DWORD access;
    };
    for (const Case& c : {Case{"open for writing", GENERIC_READ | GENERIC_WRITE}, Case{"open for deleting", DELETE}}) {
        HANDLE other = CreateFileW(cp932ToWide(folder.filePath("開いた.jwf")).c_str(), c.access,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE) << c.what;
        EXPECT_EQ(store.readFile(folder.filePath("開いた.jwf")), bytes) << c.what;
        CloseHandle(other);
    }
}

TEST_F(FileStoreTest, AFileOverTheLimitReadsAsNothing) {
    // A sparse file: its size costs no writing.
    const std::wstring path = cp932ToWide(folder.filePath("大きい.bin"));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    constexpr std::size_t kSize = 5u << 20;
    LARGE_INTEGER end{};
    end.QuadPart = kSize;
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);

    EXPECT_EQ(store.readUpTo(folder.filePath("大きい.bin"), kSize - 1), std::nullopt);
    EXPECT_EQ(store.readUpTo(folder.filePath("大きい.bin"), kSize), std::string(kSize, '\0'));
}

TEST_F(FileStoreTest, ReplaceKeepsTheMarksTheUserSetOnTheFile) {
    const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
    for (const DWORD marks : cases) {
        SCOPED_TRACE(marks);
        const std::wstring path = cp932ToWide(folder.filePath("隠し.ini"));
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(store.writeFile(folder.filePath("隠し.ini"), "old contents, longer\r\n"));
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), marks));

        ASSERT_TRUE(store.replaceFile(folder.filePath("隠し.ini"), "new\r\n"));
        EXPECT_EQ(folder.bytesOf("隠し.ini"), "new\r\n");
        EXPECT_EQ(GetFileAttributesW(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), marks);
        EXPECT_EQ(folder.names(), std::set<std::string>{"隠し.ini"});
    }
    // A new file gets no marks of its own.
    ASSERT_TRUE(store.replaceFile(folder.filePath("新しい.ini"), "x"));
    EXPECT_EQ(GetFileAttributesW(cp932ToWide(folder.filePath("新しい.ini")).c_str()) &
                  (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              0u);
}

}  // namespace

namespace {

// Runs a program of the Linux host under Wine and waits for it; false off Wine.
bool runOnHost(const std::wstring& arguments) {
    std::wstring commandLine = L"start.exe /wait /unix " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

// Whether a new file can be made in the folder now (the probe is removed again).
bool canCreateIn(const std::string& folder) {
    const std::wstring probe = cp932ToWide(folder) + L"probe";
    // The mark can come between a probe's making and its removal, which then fails: that probe
    // would make every later one fail as "exists", the folder locked or not. It goes first, which
    // only a folder without the mark allows.
    DeleteFileW(probe.c_str());
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileW(probe.c_str());
    return true;
}

// Sets or clears the host's immutable mark on the folder and waits until it holds: "start /wait"
// does not wait for a program of the host.
bool markImmutable(const std::wstring& hostFolder, const std::string& folder, bool immutable) {
    if (!runOnHost(std::wstring(L"/usr/bin/chattr ") + (immutable ? L"+i" : L"-i") + L" \"" + hostFolder + L"\""))
        return false;
    // The host program may return before chattr has run; a loaded machine takes seconds.
    for (int i = 0; i < 600; ++i) {
        if (canCreateIn(folder) != immutable) return true;
        Sleep(25);
    }
    return false;
}

// The host's path of a folder, through Wine's own export; empty off Wine.
std::wstring hostPath(const std::string& folder) {
    using Lookup = char*(CDECL*)(const wchar_t*);
    const auto lookup = reinterpret_cast<Lookup>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!lookup) return {};
    char* unix = lookup(cp932ToWide(folder).c_str());
    if (!unix) return {};
    std::wstring path(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, unix, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, unix, -1, path.data(), static_cast<int>(path.size()));
    path.resize(wcslen(path.c_str()));
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

}  // namespace

TEST_F(FileStoreTest, ReplaceFitsBesideATargetWhoseNameIsAsLongAsTheSystemAllows) {
    // 255 bytes on the host's file system (UTF-8), the longest name a folder can hold there.
    const std::string name = std::string(251, 'n') + ".ini";
    ASSERT_TRUE(store.replaceFile(folder.filePath(name), "first\r\n"));
    ASSERT_TRUE(store.replaceFile(folder.filePath(name), "second\r\n"));
    EXPECT_EQ(folder.bytesOf(name), "second\r\n");
    EXPECT_EQ(folder.names(), std::set<std::string>{name});
}

TEST_F(FileStoreTest, WhereNoFileCanBeMadeBesideItTheTargetIsRewrittenInPlace) {
    const std::wstring host = hostPath(folder.path());
    if (host.empty()) GTEST_SKIP() << "needs Wine to lock the folder";
    ASSERT_TRUE(store.writeFile(folder.filePath("設定.ini"), "the old content, longer than the new\r\n"));
    // Immutable on the host: no file can be made in the folder, the one in it can be written.
    if (!markImmutable(host, folder.path(), true)) {
        markImmutable(host, folder.path(), false);
        GTEST_SKIP() << "the host cannot lock the folder (chattr +i)";
    }
    const bool replaced = store.replaceFile(folder.filePath("設定.ini"), "new\r\n");
    const bool created = store.replaceFile(folder.filePath("新規.ini"), "new\r\n");
    ASSERT_TRUE(markImmutable(host, folder.path(), false));
    EXPECT_TRUE(replaced);
    EXPECT_FALSE(created) << "nothing can be made there";
    EXPECT_EQ(folder.bytesOf("設定.ini"), "new\r\n");
    EXPECT_EQ(folder.names(), std::set<std::string>{"設定.ini"});
}
