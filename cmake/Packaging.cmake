# What `cmake --install` puts on a system, and the Debian package `cpack -G DEB` makes of it.
# Only the program and its desktop data are installed: the libraries are static and
# linked into it, and the tests and benchmarks stay in the build tree.
include(GNUInstallDirs)
install(TARGETS tsvetogad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The licence in Debian's form, and the note on what of others the program is built with.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_SOURCE_DIR}/THIRD-PARTY
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tsvetogad)
set(CPACK_PACKAGE_VENDOR "${TSVETOGAD_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${TSVETOGAD_MAKER} <${TSVETOGAD_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game of foretelling whether a square turns red or black")
# Wrapped by hand: CPack copies the lines into the control file as they are.
set(CPACK_PACKAGE_DESCRIPTION [[
Цветогад tests how well a player can foretell a random colour. A large
square shows red or black. Before each showing the player names the colour,
and the game counts the attempts, the correct guesses and their percentage.
In one mode the colour is drawn after the guess, in the other in advance.
A table of champions keeps the ten best results for series of 20, 50, 100,
200 and 500 attempts. The game speaks Russian.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TSVETOGAD_MAKER} <${TSVETOGAD_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps; these two are loaded at run time, not linked:
# the font that stands in for the classic windows' one, and Qt's Russian button texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")

include(CPack)
