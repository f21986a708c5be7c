#pragma once
// Texts the application shell shows in more than one place (code page 932 in the program).

// Caption of the plain message boxes and of the application's error box.
inline constexpr char kApplicationTitle[] = "Jw_cad レイヤネームポップアップソフト　ざぴとEXE";
