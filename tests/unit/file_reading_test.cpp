// Reading whole files: a read error or an oversized file fails the read instead of giving a
// cut-short file, in the chunk loop the stores share and in the standard-library store.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/read_to_end.h"
#include "support/fake_platform.h"
#include "support/std_file_store.h"

namespace {

// Hands out the chunks in turn; an empty optional is a read error, and after the last chunk
// comes the end of the file.
struct ScriptedChunks {
    // An empty string in the list would return 0 and so look like the end of the file; scripts use
    // an empty list for an empty file.
    std::vector<std::optional<std::string>> chunks;
    std::size_t next = 0;
    // Follows the contract readToEnd expects of a reader: the number of bytes put in the buffer, 0
    // at the end, or no value on an error. The position moves on before the error is reported, so
    // a loop that carried on after an error would receive the next chunk and return "abcd" in the
    // half-way case.
    std::optional<std::size_t> operator()(char* buffer, std::size_t size) {
        if (next == chunks.size()) return 0;
        const std::optional<std::string>& chunk = chunks[next++];
        if (!chunk) return std::nullopt;
        // A scripted chunk must fit the buffer offered, since the copy below writes all of it.
        EXPECT_LE(chunk->size(), size);
        chunk->copy(buffer, chunk->size());
        return chunk->size();
    }
};

}  // namespace

TEST(ReadToEndTest, AnErrorAnywhereOrTooManyBytesFailTheWholeRead) {
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> chunks;
        std::size_t maxBytes;
        std::optional<std::string> result;
    };
    // The limit is inclusive: "ab" and "cd" make 4 bytes and pass a limit of 4, while "ab" and
    // "cde" make 5 and fail. Failure gives no value, which differs from the empty string of an
    // empty file.
    const std::vector<Case> cases = {
        {"chunks joined", {"ab", "cd", "e"}, SIZE_MAX, "abcde"},
        {"an empty file", {}, SIZE_MAX, ""},
        {"an error at once", {std::nullopt}, SIZE_MAX, std::nullopt},
        {"an error half-way", {"ab", std::nullopt, "cd"}, SIZE_MAX, std::nullopt},
        {"exactly the limit", {"ab", "cd"}, 4, "abcd"},
        {"one byte over the limit", {"ab", "cde"}, 4, std::nullopt},
        {"a limit of nothing", {"a"}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedChunks chunks{c.chunks};
        // Passed by reference so that the position advances in this object even if the reader is
        // handed on by value.
        EXPECT_EQ(readToEnd(std::ref(chunks), c.maxBytes), c.result) << c.what;
    }
}

TEST(StdFileStoreTest, ReadsWholeFilesUpToTheLimitOnly) {
    TempFolder folder;
    StdFileStore store;
    const std::string bytes(200000, 'x');
    folder.write("a.bin", bytes);
    EXPECT_EQ(store.readFile(folder.file("a.bin")), bytes);
    // A limit of 200000 equals the file size and passes; 199999 is one byte short and gives no
    // value instead of the first 199999 bytes.
    EXPECT_EQ(store.readUpTo(folder.file("a.bin"), bytes.size()), bytes);
    EXPECT_EQ(store.readUpTo(folder.file("a.bin"), bytes.size() - 1), std::nullopt);
    EXPECT_EQ(store.readFile(folder.file("missing.bin")), std::nullopt);
}

#ifdef __linux__
// Separates a certain absence from a failed lookup. A missing parent, a file used as a folder and
// an empty path all mean that no file is there, and a folder counts as none because it is not a
// file. A link loop stops the lookup itself, so the answer has to stay unknown.
TEST(StdFileStoreTest, OnlyAMissingFileOrFolderIsNoFileAndOtherErrorsAreUnknown) {
    TempFolder folder;
    StdFileStore store;
    folder.write("a.ini", "x");
    std::filesystem::create_directory(folder.file("folder"));
    // A link to itself cannot be looked through: the system cannot say what is there.
    std::filesystem::create_symlink(folder.file("loop"), folder.file("loop"));
    struct Case {
        std::string path;
        FileKind kind;
    };
    const Case cases[] = {
        {folder.file("a.ini"), FileKind::regular},
        {folder.file("missing.ini"), FileKind::none},
        {folder.file("missing/a.ini"), FileKind::none},
        {folder.file("a.ini/b.ini"), FileKind::none},
        {folder.file("folder"), FileKind::none},
        {"", FileKind::none},
        {folder.file("loop"), FileKind::unknown},
        {folder.file("loop/a.ini"), FileKind::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(store.fileKind(c.path), c.kind) << c.path;
}

TEST(StdFileStoreTest, ReplaceFitsBesideATargetWhoseNameIsAsLongAsTheSystemAllows) {
    TempFolder folder;
    StdFileStore store;
    // With ".ini" the name is exactly 255 bytes, the usual limit for one name on Linux. A
    // temporary name made by adding a suffix to it would be refused.
    const std::string name(255 - 4, 's');
    for (const std::string& target : {name + ".ini", std::string("s.i")}) {
        ASSERT_TRUE(store.replaceFile(folder.file(target), "first")) << target;
        // The first call creates the target and the second has to replace an existing one.
        ASSERT_TRUE(store.replaceFile(folder.file(target), "second")) << target;
        EXPECT_EQ(folder.read(target), "second");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no file left beside it";
        // Removed so that the next target is again the one entry counted in the folder.
        std::filesystem::remove(folder.file(target));
    }
}

TEST(StdFileStoreTest, WhereNoFileCanBeMadeBesideItAnExistingTargetIsRewrittenInPlace) {
    TempFolder folder;
    StdFileStore store;
    const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                          std::filesystem::perms::others_write;
    // Longer than its replacement, so an in-place write that did not shorten the file would leave
    // old text behind the new.
    folder.write("setting.ini", "the old content, longer than the new\r\n");
    // Without write permission on the folder no entry can be added or renamed, yet the existing
    // file stays writable. The test needs an account that is bound by these bits.
    std::filesystem::permissions(folder.path(), writable, std::filesystem::perm_options::remove);
    EXPECT_TRUE(store.replaceFile(folder.file("setting.ini"), "new\r\n"));
    EXPECT_FALSE(store.replaceFile(folder.file("missing.ini"), "new\r\n")) << "nothing can be made there";
    // Given back before the temporary folder goes out of scope, because deleting the entries of a
    // folder needs write permission on it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(folder.read("setting.ini"), "new\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(StdFileStoreTest, AReadErrorIsNoEmptyFile) {
    // A regular file whose first read fails (nothing is mapped at address 0).
    StdFileStore store;
    // Must hold first: otherwise the missing value below could come from a refusal to read a
    // special file instead of from the failed read.
    ASSERT_TRUE(store.isRegularFile("/proc/self/mem"));
    EXPECT_EQ(store.readFile("/proc/self/mem"), std::nullopt);
}
#endif
