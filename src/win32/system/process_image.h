#pragma once
// Another process, opened to be asked about, and the path of its executable file.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "win32/handles.h"

// The process opened with limited query rights: enough for its image name, bits and DPI awareness,
// and granted for elevated and 32-bit processes too, where reading another process's module list
// is not. Null when the process is gone or refuses.
KernelHandle openProcessForQuery(std::uint32_t processId);

// The full path of a process's executable. Asked on every poll: a buffer inside fits every usual
// path; only a longer one takes the longest path Windows knows from the heap.
class ProcessImagePath {
public:
    // `process` opened for query.
    explicit ProcessImagePath(HANDLE process);
    ProcessImagePath(const ProcessImagePath&) = delete;
    ProcessImagePath& operator=(const ProcessImagePath&) = delete;
    // Empty when Windows does not tell it.
    std::wstring_view text() const { return {text_, length_}; }

private:
    wchar_t usual_[1024];
    std::wstring longest_;
    const wchar_t* text_ = usual_;
    DWORD length_ = 0;
};
