#include "support/std_file_store.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "core/read_to_end.h"
#include "core/file_replace.h"

#ifdef _WIN32
#include <io.h>  // _commit: the C runtime's flush to disk
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// No write permission bit at all stands for the Windows read-only mark. Checking the bits
// rather than asking the system keeps a read-only file read-only for root as well.
bool markedReadOnly(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return false;
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & anyWrite) == fs::perms::none;
}

bool syncToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// A name beside the target that no file has yet (core/file_replace.h).
fs::path freshTempPath(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::size_t nameLength = target.filename().string().size();
    std::error_code ec;
    fs::path temp;
    do {
        temp = target.parent_path() / tempNameBeside(nameLength, counter++);
    } while (fs::exists(temp, ec));
    return temp;
}

// Unlike a stream iterator, fread tells a read error from the end of the file.
ChunkReader chunksOf(std::FILE* file) {
    return [file](char* buffer, std::size_t size) -> std::optional<std::size_t> {
        const std::size_t count = std::fread(buffer, 1, size, file);
        if (std::ferror(file)) return std::nullopt;
        return count;
    };
}

bool writeFromStart(std::FILE* file, const std::string& bytes) {
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || !syncToDisk(file)) return false;
#ifdef _WIN32
    return _chsize(_fileno(file), static_cast<long>(bytes.size())) == 0;
#else
    return ftruncate(fileno(file), static_cast<off_t>(bytes.size())) == 0 && syncToDisk(file);
#endif
}

// For a folder in which only the target may be written: the old content stays in memory until
// the new one is on the disk, and goes back should any step fail.
bool rewriteInPlace(const fs::path& target, const std::string& bytes) {
    std::FILE* file = std::fopen(target.string().c_str(), "r+b");
    if (!file) return false;
    const std::optional<std::string> old = readToEnd(chunksOf(file), SIZE_MAX);
    const bool written = old && writeFromStart(file, bytes);
    if (old && !written) writeFromStart(file, *old);
    return std::fclose(file) == 0 && written;
}

}  // namespace

FileKind StdFileStore::fileKind(const std::string& path) {
    if (path.empty()) return FileKind::none;
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(path), ec);
    // Only a missing file or folder on the path is no file; any other error tells nothing.
    if (status.type() == fs::file_type::not_found) return FileKind::none;
    if (ec) return FileKind::unknown;
    return fs::is_regular_file(status) ? FileKind::regular : FileKind::none;
}

namespace {

// The file's bytes as `read` takes them from its chunks; nothing when it cannot be opened.
std::optional<std::string> readWith(const std::string& path,
                                    const std::function<std::optional<std::string>(const ChunkReader&)>& read) {
    // A folder opens as a stream on some systems; it is no file to read.
    std::error_code ec;
    if (path.empty() || fs::is_directory(fs::path(path), ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::optional<std::string> bytes = read(chunksOf(file));
    std::fclose(file);
    return bytes;
}

}  // namespace

std::optional<std::string> StdFileStore::readUpTo(const std::string& path, std::size_t maxBytes) {
    return readWith(path, [maxBytes](const ChunkReader& chunks) { return readToEnd(chunks, maxBytes); });
}

std::optional<std::string> StdFileStore::readStart(const std::string& path, std::size_t maxBytes) {
    return readWith(path, [maxBytes](const ChunkReader& chunks) { return ::readStart(chunks, maxBytes); });
}

bool StdFileStore::writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

namespace {

// The steps of replaceThroughTemp on the standard library.
class StdReplaceSteps {
public:
    StdReplaceSteps(const fs::path& target, const std::string& bytes) : target_(target), bytes_(bytes) {}
    ~StdReplaceSteps() {
        if (file_) std::fclose(file_);
    }
    StdReplaceSteps(const StdReplaceSteps&) = delete;
    StdReplaceSteps& operator=(const StdReplaceSteps&) = delete;

    bool makeTemp() {
#ifndef _WIN32
        // Windows ignores the read-only mark of a folder (Explorer uses it for customised ones);
        // here it means no file can be made beside the target.
        fs::path folder = target_.parent_path();
        if (folder.empty()) folder = ".";
        if (markedReadOnly(folder)) return false;
#endif
        temp_ = freshTempPath(target_);
        file_ = std::fopen(temp_.string().c_str(), "wb");
        return file_ != nullptr;
    }
    bool writeTemp() {
        const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file_) == bytes_.size() && syncToDisk(file_);
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed && written;
    }
    void discardTemp() {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
    bool rewriteInPlace() { return ::rewriteInPlace(target_, bytes_); }
    bool takePlace() {
        std::error_code ec;
        fs::rename(temp_, target_, ec);
        if (!ec) return true;
        discardTemp();
        return false;
    }

private:
    const fs::path& target_;
    const std::string& bytes_;
    fs::path temp_;
    std::FILE* file_ = nullptr;
};

}  // namespace

bool StdFileStore::replaceFile(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    if (markedReadOnly(target)) return false;
    std::error_code ec;
    const bool exists = fs::is_regular_file(target, ec);
    StdReplaceSteps steps(target, bytes);
    return replaceThroughTemp(steps, exists);
}
