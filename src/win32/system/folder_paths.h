#pragma once
// The executable's folder in the core's code page 932 paths, kept exact whatever its name.
// Where code page 932 cannot write the folder's name (C:\Users\José\Tools), its short name
// stands in; on a volume without short names, a stand-in prefix does, which every Win32 call
// that takes a path from the core maps back to the exact wide folder.
#include <optional>
#include <string>

enum class ShortNames { use, ignore };

// Makes `folder` (ending in a backslash) the executable's folder known at the Win32 boundary and
// returns its form for the core. `ShortNames::ignore` is for tests of volumes without short names.
std::string adoptExecutableFolder(const std::wstring& folder, ShortNames shortNames = ShortNames::use);

// The short form of an existing path (C:\Users\JOSE~1), when code page 932 can write it exactly;
// nothing on a volume without short names or for a path that does not exist.
std::optional<std::string> exactShortPath(const std::wstring& path);

// Core text that may hold paths (a path, or a program's parameters) as Windows takes it: code page
// 932 converted, and every stand-in folder prefix replaced by the exact wide folder.
std::wstring pathToWide(const std::string& text);
