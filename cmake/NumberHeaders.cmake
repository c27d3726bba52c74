# The headers of {fmt} and fast_float, both used as headers only, as the target
# tsvetogad_number_headers.
#
# A native build finds them on the compiler's own include path. A cross build (Windows, the
# browser) takes them from the host the way BoostHeaders.cmake takes Boost's: a directory in
# the build tree holding nothing but a link to each library's directory, so that the host's C
# library's headers in /usr/include never come on the target's include path.
include_guard(GLOBAL)

add_library(tsvetogad_number_headers INTERFACE)
# {fmt} writes no number by the C++ locale here (no format has its L): without a locale of its
# own to ask for the digits' grouping, it brings none of the locale's facets into a program,
# which were a fifth of the browser's.
target_compile_definitions(tsvetogad_number_headers INTERFACE FMT_HEADER_ONLY
  FMT_STATIC_THOUSANDS_SEPARATOR=0)
set(number_headers_dir ${CMAKE_BINARY_DIR}/number-headers)
foreach(library fmt fast_float)
  find_path(TSVETOGAD_${library}_INCLUDE_DIR ${library}
            PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH
            DOC "The host's directory that holds ${library}/")
  if(NOT TSVETOGAD_${library}_INCLUDE_DIR)
    message(FATAL_ERROR "The headers of ${library} not found; scripts/setup.sh installs them")
  endif()
  if(CMAKE_CROSSCOMPILING)
    file(MAKE_DIRECTORY ${number_headers_dir})
    file(CREATE_LINK ${TSVETOGAD_${library}_INCLUDE_DIR}/${library} ${number_headers_dir}/${library}
         SYMBOLIC)
  endif()
endforeach()
if(CMAKE_CROSSCOMPILING)
  # SYSTEM, as for an installed library: the libraries' own warnings are not the program's.
  target_include_directories(tsvetogad_number_headers SYSTEM INTERFACE ${number_headers_dir})
endif()
