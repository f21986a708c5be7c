#pragma once
// The main window's class and the tray menu's command ids. Another program (a test driver)
// finds the window by its class and sends WM_COMMAND with these ids.
#include <windows.h>

inline constexpr wchar_t kMainWindowClass[] = L"TfmMain";

namespace MenuId {
inline constexpr UINT pmOption = 101;
inline constexpr UINT pmLayerMap = 102;
inline constexpr UINT pmLay1 = 111;  // pmLay1 + n - 1 is layer-name file n, for n = 1 to 5
inline constexpr UINT pmPlugin1 = 121;  // the five disabled plug-in entries
inline constexpr UINT pmPluginOption = 131;
inline constexpr UINT pmHelp = 141;
inline constexpr UINT pmDebugLog = 142;
inline constexpr UINT pmStartWithWindows = 147;
inline constexpr UINT pmJwReport = 148;
inline constexpr UINT pmWebPage = 151;
inline constexpr UINT pmVerInfo = 152;
inline constexpr UINT pmEnd = 153;
}  // namespace MenuId
