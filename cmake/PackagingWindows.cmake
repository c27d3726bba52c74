# The Windows packages that `cpack` (or the target `package`) makes in the build directory:
#   tsvetogad-<version>-win64.zip  the program, its licence, the note on third-party
#                                  licences and a read-me, to unpack anywhere writable
#   tsvetogad-<version>-win64.exe  an installer (NSIS) for the player alone, with no
#                                  administrator: the program and its table in
#                                  %LOCALAPPDATA%\Programs\Цветогад, a shortcut in the
#                                  player's Start menu, an uninstaller in Add/Remove Programs
#                                  (the project's own template, cmake/nsis/NSIS.template.in)
# Only the program and its texts go in: the libraries are linked into it statically, and
# the tests stay in the build tree.
install(TARGETS tsvetogad RUNTIME DESTINATION . COMPONENT program)

# The texts are UTF-8 with a byte order mark and CR LF line ends: Notepad of every Windows
# version shows that right whatever the system's code page (Windows-1251 text comes out
# garbled where the code page is another), and Notepad before Windows 10 shows no line
# breaks at bare LF. Their names are plain ASCII, which every unzipper reads alike.
foreach(name LICENSE THIRD-PARTY)
  file(READ ${PROJECT_SOURCE_DIR}/${name} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name})
  string(REPLACE "\n" "\r\n" text "${text}")
  file(READ ${CMAKE_CURRENT_LIST_DIR}/utf8-bom bom)
  file(WRITE ${PROJECT_BINARY_DIR}/windows/${name}.txt "${bom}${text}")
  install(FILES ${PROJECT_BINARY_DIR}/windows/${name}.txt DESTINATION . COMPONENT program)
endforeach()
# The installer's licence page: what the licence means in Russian, then the licence itself.
file(READ ${CMAKE_CURRENT_LIST_DIR}/nsis/licence-ru.txt summary)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/nsis/licence-ru.txt)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REPLACE "\n" "\r\n" page "${summary}${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/windows/licence-page.txt "${bom}${page}")
# The read-me is the portable package's: the installer's shortcut chooses the folder itself.
install(FILES ${PROJECT_SOURCE_DIR}/data/windows/readme.txt DESTINATION . COMPONENT portable)

find_program(TSVETOGAD_MAKENSIS makensis)
if(TSVETOGAD_MAKENSIS)
  set(CPACK_GENERATOR ZIP NSIS)
else()
  message(STATUS "makensis (Debian package nsis) not found: no installer, only the .zip")
  set(CPACK_GENERATOR ZIP)
endif()
# One package of each kind, not one per component; the installer takes only the program
# and its texts (the per-generator settings in PackagingWindowsGenerators.cmake.in).
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackagingWindowsGenerators.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackagingWindowsGenerators.cmake.in
               ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
# The NSIS lines below are written as they are, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_PACKAGE_NAME tsvetogad)
set(CPACK_PACKAGE_VENDOR "${TSVETOGAD_PUBLISHER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Игра: угадайте, каким станет квадрат, красным или чёрным")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${TSVETOGAD_TITLE})
# The key of the uninstaller in Add/Remove Programs, the same for every version, so that a
# newer installer replaces the entry of an older one.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY tsvetogad)

# NSIS, from the project's own template: CPack's asks for an administrator and installs
# into Program Files. The installer is a 64-bit program, as the game is: Debian's wine64
# runs no 32-bit programs, and the Unicode target writes the Cyrillic names of the folder
# and the shortcuts whatever code page the system has.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_TSVETOGAD_TITLE ${TSVETOGAD_TITLE})
# The name in the genitive, as the installer's texts need it: «мастер установки Цветогада».
set(CPACK_TSVETOGAD_TITLE_GENITIVE ${TSVETOGAD_TITLE}а)
set(CPACK_TSVETOGAD_COPYRIGHT "${TSVETOGAD_COPYRIGHT}")
set(CPACK_TSVETOGAD_LICENSE_PAGE ${PROJECT_BINARY_DIR}/windows/licence-page.txt)
set(CPACK_NSIS_PACKAGE_NAME ${TSVETOGAD_TITLE})
set(CPACK_NSIS_DISPLAY_NAME ${TSVETOGAD_TITLE})
if(TARGET program_icon)  # made by the build, before cpack runs
  set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/tsvetogad.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/tsvetogad.ico)
endif()

# The pictures of the installer's and the uninstaller's pages, drawn from the game's icon
# on the pages' white: the tall one of the welcome and finish pages (164 × 314) and the
# header's (150 × 57), as 24-bit BMP, the one kind NSIS shows.
find_program(TSVETOGAD_MAGICK NAMES convert magick)
set(CPACK_TSVETOGAD_PICTURES "")
if(TSVETOGAD_MAGICK)
  set(icons ${PROJECT_SOURCE_DIR}/data/icons/hicolor)
  set(pictures ${PROJECT_BINARY_DIR}/windows/welcome.bmp ${PROJECT_BINARY_DIR}/windows/header.bmp)
  add_custom_command(OUTPUT ${pictures}
    COMMAND ${TSVETOGAD_MAGICK} -size 164x314 xc:white ${icons}/128x128/apps/tsvetogad.png
            -gravity north -geometry +0+64 -composite -type TrueColor
            BMP3:${PROJECT_BINARY_DIR}/windows/welcome.bmp
    COMMAND ${TSVETOGAD_MAGICK} -size 150x57 xc:white ${icons}/48x48/apps/tsvetogad.png
            -gravity east -geometry +6+0 -composite -type TrueColor
            BMP3:${PROJECT_BINARY_DIR}/windows/header.bmp
    DEPENDS ${icons}/128x128/apps/tsvetogad.png ${icons}/48x48/apps/tsvetogad.png
    COMMENT "Drawing the installer's pictures")
  add_custom_target(installer_pictures ALL DEPENDS ${pictures})
  list(GET pictures 0 welcome)
  list(GET pictures 1 header)
  string(CONCAT CPACK_TSVETOGAD_PICTURES
    "  !define MUI_WELCOMEFINISHPAGE_BITMAP \"${welcome}\"\n"
    "  !define MUI_UNWELCOMEFINISHPAGE_BITMAP \"${welcome}\"\n"
    "  !define MUI_HEADERIMAGE\n"
    "  !define MUI_HEADERIMAGE_RIGHT\n"
    "  !define MUI_HEADERIMAGE_BITMAP \"${header}\"\n"
    "  !define MUI_HEADERIMAGE_UNBITMAP \"${header}\"\n")
else()
  message(STATUS "ImageMagick not found: the installer shows NSIS's own pictures")
endif()

include(CPack)
