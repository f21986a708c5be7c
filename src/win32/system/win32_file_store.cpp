#include "win32/system/win32_file_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/read_to_end.h"
#include "core/file_replace.h"
#include "win32/handles.h"
#include "win32/system/folder_paths.h"

namespace {

KernelHandle createForWriting(const std::wstring& path, DWORD disposition, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, attributes, nullptr);
    return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool writeAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

ChunkReader chunksOf(HANDLE file) {
    return [file](char* buffer, std::size_t size) -> std::optional<std::size_t> {
        DWORD read = 0;
        if (!ReadFile(file, buffer, static_cast<DWORD>(size), &read, nullptr)) return std::nullopt;
        return read;
    };
}

std::optional<std::string> readAll(HANDLE file, std::size_t maxBytes) { return readToEnd(chunksOf(file), maxBytes); }

// A new file beside the target, named as core/file_replace.h says.
KernelHandle createTempBeside(const std::wstring& target, DWORD attributes, std::wstring& temp) {
    const std::size_t nameStart = target.find_last_of(L"\\/") + 1;  // 0 when there is no folder
    const std::size_t nameLength = target.size() - nameStart;
    static unsigned counter = GetTickCount();
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string name = tempNameBeside(nameLength, counter++);
        temp = target.substr(0, nameStart) + std::wstring(name.begin(), name.end());
        if (KernelHandle file = createForWriting(temp, CREATE_NEW, attributes)) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return KernelHandle();
}

bool writeFromStart(HANDLE file, const std::string& bytes) {
    const LARGE_INTEGER start{};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && writeAll(file, bytes) && SetEndOfFile(file) &&
           FlushFileBuffers(file);
}

// For a folder in which only the target may be written: the old content stays in memory until
// the new one is on the disk, and goes back should any step fail.
bool rewriteInPlace(const std::wstring& target, const std::string& bytes) {
    HANDLE opened = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    KernelHandle file(opened);
    const std::optional<std::string> old = readAll(file.get(), SIZE_MAX);
    if (!old) return false;
    if (writeFromStart(file.get(), bytes)) return true;
    writeFromStart(file.get(), *old);
    return false;
}

// The steps of replaceThroughTemp on Windows.
class Win32ReplaceSteps {
public:
    // `attributes`: the target's, when it `exists`.
    Win32ReplaceSteps(const std::wstring& target, const std::string& bytes, bool exists, DWORD attributes)
        : target_(target), bytes_(bytes), exists_(exists), attributes_(exists ? attributes : 0) {}

    bool makeTemp() {
        // The new file carries the marks the user set on the old one: not every ReplaceFileW keeps
        // them (Wine's does not).
        const DWORD kept =
            attributes_ & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        file_ = createTempBeside(target_, kept ? kept : FILE_ATTRIBUTE_NORMAL, temp_);
        return static_cast<bool>(file_);
    }
    bool writeTemp() {
        const bool written = writeAll(file_.get(), bytes_) && FlushFileBuffers(file_.get());
        file_.reset();
        return written;
    }
    void discardTemp() { DeleteFileW(temp_.c_str()); }
    bool rewriteInPlace() { return ::rewriteInPlace(target_, bytes_); }
    bool takePlace() {
        if (!exists_) {
            if (MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return true;
            discardTemp();
            return false;
        }
        // ReplaceFileW keeps the old file's security settings and attributes.
        if (ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        // Failing half-way, it may already have moved the old file away: then the complete new
        // one takes its place, and should even that fail, it stays under its temporary name
        // rather than leaving no settings at all.
        if (GetFileAttributesW(target_.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
            return MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
        discardTemp();
        return false;
    }

private:
    const std::wstring& target_;
    const std::string& bytes_;
    bool exists_;
    DWORD attributes_;
    std::wstring temp_;
    KernelHandle file_;
};

}  // namespace

FileKind Win32FileStore::fileKind(const std::string& path) {
    if (path.empty()) return FileKind::none;
    const DWORD attributes = GetFileAttributesW(pathToWide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::none : FileKind::regular;
    // A share that drops for a moment or a folder without the right to look in says nothing
    // about the file.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::none : FileKind::unknown;
}

namespace {

KernelHandle openForReading(const std::string& path) {
    // Full sharing, as Explorer and editors open files: a program that keeps the file open,
    // even for writing, or renames it meanwhile does not make it unreadable.
    HANDLE opened = CreateFileW(pathToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    return KernelHandle(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
}

}  // namespace

std::optional<std::string> Win32FileStore::readUpTo(const std::string& path, std::size_t maxBytes) {
    KernelHandle file = openForReading(path);
    if (!file) return std::nullopt;
    return readAll(file.get(), maxBytes);
}

std::optional<std::string> Win32FileStore::readStart(const std::string& path, std::size_t maxBytes) {
    KernelHandle file = openForReading(path);
    if (!file) return std::nullopt;
    return ::readStart(chunksOf(file.get()), maxBytes);
}

bool Win32FileStore::writeFile(const std::string& path, const std::string& bytes) {
    KernelHandle file = createForWriting(pathToWide(path), CREATE_ALWAYS);
    return file && writeAll(file.get(), bytes);
}

bool Win32FileStore::replaceFile(const std::string& path, const std::string& bytes) {
    const std::wstring target = pathToWide(path);
    // A read-only file is one the user protected; the move below would replace it on some systems.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;

    Win32ReplaceSteps steps(target, bytes, exists, attributes);
    return replaceThroughTemp(steps, exists);
}
