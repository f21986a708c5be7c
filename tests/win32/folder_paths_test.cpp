// The executable's folder under a name code page 932 cannot write: every path built from it
// must reach the same folder, by its short name or by the stand-in the Win32 calls map back.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "core/services.h"
#include "support/fake_platform.h"
#include "win32/handles.h"
#include "win32/system/cp932.h"
#include "win32/system/win32_services.h"
#include "win32/system/folder_paths.h"
#include "win32/system/win32_file_store.h"
#include "win32/system/win32_system_lookups.h"

namespace {

TEST(Cp932ExactTest, OnlyTextCodePage932WritesExactlyConverts) {
    struct Case {
        const wchar_t* text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {L"C:\\jww\\", "C:\\jww\\"},
        {L"図面 ソ表", "図面 ソ表"},
        {L"ｶﾞｲｺｳ", "ｶﾞｲｺｳ"},
        {L"", ""},
        {L"C:\\Users\\José\\", std::nullopt},
        {L"Ä", std::nullopt},  // no look-alike "A"
        {L"€", std::nullopt},
        {L"\U0002000B", std::nullopt},  // beyond the code page, as a surrogate pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wideToCp932Exact(c.text), c.bytes) << wideToCp932(c.text);
    }
}

// A fresh folder "José Tools-<n>" under the temporary folder, removed afterwards; the folder
// stand-in is cleared again too.
class UnwritableNameFolder {
public:
    UnwritableNameFolder() {
        static unsigned counter = 0;
        wchar_t temp[MAX_PATH + 1]{};
        GetTempPathW(MAX_PATH + 1, temp);
        path_ = std::wstring(temp) + L"José Tools-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter++) + L"\\";
        created_ = CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~UnwritableNameFolder() {
        adoptExecutableFolder(L"C:\\");
        for (const wchar_t* name : {L"setting.ini", L"readme.txt"}) DeleteFileW((path_ + name).c_str());
        RemoveDirectoryW(path_.c_str());
    }
    UnwritableNameFolder(const UnwritableNameFolder&) = delete;
    UnwritableNameFolder& operator=(const UnwritableNameFolder&) = delete;

    bool created() const { return created_; }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    bool created_ = false;
};

TEST(FolderPathsTest, PathsFromAFolderCodePage932CannotWriteReachThatFolder) {
    UnwritableNameFolder folder;
    ASSERT_TRUE(folder.created());
    for (const ShortNames shortNames : {ShortNames::use, ShortNames::ignore}) {
        SCOPED_TRACE(shortNames == ShortNames::use ? "by short name" : "by stand-in");
        const std::string core = adoptExecutableFolder(folder.path(), shortNames);
        // A look-alike conversion would have named "José" as "Jose": another folder, or none.
        EXPECT_EQ(core.find("Jose"), std::string::npos) << core;

        Win32FileStore store;
        const std::string settings = core + "setting.ini";
        ASSERT_TRUE(store.replaceFile(settings, "[S]\r\nk=1\r\n"));
        ASSERT_TRUE(store.replaceFile(settings, "[S]\r\nk=2\r\n"));
        EXPECT_TRUE(store.isRegularFile(settings));
        EXPECT_EQ(store.readFile(settings), "[S]\r\nk=2\r\n");
        EXPECT_NE(GetFileAttributesW((folder.path() + L"setting.ini").c_str()), INVALID_FILE_ATTRIBUTES);
        // The drawing watcher's stamp lookup must find a file there as well.
        EXPECT_TRUE(Win32SystemLookups().fileStamp(settings).has_value());
        DeleteFileW((folder.path() + L"setting.ini").c_str());

        // What the help command hands to the shell: the quoted path must name the file in that folder.
        ASSERT_TRUE(store.writeFile(core + "readme.txt", "readme"));
        const std::wstring parameters = pathToWide("\"" + core + "readme.txt\"");
        ASSERT_GE(parameters.size(), 2u);
        EXPECT_EQ(parameters.front(), L'"');
        EXPECT_EQ(parameters.back(), L'"');
        const std::wstring handedOver = parameters.substr(1, parameters.size() - 2);
        EXPECT_NE(GetFileAttributesW(handedOver.c_str()), INVALID_FILE_ATTRIBUTES) << wideToCp932(handedOver);
        DeleteFileW((folder.path() + L"readme.txt").c_str());
    }
}

TEST(FolderPathsTest, APickedFileCodePage932CannotNameIsTakenByItsShortNameOrRefusedWithAMessage) {
    UnwritableNameFolder folder;
    ASSERT_TRUE(folder.created());
    FakeDialogs dialogs;
    services().dialogs = &dialogs;
    const std::wstring file = folder.path() + L"names.jwf";
    Win32FileStore store;
    {
        KernelHandle made(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(made.get(), INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(made.get(), "LAYNAM_0=x\r\n", 12, &written, nullptr);
    }
    const std::optional<std::string> picked = pickedFilePath(file);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->find("Jose"), std::string::npos) << *picked;
    EXPECT_EQ(store.readFile(*picked), "LAYNAM_0=x\r\n") << *picked;
    EXPECT_TRUE(dialogs.messages.empty());
    DeleteFileW(file.c_str());

    // Where no short name can be had, the user is told instead of nothing happening.
    EXPECT_FALSE(pickedFilePath(file));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("短い名前"), std::string::npos);
    services().dialogs = nullptr;
}

TEST(FolderPathsTest, AFolderCodePage932CanWriteIsUsedAsItIsAndNoPathIsRewritten) {
    EXPECT_EQ(adoptExecutableFolder(L"C:\\図面 ソ表\\"), "C:\\図面 ソ表\\");
    // Other paths, and a "?" that only looks like a stand-in, pass through the plain conversion.
    for (const char* text : {"C:\\図面 ソ表\\setting.ini", "\"C:\\a b\\readme.txt\"", "C:\\Jos?\\x"})
        EXPECT_EQ(pathToWide(text), cp932ToWide(text)) << text;
}

TEST(FolderPathsTest, TheStandInIsReplacedOnlyWhereItStartsACharacter) {
    UnwritableNameFolder folder;
    ASSERT_TRUE(folder.created());
    const std::string standIn = adoptExecutableFolder(folder.path(), ShortNames::ignore);
    ASSERT_NE(standIn.find('?'), std::string::npos);
    EXPECT_EQ(pathToWide(standIn + "a.jwf"), folder.path() + L"a.jwf");
    EXPECT_EQ(pathToWide("x " + standIn + "a " + standIn + "b"),
              L"x " + folder.path() + L"a " + folder.path() + L"b");
    // After a lead byte, the stand-in's first byte is the second half of a character: no path there.
    const std::string trailStart = "\x83" + standIn;
    EXPECT_EQ(pathToWide(trailStart).find(folder.path()), std::wstring::npos);
}

}  // namespace
