#pragma once
// Small conveniences over the standard controls: their creation, texts in code page 932, check
// marks, chosen list entries and sizes measured in a control's own font.
#include <windows.h>

#include <optional>
#include <string>

#include "core/types.h"

// A visible child control of `parent` at `place` (in the parent's client coordinates), made with
// the parent's module and shown in `font`; none when the system refuses it.
HWND createControl(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id,
                   const Rect& place, HFONT font, DWORD exStyle = 0);
// The extent of `text` in the control's font.
Size textExtent(HWND control, const std::wstring& text);
std::wstring windowTextWide(HWND window);
// Code page 932 bytes of a box's text, or nothing when a character has no place in that code page.
std::optional<std::string> exactText(HWND window);
void setText(HWND window, const std::string& text);
bool isChecked(HWND button);
void setChecked(HWND button, bool checked);
// The chosen entry of a list box (LB_GETCURSEL) or drop-down list (CB_GETCURSEL); none for no choice.
std::optional<int> chosenIndex(HWND list, UINT getMessage);
void choose(HWND list, UINT setMessage, std::optional<int> index);
// A check box or radio button as wide as its text needs, in units of 96 DPI pixels (its font
// being the one for 96 DPI).
int buttonWidthFor(HWND button);
// The right edge of a control in its parent's coordinates.
int rightOf(HWND control, HWND parent);
void fitWidth(HWND control, int width);
