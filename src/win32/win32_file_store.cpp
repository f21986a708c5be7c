#include "win32/win32_file_store.h"

#include <windows.h>

#include "core/read_to_end.h"
#include "win32/folder_paths.h"
#include "win32/handles.h"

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

}  // namespace

bool Win32FileStore::isRegularFile(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(pathToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> Win32FileStore::readUpTo(const std::string& path, std::size_t maxBytes) {
    // Full sharing, as Explorer and editors open files: a program that keeps the file open,
    // even for writing, or renames it meanwhile does not make it unreadable.
    HANDLE opened = CreateFileW(pathToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    KernelHandle file(opened);
    return readToEnd(
        [&file](char* buffer, std::size_t size) -> std::optional<std::size_t> {
            DWORD read = 0;
            if (!ReadFile(file.get(), buffer, static_cast<DWORD>(size), &read, nullptr)) return std::nullopt;
            return read;
        },
        maxBytes);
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

    static unsigned counter = 0;
    const std::wstring temp =
        target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L".tmp";
    {
        // The new file carries the marks the user set on the old one: not every ReplaceFileW keeps
        // them (Wine's does not).
        const DWORD kept =
            exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                   : 0;
        KernelHandle file = createForWriting(temp, CREATE_NEW, kept ? kept : FILE_ATTRIBUTE_NORMAL);
        if (!file) return false;
        if (!writeAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            file.reset();
            DeleteFileW(temp.c_str());
            return false;
        }
    }
    if (!exists) {
        if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        DeleteFileW(temp.c_str());
        return false;
    }
    // ReplaceFileW keeps the old file's security settings and attributes.
    if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    // Failing half-way, it may already have moved the old file away: then the complete new one
    // takes its place, and should even that fail, it stays under its temporary name rather than
    // leaving no settings at all.
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
        return MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    DeleteFileW(temp.c_str());
    return false;
}
