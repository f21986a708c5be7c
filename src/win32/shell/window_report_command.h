#pragma once
// The tray menu's "copy Jw_cad's window information": the window report on the clipboard as
// plain text, and what the balloon then says.
#include <windows.h>

#include <string>
#include <vector>

#include "tracking/cursor_watch.h"
#include "tracking/window_report.h"

struct ReportCopy {
    bool copied = false;
    std::wstring balloon;  // what the notification-area balloon says
};

// The cells whose pushed state the report gives (windowReportQuestions), on the Jw_cad last
// seen in front, else the first one running.
std::vector<std::vector<WindowHandle>> jwWindowReportQuestions();
// Builds the report on that Jw_cad with Jw_cad's `answers`, ending with the cursor's `source`,
// and puts it on the clipboard, owned by `owner`.
ReportCopy copyJwWindowReport(HWND owner, CursorSource source, const CellAnswers& answers);

// The report's code page 932 lines as clipboard text: UTF-16 with CR LF line ends.
std::wstring clipboardText(const std::string& report);
