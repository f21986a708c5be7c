#pragma once
// The name of the mutex that keeps a second copy of the program out: this program's alone, so
// that no other program's mutex can stop it, and in the session's namespace, so that each user
// signed in to the same machine runs a copy of their own.
inline constexpr wchar_t kInstanceMutexName[] = L"Local\\zapito-9590966d-cc41-484d-b4e6-af3693f87491";
