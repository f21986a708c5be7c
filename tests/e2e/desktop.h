#pragma once
// Finding and watching windows of other programs as the window system shows them, and moving
// the cursor: what the end-to-end tests and the benchmark probe both need. No test framework here.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "support/clipboard_text.h"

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
    std::wstring title;         // the text it shows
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
