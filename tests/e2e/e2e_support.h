#pragma once
// Drives the real programs from outside, as a user and the window system see them: processes
// started in a private folder, their windows found by class and process id, the cursor moved
// with SetCursorPos, and waits that poll against a deadline.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// A program started with its own folder as the current folder; ended on destruction if still running.
class Process {
public:
    Process(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    bool waitForExit(DWORD timeoutMs);
    bool running() const;
    DWORD exitCode() const;

private:
    PROCESS_INFORMATION info_{};
};

// A fresh folder holding copies of zapito.exe and Jw_win.exe, so that the files one test's
// programs write (setting.ini, DebugLog.txt) never reach another test. Removed on destruction.
class TestFolder {
public:
    // The folder's name starts with `namePrefix`; "José Tools " makes one code page 932 cannot write.
    explicit TestFolder(const std::wstring& namePrefix = L"zapito-e2e-");
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Ends in a backslash.
    const std::wstring& path() const { return path_; }
    std::wstring zapitoExe() const { return path_ + L"zapito.exe"; }
    std::wstring standInExe() const { return path_ + L"Jw_win.exe"; }
    void writeFile(const std::wstring& name, const std::string& bytes) const;
    std::optional<std::string> readFile(const std::wstring& name) const;

private:
    std::wstring path_;
};

// Polls `done` every few milliseconds, handling this thread's window messages meanwhile, until it
// holds or `timeoutMs` has passed; true when it held.
bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Handles this thread's window messages for the given time.
void pumpFor(DWORD ms);

// The first top-level window of the process with the class, or nullptr.
HWND topLevelWindow(DWORD processId, const wchar_t* className);
// The first descendant with the class and caption, or nullptr.
HWND findDescendant(HWND root, const wchar_t* className, const wchar_t* caption);
std::wstring windowText(HWND window);

// What the window system says of zapito's popup window.
struct PopupView {
    bool visible = false;
    bool topmost = false;
    bool layered = false;
    RECT rect{};
    std::optional<BYTE> alpha;  // the layered window's alpha, when one is set
};
std::optional<PopupView> viewPopup(DWORD zapitoProcessId);
// Visible and at least partly on the screen (the popup waits below the screen's bottom edge at start).
bool showsOnScreen(const PopupView& view);

// The colour the screen shows at a point, as a user would see it.
COLORREF screenPixel(int x, int y);

// The extent of a text in a font of the face and point size, as the popup measures it.
SIZE textExtent(const std::wstring& text, const std::wstring& face, int points);

// Presses and releases the left mouse button at a screen point.
void clickAt(POINT screenPoint);
