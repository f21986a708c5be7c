# Cross-compiles the 64-bit Windows program with Debian's mingw-w64 (posix thread model): the
# development build.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZAPITO_MINGW_TARGET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
