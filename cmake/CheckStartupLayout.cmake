# Fails when the Windows program was linked without its start-up layout
# (cmake/StartupLayout.cmake): a part that start-up does not run must lie after one that it
# runs, where ld's default layout puts it before. Needs the program's symbols.
#
#   cmake -D NM=<nm> -D PROGRAM=<exe> -P CheckStartupLayout.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE=C ${NM} -C --defined-only ${PROGRAM}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read the symbols of ${PROGRAM}")
endif()

function(address_of name result)
  string(REGEX REPLACE "([][()*&.+])" "\\\\\\1" pattern "${name}")
  if(NOT symbols MATCHES "\n([0-9a-f]+) [Tt] ${pattern}")
    message(FATAL_ERROR "${PROGRAM} has no symbol ${name}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Pairs: what start-up does not run, then what it runs. By default ld puts the game's windows
# (libwindows) before the forms runtime (libforms), and the C++ runtime's functions by their
# mangled names, the locale's (_ZNSt6locale...) before operator new's (_Znwy).
set(pairs
  "DiaryWindow::DiaryWindow(Program&)" "forms::Label::Label(forms::Container&"
  "std::locale::classic()" "operator new(unsigned long long)")
set(misplaced "")
while(pairs)
  list(POP_FRONT pairs late early)
  address_of("${late}" late_address)
  address_of("${early}" early_address)
  message(STATUS "${late} at ${late_address}, ${early} at ${early_address}")
  # Both are 16 hex digits; as strings they compare as the numbers do.
  if(NOT late_address STRGREATER early_address)
    list(APPEND misplaced "${late}")
  endif()
endwhile()
if(misplaced)
  message(FATAL_ERROR "${PROGRAM} has parts that start-up does not run among those it runs: ${misplaced}")
endif()
