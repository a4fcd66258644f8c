# Cross build for 64-bit Windows with Debian's MinGW-w64 GCC. The -posix compilers are named
# because with both threading variants installed the plain names switch to win32 threads, which
# lack std::thread. Everything links statically, so a program needs no DLL beyond Windows' own;
# programs run under Wine (see wine-emulator), so ctest and gtest_discover_tests work unchanged.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quibel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quibel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quibel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quibel_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${quibel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-emulator)
