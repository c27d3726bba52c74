# The windows' tests on the browser back end: every file of them in one program, which runs
# in one page of headless Chromium (tests/web/runinchromium.mjs), all its cases in one go, as
# the test windows_in_chromium; each case is then its own ctest test by the name it has on
# the desktop, which tells what the case did in that run (tests/web/windowcase.mjs). A page's
# start costs more than most cases take, and the program takes long to link: one of each.
# The cases that a page cannot run are listed in tests/web/notinbrowser.cmake, each with
# its reason, and are told as skipped.
set(window_test_files
  aboutwindow_test.cpp
  accessibility_test.cpp
  boxes_test.cpp
  championswindow_test.cpp
  darktheme_test.cpp
  diarywindow_test.cpp
  focus_test.cpp
  forms_test.cpp
  helpwindow_test.cpp
  mainwindow_test.cpp
  sessionend_test.cpp
  setupdialog_test.cpp
  soak_test.cpp processusage.cpp
)
add_executable(window_tests main.cpp ${window_test_files})
target_link_libraries(window_tests PRIVATE forms_testing windows test_support GTest::gtest
                                           GTest::gmock)
target_precompile_headers(window_tests PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
set(page_script ${PROJECT_SOURCE_DIR}/tests/web/browserpage.js)
# The windows wait in the back end's one suspension, as the game does (the forms runtime
# brings its options); the cases' modal windows inside modal windows, answered from timers,
# keep deeper stacks than the game's own.
target_link_options(window_tests PRIVATE ${TSVETOGAD_PAGE_PROGRAM_OPTIONS}
                    -sASYNCIFY_STACK_SIZE=1048576 --pre-js ${page_script})
set_property(TARGET window_tests APPEND PROPERTY LINK_DEPENDS ${page_script})
# In a folder of the page's files, as the game's: its stylesheet and faces beside it.
forms_program_resources(window_tests)

# The cases left out, and the filter that leaves them out of the run.
set(tsvetogad_reading_lists ON)
include(${PROJECT_SOURCE_DIR}/tests/web/notinbrowser.cmake)
unset(tsvetogad_reading_lists)
if(NOT COMMAND tsvetogad_web_fonts)
  foreach(case IN LISTS windows_needing_the_faces)
    list(APPEND windows_not_in_browser "${case}" "${windows_without_the_faces_reason}")
  endforeach()
endif()
set(left_out "")
set(left_out_json "")
list(LENGTH windows_not_in_browser count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 2)
  math(EXPR reason_at "${at} + 1")
  list(GET windows_not_in_browser ${at} pattern)
  list(GET windows_not_in_browser ${reason_at} reason)
  string(REPLACE "\\" "\\\\" reason "${reason}")
  string(REPLACE "\"" "\\\"" reason "${reason}")
  list(APPEND left_out "${pattern}")
  list(APPEND left_out_json "[\"${pattern}\", \"${reason}\"]")
endforeach()
list(JOIN left_out ":" left_out_filter)
list(JOIN left_out_json ",\n " left_out_json)
set(not_in_browser_file ${CMAKE_CURRENT_BINARY_DIR}/notinbrowser.json)
file(WRITE ${not_in_browser_file} "[${left_out_json}]\n")

set(results ${CMAKE_CURRENT_BINARY_DIR}/window_tests_results)
set(driver ${PROJECT_SOURCE_DIR}/tests/web/runinchromium.mjs)
add_test(NAME windows_in_chromium
         COMMAND ${TSVETOGAD_NODE} ${driver} --results ${results}
                 --stylesheet fonts.css --stylesheet forms.css
                 $<TARGET_FILE:window_tests> --gtest_filter=-${left_out_filter})
# It runs beside the other tests from the start; the cases wait for it.
set_tests_properties(windows_in_chromium PROPERTIES FIXTURES_SETUP windows_in_chromium
                     COST 10000 TIMEOUT 1200)
set_target_properties(window_tests PROPERTIES CROSSCOMPILING_EMULATOR
  "${TSVETOGAD_NODE};${PROJECT_SOURCE_DIR}/tests/web/windowcase.mjs;${results};${not_in_browser_file}")
gtest_discover_tests(window_tests NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120
                     PROPERTIES FIXTURES_REQUIRED windows_in_chromium)
