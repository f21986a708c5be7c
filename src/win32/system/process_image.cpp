/*
 * Opens a process for querying and reads its image path, first into the fixed buffer, then into a
 * heap string if that was too small.
 */
#include "win32/system/process_image.h"

#include <iterator>

KernelHandle openProcessForQuery(std::uint32_t processId) {
    return KernelHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
}

ProcessImagePath::ProcessImagePath(HANDLE process) {
    DWORD length = static_cast<DWORD>(std::size(usual_));
    if (QueryFullProcessImageNameW(process, 0, usual_, &length)) {
        length_ = length;
        return;
    }
    // Any other failure leaves `length_` at 0, so text() is empty.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
    longest_.assign(32768, L'\0');
    length = static_cast<DWORD>(longest_.size());
    if (!QueryFullProcessImageNameW(process, 0, longest_.data(), &length)) return;
    text_ = longest_.data();
    length_ = length;
}
