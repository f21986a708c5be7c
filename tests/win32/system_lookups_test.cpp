// The registry and file-stamp lookups over Win32, and the portable UTF-16 to code page 932
// conversion held against the system's own code page 932.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "text/cp932_text.h"
#include "win32/system/cp932.h"
#include "win32/system/win32_system_lookups.h"

namespace {

// A key of its own under HKEY_CURRENT_USER, removed with its values afterwards.
class TestKey {
public:
    // The process id keeps test runs at the same time out of each other's keys.
    TestKey() : path_(L"Software\\zapito-tests\\lookups-" + std::to_wstring(GetCurrentProcessId())) {}
    ~TestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }
    // A copy's destructor would delete the registry key while the first object still uses it.
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    // The lookups take the key's path as code page 932 bytes, while the registry calls here use
    // the wide one.
    std::string path() const { return wideToCp932(path_); }
    // RegSetKeyValueW creates the key when it is missing, so the first value set also makes the
    // key. A failed ASSERT leaves only this function, which is why the tests wrap their calls in
    // ASSERT_NO_FATAL_FAILURE.
    void set(const wchar_t* name, DWORD type, const void* data, DWORD bytes) const {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, path_.c_str(), name, type, data, bytes), ERROR_SUCCESS);
    }
    // The byte count includes the terminating null, so an empty text is stored as 2 bytes.
    void setText(const wchar_t* name, const std::wstring& text) const {
        set(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

private:
    std::wstring path_;
};

std::wstring tempFile(const wchar_t* name) {
    wchar_t temp[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
}

// CREATE_ALWAYS empties an existing file, so a second write to the same path replaces the
// contents. The handle is closed before returning, so the lookups can open the file.
void writeWide(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

TEST(SystemLookupsTest, RegistryTextsInJapaneseAndWhatIsNoText) {
    Win32SystemLookups lookups;
    TestKey key;
    // In code page 932 the second byte of both ソ and 表 is 0x5C, the same as a backslash, so
    // handling this path byte by byte would break it.
    ASSERT_NO_FATAL_FAILURE(key.setText(L"File", L"C:\\図面\\ソ表"));
    ASSERT_NO_FATAL_FAILURE(key.setText(L"Empty", L""));
    // With its null this is 5001 units or 10002 bytes, far more than a MAX_PATH buffer holds.
    const std::wstring longText(5000, L'壁');
    ASSERT_NO_FATAL_FAILURE(key.setText(L"Long", longText));
    const DWORD number = 7;
    ASSERT_NO_FATAL_FAILURE(key.set(L"Number", REG_DWORD, &number, sizeof number));

    EXPECT_EQ(lookups.userRegistryText(key.path(), "File"), "C:\\図面\\ソ表");
    // An empty text is still a text, unlike the number and the missing names below, which give
    // nullopt.
    EXPECT_EQ(lookups.userRegistryText(key.path(), "Empty"), "");
    EXPECT_EQ(lookups.userRegistryText(key.path(), "Long"), wideToCp932(longText));
    EXPECT_EQ(lookups.userRegistryText(key.path(), "Number"), std::nullopt);
    EXPECT_EQ(lookups.userRegistryText(key.path(), "Missing"), std::nullopt);
    EXPECT_EQ(lookups.userRegistryText(key.path() + "\\none", "File"), std::nullopt);
}

TEST(SystemLookupsTest, AFolderCodePage932CannotWriteIsGivenByItsShortFormNeverByALookAlike) {
    Win32SystemLookups lookups;
    TestKey key;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Code page 932 has no é. A best-fit conversion would write a plain e and so name a different
    // folder, "Jose-".
    const std::wstring folder = std::wstring(temp) + L"José-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    // The file inside shows whether the path handed back really leads to this folder.
    ASSERT_NO_FATAL_FAILURE(writeWide(folder + L"\\plan.jww", "drawing"));
    ASSERT_NO_FATAL_FAILURE(key.setText(L"File", folder));
    // This folder is never created, so the system has no short name to give for it.
    ASSERT_NO_FATAL_FAILURE(key.setText(L"Gone", folder + L"-gone"));

    const std::optional<std::string> found = lookups.userRegistryText(key.path(), "File");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->find("Jose-"), std::string::npos) << *found;
    EXPECT_TRUE(lookups.fileStamp(*found + "\\plan.jww")) << *found;
    EXPECT_EQ(lookups.userRegistryText(key.path(), "Gone"), std::nullopt) << "no folder, no short form";

    // RemoveDirectoryW removes only an empty folder, so the file has to go first.
    DeleteFileW((folder + L"\\plan.jww").c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST(SystemLookupsTest, FileStampsChangeWithTheFileAndExistOnlyForFiles) {
    Win32SystemLookups lookups;
    const std::wstring path = tempFile(L"図面の印-");
    ASSERT_NO_FATAL_FAILURE(writeWide(path, "first"));
    const std::optional<FileStamp> first = lookups.fileStamp(wideToCp932(path));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 5u);
    EXPECT_NE(first->writeTime, 0u);
    EXPECT_EQ(lookups.fileStamp(wideToCp932(path)), first) << "an untouched file keeps its stamp";

    // The new text has 7 bytes instead of 5, so the stamps differ by size even if both writes get
    // the same time.
    ASSERT_NO_FATAL_FAILURE(writeWide(path, "second!"));
    const std::optional<FileStamp> second = lookups.fileStamp(wideToCp932(path));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    DeleteFileW(path.c_str());

    EXPECT_EQ(lookups.fileStamp(wideToCp932(path)), std::nullopt);
    EXPECT_EQ(lookups.fileStamp(""), std::nullopt);
    wchar_t temp[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temp);
    EXPECT_EQ(lookups.fileStamp(wideToCp932(temp)), std::nullopt) << "a folder is no file";
}

TEST(Utf16ToCp932AgainstTheSystem, EveryCharacterOfTheBasicPlaneAsCodePage932WithoutLookAlikes) {
    int differences = 0;
    for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
        // Half of a surrogate pair is no character by itself, so these units are left out.
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        const wchar_t wide = static_cast<wchar_t>(unit);
        char bytes[4]{};
        BOOL usedDefault = FALSE;
        // WC_NO_BEST_FIT_CHARS makes the system use the default character instead of a similar
        // one, and usedDefault tells that "?" from a real question mark.
        const int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, "?",
                                               &usedDefault);
        // The system's answer, kept only when its bytes come back as the same character.
        std::string expected = usedDefault || length <= 0 ? "?" : std::string(bytes, length);
        // Some characters convert to bytes that read back as a different character; those count as
        // not writable.
        if (expected != "?" && cp932ToWide(expected) != std::wstring(1, wide)) expected = "?";
        // UTF-16LE puts the low byte first: U+56F3 is passed as F3 56.
        const std::string ours = utf16leToCp932(std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
        // Each mismatch is counted, but only the first 20 are printed, so a broad failure stays
        // readable and still fails the final check.
        if (ours != expected && ++differences <= 20)
            ADD_FAILURE() << "U+" << std::hex << unit << ": ours " << std::hex
                          << (ours.size() ? static_cast<unsigned char>(ours[0]) : 0) << " "
                          << (ours.size() > 1 ? static_cast<unsigned char>(ours[1]) : 0) << ", system's "
                          << static_cast<unsigned>(static_cast<unsigned char>(expected[0])) << " "
                          << (expected.size() > 1 ? static_cast<unsigned char>(expected[1]) : 0);
    }
    EXPECT_EQ(differences, 0);
}
