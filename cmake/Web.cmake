# The browser build: the game and its windows compiled to WebAssembly with Debian's emscripten, configured
# through its CMake wrapper, which leaves the compiler's cache (its prebuilt system libraries)
# where Debian installed it:
#   emcmake cmake -S . -B build/web
# The cores' tests run under node (scripts/test-web.sh).
include_guard(GLOBAL)

# What a page loads is what a player waits for: a Release build is compiled for size.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# Debian ships GoogleTest for Linux only, and its sources for everything else; no Google
# Benchmark, no Qt.
set(TSVETOGAD_GTEST_FROM_SOURCE ON CACHE BOOL "Build GoogleTest from its sources")
set(TSVETOGAD_BENCH OFF CACHE BOOL "Build the benchmarks (needs Google Benchmark)")
# The windows run in the page, on the forms runtime's browser back end (src/ui/forms/web).
set(TSVETOGAD_UI ON CACHE BOOL "Build the windows")
set(TSVETOGAD_FORMS_BACKEND web CACHE STRING "The forms back end: qt, win32 or web")

# A program that node runs: its WebAssembly compiled before main starts, which keeps node from
# fetching the file as a URL, as it would for a page; the machine's own files, not an in-memory
# file system, so that the records file of a test lies where its scratch directory is; the
# program's exit status as node's; and memory that grows as a test needs it.
set(TSVETOGAD_NODE_PROGRAM_OPTIONS -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)
# A test program that a page runs (tests/web/runinchromium.mjs): it ends as a program does, and
# its memory grows as a test needs it.
set(TSVETOGAD_PAGE_PROGRAM_OPTIONS -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)
# The test programs are linked as their code is compiled (tests/CMakeLists.txt), at -O1: the
# optimiser's passes over the whole program at -O2 made the window tests' link six times as
# long (34 s against 5 s) and the game's tests' nine times, where the window tests ran 4 %
# faster for it and the game's heaviest cases a fifth.
list(APPEND TSVETOGAD_NODE_PROGRAM_OPTIONS -O1)
list(APPEND TSVETOGAD_PAGE_PROGRAM_OPTIONS -O1)

# The tests run under node as it is; emcmake asks for a flag of node's threads preview, which
# the node of today refuses, and no program here uses threads.
find_program(TSVETOGAD_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TSVETOGAD_NODE} CACHE FILEPATH
    "What runs the programs of this build" FORCE)

# The linker tidies the program's JavaScript with acorn, which Debian installs for its own node
# in /usr/share/nodejs; a node from elsewhere does not look there.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env
      --modify NODE_PATH=path_list_prepend:/usr/share/nodejs)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/WebFonts.cmake)
