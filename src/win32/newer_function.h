#pragma once
// The one way this program calls what Windows 7 SP1 lacks, or a DLL it need not load at start:
// the function is looked up at run time, and its caller falls back on older means where it is
// missing. The import check in the tests fails when such a call is imported again.
#include <windows.h>

// A system function, or null where this Windows lacks it. Only System32 is searched: a DLL
// missing from an older Windows must not be taken from the program's or the current folder.
template <typename Function>
Function* newerFunction(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}
