#pragma once
// Integer scaling shared by the popup, the options dialog and the DPI code.

// a × b / c rounded to the nearest whole number, halves away from zero, as Windows' MulDiv;
// 0 for c = 0.
int mulDiv(int a, int b, int c);
