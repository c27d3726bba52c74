# Who makes Цветогад and how its packages name it: the one place for the maker's name, the
# address for reports of errors, the application id and the publisher. The About window,
# the Debian package, the AppStream description and the desktop entry, the Windows installer
# and the program's version resource all take them from here.
set(TSVETOGAD_TITLE "Цветогад")  # the program's name as players see it
set(TSVETOGAD_MAKER "Команда Цветогада")
set(TSVETOGAD_PUBLISHER "${TSVETOGAD_MAKER}")
set(TSVETOGAD_EMAIL "team@tsvetogad.ru")
# Reverse-DNS of the project's domain: the name of the desktop entry, the AppStream file
# and the installed icons.
set(TSVETOGAD_APP_ID "ru.tsvetogad.tsvetogad")
set(TSVETOGAD_COPYRIGHT_YEAR 2026)
set(TSVETOGAD_COPYRIGHT "Copyright (c) ${TSVETOGAD_COPYRIGHT_YEAR} ${TSVETOGAD_MAKER}")

# LICENSE names the same holder: a change of one without the other stops the build here.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_holder REGEX "^Copyright " ENCODING UTF-8)
if(NOT licence_holder STREQUAL TSVETOGAD_COPYRIGHT)
  message(FATAL_ERROR "LICENSE says \"${licence_holder}\", cmake/Identity.cmake \"${TSVETOGAD_COPYRIGHT}\"")
endif()

# The same for the program's sources: #include "identity.h".
configure_file(${CMAKE_CURRENT_LIST_DIR}/identity/identity.h.in
               ${PROJECT_BINARY_DIR}/identity/identity.h @ONLY)
add_library(identity INTERFACE)
target_include_directories(identity INTERFACE ${PROJECT_BINARY_DIR}/identity)
