# Installs the build into a staging prefix and runs the freedesktop and AppStream
# validators over the installed desktop entry, metainfo and icons; checks the licence files.
# Any message from a validator fails: warnings today are rejections by software centres tomorrow.
file(REMOVE_RECURSE "${STAGE_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE_DIR}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing into ${STAGE_DIR} failed")
endif()

set(share "${STAGE_DIR}/share")
foreach(size 16 32 48 64 128 256)
  if(NOT EXISTS "${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    message(SEND_ERROR "no ${size} px icon installed")
  endif()
endforeach()
if(NOT EXISTS "${share}/icons/hicolor/scalable/apps/${APP_ID}.svg")
  message(SEND_ERROR "no scalable icon installed")
endif()

# The licence in Debian's form and the third-party note go with the program.
foreach(file copyright THIRD-PARTY)
  if(NOT EXISTS "${share}/doc/tsvetogad/${file}")
    message(SEND_ERROR "no ${file} installed in share/doc/tsvetogad")
  endif()
endforeach()
file(STRINGS "${share}/doc/tsvetogad/copyright" licence REGEX "^License: ")
if(NOT licence STREQUAL "License: Expat")
  message(SEND_ERROR "the copyright file names the licence \"${licence}\", not the MIT (Expat) one")
endif()

function(expect_silent_success)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(STRIP "${out}" out)
  if(NOT out STREQUAL "")
    message(STATUS "${out}")
  endif()
  # appstreamcli reports success in words; desktop-file-validate is silent when content.
  string(REGEX REPLACE "[^\n]*Validation was successful[^\n]*\n?" "" complaints "${out}")
  string(STRIP "${complaints}" complaints)
  if(NOT status EQUAL 0 OR NOT complaints STREQUAL "")
    message(SEND_ERROR "${ARGV0} complained (exit status ${status})")
  endif()
endfunction()

expect_silent_success("${DESKTOP_FILE_VALIDATE}" "${share}/applications/${APP_ID}.desktop")
expect_silent_success("${APPSTREAMCLI}" validate --no-net --strict "${share}/metainfo/${APP_ID}.metainfo.xml")
# The tree check ties the metainfo to its desktop entry and icons.
expect_silent_success("${APPSTREAMCLI}" validate-tree --no-net --strict "${STAGE_DIR}")
