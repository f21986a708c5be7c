#pragma once
// Where the drawing open in Jw_cad lies: its file name from the main window's title
// ("<file name> - jw_win") and its folder from Jw_cad's registry settings.
#include <optional>
#include <string>
#include <string_view>

// Jw_cad keeps the folder it last used for drawings here, under HKEY_CURRENT_USER.
inline constexpr const char* kJwDrawingFolderKey = "Software\\Jw_cad\\jw_win\\Folder";
inline constexpr const char* kJwDrawingFolderValue = "File";

// The drawing's file name, with ".jww" added when the title shows none (Explorer may hide it);
// empty for a drawing never saved ("無題") or a name that is no plain file name; nothing when
// the title is not that of Jw_cad's main window (one of its dialogs, say).
std::optional<std::string> drawingNameFromTitle(std::string_view title);

// The folder and the file name joined by one backslash.
std::string drawingPath(const std::string& folder, const std::string& fileName);
