#pragma once
// The title logo the main window shows for its first two seconds.
#include <windows.h>

// The window that shows the logo is this big; the picture itself is 425 x 109 at its top-left corner.
inline constexpr int kTitleLogoWidth = 433;
inline constexpr int kTitleLogoHeight = 113;

void drawTitleLogo(HDC dc);
