#include "core/std_file_store.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/read_to_end.h"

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

// A name beside the target that no file has yet.
fs::path freshTempPath(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fs::path temp;
    do {
        temp = target;
        temp += ".";
        temp += std::to_string(counter++);
        temp += ".tmp";
    } while (fs::exists(temp, ec));
    return temp;
}

bool writeAndSync(const fs::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && syncToDisk(file);
    return std::fclose(file) == 0 && written;
}

}  // namespace

bool StdFileStore::isRegularFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

std::optional<std::string> StdFileStore::readUpTo(const std::string& path, std::size_t maxBytes) {
    // A folder opens as a stream on some systems; it is no file to read.
    std::error_code ec;
    if (path.empty() || fs::is_directory(fs::path(path), ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // Unlike a stream iterator, fread tells a read error from the end of the file.
    std::optional<std::string> bytes = readToEnd(
        [file](char* buffer, std::size_t size) -> std::optional<std::size_t> {
            const std::size_t count = std::fread(buffer, 1, size, file);
            if (std::ferror(file)) return std::nullopt;
            return count;
        },
        maxBytes);
    std::fclose(file);
    return bytes;
}

bool StdFileStore::writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool StdFileStore::replaceFile(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    if (markedReadOnly(target)) return false;
#ifndef _WIN32
    // Windows ignores the read-only mark of a folder (Explorer uses it for customised ones).
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (markedReadOnly(folder)) return false;
#endif
    const fs::path temp = freshTempPath(target);
    std::error_code ec;
    if (!writeAndSync(temp, bytes)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
