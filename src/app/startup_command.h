#pragma once
// The program a "start with Windows" command names: the command as the Run key holds it, in
// UTF-16, with the quotes around a path that has spaces taken away.
#include <string>
#include <string_view>

// The command without the spaces around it and without its double quotes (a Windows path
// cannot hold one). Compared with the exe's own path, case aside, it tells whether the entry
// starts this copy of the program.
std::u16string startupCommandTarget(std::u16string_view command);
