// Linked into every Windows test program. The C runtime's text mode would end each line of
// output with CR LF; ctest reads the list of test cases through a pipe and would take the CR
// into the names, so the output keeps plain line feeds, as on Linux.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {
[[maybe_unused]] const int binaryStdout = _setmode(_fileno(stdout), _O_BINARY);
}  // namespace
