// The yardstick for zapito's idle cost: the least a layer-name popup must do to notice Jw_cad.
// Every 250 ms it takes the foreground window, its process's executable path and the cursor
// position, and nothing more. Runs until it is ended from outside.
#include <windows.h>

#include <iterator>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Kept where the compiler cannot drop the queries as unused.
    volatile DWORD sink = 0;
    for (;;) {
        Sleep(250);
        HWND front = GetForegroundWindow();
        DWORD processId = 0;
        GetWindowThreadProcessId(front, &processId);
        if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)) {
            wchar_t path[1024];
            DWORD length = static_cast<DWORD>(std::size(path));
            if (QueryFullProcessImageNameW(process, 0, path, &length)) sink = sink + length;
            CloseHandle(process);
        }
        POINT cursor{};
        GetCursorPos(&cursor);
        sink = sink + static_cast<DWORD>(cursor.x);
    }
}
