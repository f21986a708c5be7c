# Cross-compiles the 32-bit Windows program with Debian's mingw-w64 (posix thread model): the
# release build, which runs on 32- and 64-bit Windows and in both kinds of Wine prefix.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZAPITO_MINGW_TARGET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
