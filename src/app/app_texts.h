#pragma once
// Texts the application shell shows in more than one place (code page 932 in the program).

// Caption of the plain message boxes and of the application's error box.
inline constexpr char kApplicationTitle[] = "Jw_cad レイヤネームポップアップソフト　ざぴとEXE";
// Asked when the settings cannot be saved at exit; Yes ends the program all the same.
inline constexpr char kSaveFailedQuestion[] = "設定を保存できませんでした。保存せずに終了しますか？";
