#pragma once
// Small interfaces over the platform services the core needs. The Win32 layer implements
// them for the program; tests install fakes. All texts are code page 932 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

struct UtcTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual UtcTime nowUtc() = 0;
};

// The millisecond clock that wraps every 2^32 ms (timeGetTime).
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t nowMs() = 0;
};

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleepMs(std::uint32_t ms) = 0;
};

// Lets a thread that has nothing to do sleep without a timeout until another thread has news
// for it. A notify that comes before the wait is kept: the wait then returns at once.
class WakeSignal {
public:
    virtual ~WakeSignal() = default;
    virtual void notify() = 0;
    virtual void wait() = 0;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A plain message box with an OK button, captioned with the application title.
    virtual void showMessage(const std::string& text) = 0;
    // A question box with an empty title, the question icon, Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // The application's standard display of an error that escaped an event.
    virtual void showError(const std::string& text) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document with its associated program (no verb, shown normally).
    virtual void openDocument(const std::string& path) = 0;
    // Opens an address with the verb "open" (the default browser).
    virtual void openAddress(const std::string& address) = 0;
    // Starts a program with one parameter string, passed as given.
    virtual void startProgram(const std::string& program, const std::string& parameters) = 0;
    // Opens a folder with its default action in a normal window; the shell's result code
    // (above 32 for success, 2 when the folder is not found).
    virtual int openFolder(const std::string& path) = 0;
};

// One entry of a file-open dialog's type list: what the user reads, and the patterns it
// stands for, separated by ';' ("*.jwf;*.jww").
struct FileFilter {
    std::string label;
    std::string patterns;
    bool operator==(const FileFilter&) const = default;
};

// The modal pickers of the options dialog, owned by the window the user works in.
class PickerDialogs {
public:
    virtual ~PickerDialogs() = default;
    // The platform's file-open dialog offering `filters`, the first one chosen; the chosen
    // file's full path, or nothing when the user cancels.
    virtual std::optional<std::string> pickFile(const std::vector<FileFilter>& filters) = 0;
    // The colour picker starting on `start`; the chosen colour, or nothing when cancelled.
    virtual std::optional<Colour> pickColour(Colour start) = 0;
};

// One display: its whole area and the part left by task bars, in screen pixels (physical pixels
// for a program aware of each monitor's DPI), and the DPI its windows are drawn at.
struct Monitor {
    Rect bounds;
    Rect workArea;
    int dpi = 96;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The displays as they are now: asked again whenever it matters, so changes are followed.
class Displays {
public:
    virtual ~Displays() = default;
    // Every monitor of the desktop, the primary one first; empty when the system gives none.
    virtual std::vector<Monitor> monitors() = 0;
};

class FontCatalog {
public:
    virtual ~FontCatalog() = default;
    // The names of the installed font families, in no particular order.
    virtual std::vector<std::string> installedFamilies() = 0;
};

// What is at a path, as far as the system can tell now.
enum class FileKind {
    regular,  // an existing regular file
    none,     // no file: the path or a folder on it does not exist, or it names a folder
    unknown,  // the system cannot look: a share gone for a moment, no right to the folder
};

class FileStore {
public:
    virtual ~FileStore() = default;
    virtual FileKind fileKind(const std::string& path) = 0;
    // True only for an existing regular file; a folder of that name does not count.
    bool isRegularFile(const std::string& path) { return fileKind(path) == FileKind::regular; }
    // The whole file, or nothing when it cannot be opened or read to its end. Opened so that
    // other programs may keep it open, for writing too, and may rename or delete it meanwhile.
    std::optional<std::string> readFile(const std::string& path) { return readUpTo(path, SIZE_MAX); }
    // As readFile; a file of more than maxBytes reads as nothing.
    virtual std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) = 0;
    // The file's first maxBytes bytes, or the whole of a shorter one; opened as readFile opens it.
    virtual std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) = 0;
    // Creates or truncates the file and writes the bytes; false when it cannot be opened.
    virtual bool writeFile(const std::string& path, const std::string& bytes) = 0;
    // Leaves either the old file or the complete new one, never a half-written file:
    // the bytes go to a temporary file in the same folder with a short name ("~1A2.tmp", no
    // longer than the target's own name unless that has under 4 characters), which then
    // replaces the target. False on any failure, with the old file untouched and no
    // temporary file left. Where no file can be made beside an existing target (a folder in
    // which only the target may be written), the target is rewritten in place with its old
    // content kept in memory and written back should any step fail; only a crash or power loss
    // in the middle of that one write can then leave it cut short.
    virtual bool replaceFile(const std::string& path, const std::string& bytes) = 0;
};

// What settings need of folders beyond their files.
class Folders {
public:
    virtual ~Folders() = default;
    // Whether a new file can be made in `folder` (ending in its separator) now: tried with a
    // file that is gone again at once. False for a read-only medium or share, or a folder such
    // as Program Files that the user may only read.
    virtual bool canCreateFileIn(const std::string& folder) = 0;
    // Makes `folder` and any missing folder above it; true when it is there afterwards.
    virtual bool makeFolder(const std::string& folder) = 0;
};

// When a file was last written, and its size: two readings differ when it was rewritten.
struct FileStamp {
    std::uint64_t writeTime = 0;
    std::uint64_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Looked at to keep the layer names in step with Jw_cad: its registry settings and its files.
class SystemLookups {
public:
    virtual ~SystemLookups() = default;
    // A text value under HKEY_CURRENT_USER; nothing when the key or the value is missing or no text.
    // A text that code page 932 cannot write exactly is taken as a path: its short form where that
    // is exact, otherwise nothing.
    virtual std::optional<std::string> userRegistryText(const std::string& subKey, const std::string& valueName) = 0;
    // Nothing when no regular file is at the path.
    virtual std::optional<FileStamp> fileStamp(const std::string& path) = 0;
};
