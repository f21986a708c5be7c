#pragma once
// Text put on the clipboard as the user's other programs paste it.
#include <windows.h>

#include <string>

// Replaces the clipboard's content with the text (CF_UNICODETEXT), owned by `owner`. The text is
// made ready before the clipboard is opened, so a text that cannot be had leaves the clipboard as
// it was. False when the memory cannot be had, the clipboard cannot be opened (another program
// may hold it for a moment: tried a few times) or it takes no data.
bool putOnClipboard(HWND owner, const std::wstring& text);
