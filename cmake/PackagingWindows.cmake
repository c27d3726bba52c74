# The Windows packages that `cpack` (or the target `package`) makes in the build directory:
#   tsvetogad-<version>-win64.zip  the program and a read-me, to unpack anywhere writable
#   tsvetogad-<version>-win64.exe  an installer (NSIS): the program in Program Files, a
#                                  Start-menu shortcut that starts it in a folder of the
#                                  player's own, and an uninstaller in Add/Remove Programs
# Only the program goes in: the libraries are linked into it statically, and the tests stay
# in the build tree.
install(TARGETS tsvetogad RUNTIME DESTINATION . COMPONENT program)
# The read-me is the portable package's: the installer's shortcut chooses the folder itself.
# It is UTF-8 with a byte order mark and CR LF line ends: Notepad of every Windows version
# shows that right whatever the system's code page (Windows-1251 text comes out garbled
# where the code page is another), and Notepad before Windows 10 shows no line breaks at
# bare LF. Its name is plain ASCII, which every unzipper reads alike.
install(FILES ${PROJECT_SOURCE_DIR}/data/windows/readme.txt DESTINATION . COMPONENT portable)

find_program(TSVETOGAD_MAKENSIS makensis)
if(TSVETOGAD_MAKENSIS)
  set(CPACK_GENERATOR ZIP NSIS)
else()
  message(STATUS "makensis (Debian package nsis) not found: no installer, only the .zip")
  set(CPACK_GENERATOR ZIP)
endif()
# One package of each kind, not one per component; the installer takes only the program
# (the per-generator settings in PackagingWindowsGenerators.cmake.in).
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackagingWindowsGenerators.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackagingWindowsGenerators.cmake.in
               ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
# The NSIS lines below are written as they are, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_PACKAGE_NAME tsvetogad)
set(CPACK_PACKAGE_VENDOR "Цветогад developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Игра: угадайте, каким станет квадрат, красным или чёрным")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Цветогад)
# The key of the uninstaller in Add/Remove Programs, the same for every version, so that a
# newer installer replaces the entry of an older one.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY tsvetogad)

# NSIS. The installer itself is a 64-bit program, as the game is: Debian's wine64 runs
# no 32-bit programs, and the Unicode target writes the Cyrillic names of the folders and
# the shortcut whatever code page the system has. (The script that CPack writes from its
# template is UTF-8 with a byte order mark, which makensis reads as such.)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Цветогад)
set(CPACK_NSIS_DISPLAY_NAME Цветогад)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME tsvetogad.exe)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
if(TARGET program_icon)  # made by the build, before cpack runs
  set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/tsvetogad.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/tsvetogad.ico)
endif()

# The program is installed for every user, in Program Files, where the game may not write.
# The champions table, BestRes.dat, is kept in the folder the game starts in, so the
# shortcut starts it in a folder of the player's own, %LOCALAPPDATA%\Цветогад, made by
# the installer. Only the installing user's folder can be made, so the shortcut and the
# entry in Add/Remove Programs are that user's too (the current user's Start menu and
# registry, where CPack's template would choose the machine's for an administrator).
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS [[
  SetShellVarContext current
]])
set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  CreateDirectory "$LOCALAPPDATA\Цветогад"
  SetOutPath "$LOCALAPPDATA\Цветогад"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Цветогад.lnk" "$INSTDIR\tsvetogad.exe" "" "$INSTDIR\tsvetogad.exe" 0
  SetOutPath "$INSTDIR"
]])
# The uninstaller removes the program, its shortcuts and its registry entries, and keeps
# the player's table: the folder of the table goes only when it is empty.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
  SetShellVarContext current
  ReadRegStr $START_MENU SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\tsvetogad" "StartMenu"
  RMDir "$LOCALAPPDATA\Цветогад"
]])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
  Delete "$SMPROGRAMS\$MUI_TEMP\Цветогад.lnk"
]])

include(CPack)
