# Builds the whole game and its tests as 64-bit Windows programs with Debian's mingw-w64
# cross compiler, in its posix-threads flavour: GoogleTest and the standard library's
# threads and mutexes need it. The windows use the Win32 back end of the forms runtime.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TSVETOGAD_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TSVETOGAD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TSVETOGAD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TSVETOGAD_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TSVETOGAD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program carries its own libstdc++, libgcc and winpthread, so that it starts on a
# bare Windows (or wine) without the compiler's DLLs beside it. Its sections start on page
# boundaries in the file as in memory: wine then maps the file, and a page of the program
# counts in the process's memory only once it is touched; a program aligned to 512 bytes, ld's
# default, wine reads whole into the process's own memory (cmake/StartupLayout.cmake).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--file-alignment,0x1000")
# The Release programs go out without their symbol tables, half of the game's file (3.7 MB
# with them, 1.8 MB without); RelWithDebInfo keeps them for debugging.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# The test programs run under wine, both when GoogleTest lists their cases and when ctest
# runs them. Debian keeps wine64 out of PATH.
find_program(TSVETOGAD_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TSVETOGAD_WINE64 NAMES wine64)
if(TSVETOGAD_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TSVETOGAD_WINE64})
endif()

# Debian ships GoogleTest built for Linux only, and its sources for everything else.
set(TSVETOGAD_GTEST_FROM_SOURCE ON CACHE BOOL "Build GoogleTest from its sources")
set(TSVETOGAD_BENCH OFF CACHE BOOL "Build the benchmarks (needs Google Benchmark)")
