/*
 * Makes the Jw_cad window report in two steps: first the questions to put to its windows, then,
 * with the answers collected by the caller, the text, which goes to the clipboard. Either outcome
 * comes back as a flag with a message for the user.
 */
#include "win32/shell/window_report_command.h"

#include "core/services.h"
#include "tracking/detection.h"
#include "tracking/window_report.h"
#include "win32/system/clipboard.h"
#include "win32/system/cp932.h"
#include "win32/system/win32_process_facts.h"

std::wstring clipboardText(const std::string& report) {
    const std::wstring wide = cp932ToWide(report);
    std::wstring text;
    text.reserve(wide.size() + wide.size() / 16);
    for (const wchar_t c : wide) {
        // Clipboard text ends its lines with CR LF, so "a\nb" becomes "a\r\nb". The reserve above
        // allows for one line break in 16 characters; more only cost a reallocation.
        if (c == L'\n') text += L'\r';
        text += c;
    }
    return text;
}

std::vector<std::vector<WindowHandle>> jwWindowReportQuestions() {
    return windowReportQuestions(*services().windows, lastJwSighting(), jwExecutableName());
}

ReportCopy copyJwWindowReport(HWND owner, CursorSource source, const CellAnswers& answers) {
    Win32ProcessFacts facts;
    const std::string report = buildWindowReport(*services().windows, services().displays, facts, lastJwSighting(),
                                                 jwExecutableName(), answers) +
                               trackingReportLine(source);
    if (putOnClipboard(owner, clipboardText(report))) return {true, L"Jw_cad の画面情報をコピーしました"};
    return {false, L"クリップボードが使えないため、Jw_cad の画面情報をコピーできませんでした。"
                   L"しばらくしてからもう一度お試しください。"};
}
