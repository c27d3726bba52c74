# Boost's headers (Boost.Math is header-only) as the target tsvetogad_boost_headers.
#
# A native build takes them from Boost's own CMake package. A cross build cannot: the
# toolchain looks for packages only under the target's root, and the host's headers live in
# /usr/include beside the host's C library, whose headers would shadow mingw-w64's own if that
# directory were on the include path. Boost's headers themselves are plain C++ that serve any
# target, so the build tree gets a directory holding nothing but a link named boost to the
# host's boost directory, and only that directory goes on the include path.
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING)
  find_path(TSVETOGAD_BOOST_INCLUDE_DIR boost/math/distributions/binomial.hpp
            PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
            DOC "The host's directory that holds boost/, for a cross build")
  if(NOT TSVETOGAD_BOOST_INCLUDE_DIR)
    message(FATAL_ERROR "Boost.Math's headers not found; scripts/setup.sh windows installs them")
  endif()
  set(boost_only_dir ${CMAKE_BINARY_DIR}/boost-headers)
  file(MAKE_DIRECTORY ${boost_only_dir})
  file(CREATE_LINK ${TSVETOGAD_BOOST_INCLUDE_DIR}/boost ${boost_only_dir}/boost SYMBOLIC)
  add_library(tsvetogad_boost_headers INTERFACE)
  # SYSTEM, as for an installed library: Boost's own warnings are not the program's.
  target_include_directories(tsvetogad_boost_headers SYSTEM INTERFACE ${boost_only_dir})
else()
  find_package(Boost 1.74 REQUIRED CONFIG)
  add_library(tsvetogad_boost_headers INTERFACE)
  target_link_libraries(tsvetogad_boost_headers INTERFACE Boost::headers)
endif()
