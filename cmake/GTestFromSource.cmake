# GoogleTest built inside this build from its sources, for a platform that has no GoogleTest
# package (a cross build for Windows). Gives the same targets as find_package(GTest).
set(TSVETOGAD_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${TSVETOGAD_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${TSVETOGAD_GTEST_SOURCE_DIR}: install "
                      "googletest or set TSVETOGAD_GTEST_SOURCE_DIR")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# The runtime library as the rest of the program uses it (MSVC's default is the DLL one).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TSVETOGAD_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Compiled as the tests' own code is (tests/CMakeLists.txt): optimised and with full debugging
# information, gtest-all.cc alone took longer to compile than any file of the game.
foreach(library gtest gtest_main gmock gmock_main)
  if(EMSCRIPTEN)
    target_compile_options(${library} PRIVATE -O1 -g1)
  elseif(NOT MSVC)
    target_compile_options(${library} PRIVATE -Og -g1)
  endif()
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
