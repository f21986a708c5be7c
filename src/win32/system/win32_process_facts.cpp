#include "win32/system/win32_process_facts.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win32/handles.h"

namespace {

KernelHandle openForQuery(std::uint32_t processId) {
    // Limited query rights are granted for elevated processes too.
    return KernelHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
}

template <typename Function>
Function* lookUp(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryW(library);
    FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

// Windows 10 1607: the awareness a window was made with.
using WindowContextFunction = DPI_AWARENESS_CONTEXT WINAPI(HWND);
using ContextsEqualFunction = BOOL WINAPI(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
// Windows 8.1: the process's awareness.
using ProcessAwarenessFunction = HRESULT WINAPI(HANDLE, int*);

DpiAwareness windowAwareness(HWND window) {
    static auto* const context = lookUp<WindowContextFunction>(L"user32.dll", "GetWindowDpiAwarenessContext");
    static auto* const equal = lookUp<ContextsEqualFunction>(L"user32.dll", "AreDpiAwarenessContextsEqual");
    if (!context || !equal || !IsWindow(window)) return DpiAwareness::unknown;
    const DPI_AWARENESS_CONTEXT of = context(window);
    if (!of) return DpiAwareness::unknown;
    const std::pair<DPI_AWARENESS_CONTEXT, DpiAwareness> known[] = {
        {DPI_AWARENESS_CONTEXT_UNAWARE, DpiAwareness::unaware},
        // Scaled by GDI, but unaware all the same: its windows are stretched as bitmaps.
        {DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, DpiAwareness::unaware},
        {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, DpiAwareness::system},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, DpiAwareness::perMonitor},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, DpiAwareness::perMonitorV2},
    };
    for (const auto& [value, awareness] : known)
        if (equal(of, value)) return awareness;
    return DpiAwareness::unknown;
}

DpiAwareness processAwareness(std::uint32_t processId) {
    static auto* const query = lookUp<ProcessAwarenessFunction>(L"shcore.dll", "GetProcessDpiAwareness");
    if (!query) return DpiAwareness::unknown;
    const KernelHandle process = openForQuery(processId);
    int value = -1;
    if (!process || FAILED(query(process.get(), &value))) return DpiAwareness::unknown;
    switch (value) {
    case 0: return DpiAwareness::unaware;  // PROCESS_DPI_UNAWARE
    case 1: return DpiAwareness::system;   // PROCESS_SYSTEM_DPI_AWARE
    case 2: return DpiAwareness::perMonitor;
    default: return DpiAwareness::unknown;
    }
}

std::wstring imagePath(HANDLE process) {
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &length)) return {};
    path.resize(length);
    return path;
}

}  // namespace

std::optional<std::array<unsigned, 4>> Win32ProcessFacts::fileVersion(std::uint32_t processId) {
    const KernelHandle process = openForQuery(processId);
    if (!process) return std::nullopt;
    const std::wstring path = imagePath(process.get());
    if (path.empty()) return std::nullopt;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return std::nullopt;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) || length < sizeof(*info) ||
        info->dwSignature != 0xFEEF04BD)
        return std::nullopt;
    return std::array<unsigned, 4>{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                                   HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

std::optional<int> Win32ProcessFacts::bits(std::uint32_t processId) {
    const KernelHandle process = openForQuery(processId);
    BOOL emulated = FALSE;
    if (!process || !IsWow64Process(process.get(), &emulated)) return std::nullopt;
    if (emulated) return 32;
    // Not emulated: the system's own width, which a 32-bit zapito learns from its own emulation.
    if constexpr (sizeof(void*) == 8) {
        return 64;
    } else {
        BOOL selfEmulated = FALSE;
        if (!IsWow64Process(GetCurrentProcess(), &selfEmulated)) return std::nullopt;
        return selfEmulated ? 64 : 32;
    }
}

DpiAwareness Win32ProcessFacts::dpiAwareness(std::uint32_t processId, WindowHandle window) {
    const DpiAwareness ofWindow = windowAwareness(reinterpret_cast<HWND>(window));
    return ofWindow != DpiAwareness::unknown ? ofWindow : processAwareness(processId);
}
