#pragma once
// The executable's folder in the core's code page 932 paths, kept exact whatever its name.
// Where code page 932 cannot write the folder's name (C:\Users\José\Tools), its short name
// stands in; on a volume without short names, a stand-in prefix does, which every Win32 call
// that takes a path from the core maps back to the exact wide folder.
#include <string>

enum class ShortNames { use, ignore };

// Makes `folder` (ending in a backslash) the executable's folder known at the Win32 boundary and
// returns its form for the core. `ShortNames::ignore` is for tests of volumes without short names.
std::string adoptExecutableFolder(const std::wstring& folder, ShortNames shortNames = ShortNames::use);

// Core text that may hold paths (a path, or a program's parameters) as Windows takes it: code page
// 932 converted, and every stand-in folder prefix replaced by the exact wide folder.
std::wstring pathToWide(const std::string& text);
