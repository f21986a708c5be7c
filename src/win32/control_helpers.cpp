/*
 * Wraps common Win32 calls on controls, turning code page 932 bytes into wide text on the way in
 * and back on the way out. Measuring and resizing are separate steps: a caller can get a width
 * from buttonWidthFor and apply it with fitWidth.
 */
#include "win32/control_helpers.h"

#include "win32/dpi_scaling.h"
#include "win32/handles.h"
#include "win32/system/cp932.h"

HWND createControl(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id,
                   const Rect& place, HFONT font, DWORD exStyle) {
    // For a child window the menu parameter carries the control's ID. Widening through INT_PTR
    // gives it the size of a handle.
    HWND control = CreateWindowExW(exStyle, windowClass, cp932ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                   place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

Size textExtent(HWND control, const std::wstring& text) {
    WindowDc dc(control);
    // A new device context has the system's default font selected, so the control's own font must
    // go in before measuring.
    Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return {extent.cx, extent.cy};
}

std::wstring windowTextWide(HWND window) {
    // One more character for the terminating null. The reported length can exceed the real one, so
    // the text is then cut to the count actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::optional<std::string> exactText(HWND window) { return wideToCp932Exact(windowTextWide(window)); }

void setText(HWND window, const std::string& text) { SetWindowTextW(window, cp932ToWide(text).c_str()); }

bool isChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void setChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<int> chosenIndex(HWND list, UINT getMessage) {
    const LRESULT index = SendMessageW(list, getMessage, 0, 0);
    // Both list kinds report "no choice" as -1.
    if (index < 0) return std::nullopt;
    return static_cast<int>(index);
}

void choose(HWND list, UINT setMessage, std::optional<int> index) {
    // An index of -1 clears the selection.
    SendMessageW(list, setMessage, static_cast<WPARAM>(index.value_or(-1)), 0);
}

int buttonWidthFor(HWND button) {
    // Laid out in units of 96 DPI pixels, as the dialogs are; they scale afterwards.
    return textExtent(button, windowTextWide(button)).width + metricForDpi(SM_CXMENUCHECK, 96) + 8;
}

int rightOf(HWND control, HWND parent) {
    RECT rect;
    GetWindowRect(control, &rect);
    // Converts both corners from screen to parent coordinates as one rectangle.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect.right;
}

void fitWidth(HWND control, int width) {
    RECT rect;
    GetWindowRect(control, &rect);
    SetWindowPos(control, nullptr, 0, 0, width, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
