# What both mingw-w64 toolchain files share: Debian's cross compilers of the posix thread model
# for the target named by ZAPITO_MINGW_TARGET (x86_64-w64-mingw32, i686-w64-mingw32).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZAPITO_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAPITO_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAPITO_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZAPITO_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests of the Windows build run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
