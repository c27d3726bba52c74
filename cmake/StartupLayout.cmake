# The Windows program's code and constants laid out so that its start-up touches few of their
# pages.
#
# The program's sections lie on page boundaries in its file (the toolchain file links every
# program so), so wine maps the file into the process as Windows does instead of reading it
# whole: a page of the program counts in the process's memory once it is touched, and Linux
# maps the pages of the page cache around a touched one with it, 64 KiB at a time. GNU ld's
# default layout for PE puts the program's own code first, then every function of the C++
# runtime sorted by name, so that the few that start-up calls (the string operations,
# operator new, the hash tables' growth) lie among the locale's facets, the number
# conversions and the file system paths that it never runs, and each call brought a 64 KiB
# neighbourhood of them in. This layout is ld's own default with one change: the code and
# constants of the parts named below go after all the rest.
#
# The parts are those that a start-up does not run, found by tracing its page faults
# (perf record -e page-faults -d) with each of the program's own objects placed on a 64 KiB
# boundary of its own: the C++ runtime's locale and its facets, its floating-point
# conversions, file system paths, random device and demangler; mingw-w64's printf and strtod;
# and the game's files, texts and windows that only a later window or a save uses. A part
# named here that start-up comes to run costs memory again, never correctness; one that is
# not linked is not matched. The game's own parts give only their own code: the inline
# functions and templates they share with the rest (linked once, from whichever object comes
# first) stay with the rest.
include_guard(GLOBAL)

set(TSVETOGAD_LATE_OBJECTS
  # The windows that a menu opens, their pictures, and what only they use.
  aboutpicture aboutwindow championswindow diarychart diarywindow helpchart helpwindow
  ratechart dialogs line picture picturebox tabcontrol
  chancetext diarytotals guessingband verdict
  # The records file and the diary's file (the diary's object itself is made at start-up).
  champrec codepage codepage_windows currentdirectory_windows diaryfile_windows fileerrors
  fileops fileops_windows playername ranking recordsfile temporaryfile_windows temporaryname
)
set(TSVETOGAD_LATE_LIBRARY_MEMBERS
  libstdc++.a:locale-inst.o libstdc++.a:wlocale-inst.o libstdc++.a:cxx11-locale-inst.o
  libstdc++.a:cxx11-wlocale-inst.o libstdc++.a:cow-shim_facets.o libstdc++.a:cxx11-shim_facets.o
  libstdc++.a:locale_init.o libstdc++.a:cow-locale_init.o libstdc++.a:locale.o
  libstdc++.a:locale_facets.o libstdc++.a:c++locale.o libstdc++.a:misc-inst.o
  libstdc++.a:ctype.o libstdc++.a:ctype_members.o libstdc++.a:codecvt.o
  libstdc++.a:codecvt_members.o libstdc++.a:lt1-codecvt.o
  libstdc++.a:monetary_members.o libstdc++.a:monetary_members_cow.o
  libstdc++.a:numeric_members.o libstdc++.a:numeric_members_cow.o
  libstdc++.a:time_members.o libstdc++.a:messages_members.o libstdc++.a:messages_members_cow.o
  libstdc++.a:collate_members.o libstdc++.a:collate_members_cow.o
  libstdc++.a:cow-string-inst.o libstdc++.a:cow-wstring-inst.o libstdc++.a:cow-stdexcept.o
  libstdc++.a:floating_to_chars.o libstdc++.a:floating_from_chars.o
  libstdc++.a:fs_path.o libstdc++.a:fs_ops.o libstdc++.a:fs_dir.o libstdc++.a:system_error.o
  libstdc++.a:random.o libstdc++.a:cp-demangle.o libstdc++.a:vterminate.o
  libmingwex.a:lib64_libmingwex_a-mingw_pformat.o libmingwex.a:lib64_libmingwex_a-gdtoa.o
  libmingwex.a:lib64_libmingwex_a-misc.o libmingwex.a:lib64_libmingwex_a-strtodg.o
  libmingwex.a:lib64_libmingwex_a-strtodnrp.o libmingwex.a:lib64_libmingwex_a-strtof.o
  libmingwex.a:lib64_libmingwex_a-strtopx.o
)

# Links `target` with that layout. Only for GNU ld making PE programs; elsewhere, or when ld's
# default script does not have the expected form, the program keeps the default layout.
function(tsvetogad_startup_layout target)
  if(NOT MINGW OR NOT CMAKE_LINKER)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_LINKER} --verbose OUTPUT_VARIABLE verbose
                  RESULT_VARIABLE failed ERROR_QUIET)
  # The default script stands between two lines of equal signs.
  set(rule "==================================================")
  string(FIND "${verbose}" "${rule}" first)
  string(FIND "${verbose}" "${rule}" last REVERSE)
  if(failed OR first EQUAL -1 OR last LESS_EQUAL first)
    message(STATUS "The linker gives no default script: ${target} keeps the default layout")
    return()
  endif()
  string(LENGTH "${rule}" length)
  math(EXPR start "${first} + ${length}")
  math(EXPR count "${last} - ${start}")
  string(SUBSTRING "${verbose}" ${start} ${count} script)

  set(own "")
  foreach(name IN LISTS TSVETOGAD_LATE_OBJECTS)
    string(APPEND own " *:${name}.cpp.obj")
  endforeach()
  set(library "")
  foreach(member IN LISTS TSVETOGAD_LATE_LIBRARY_MEMBERS)
    string(APPEND library " *${member}")
  endforeach()
  # The named parts' own sections (.text, .rdata) and their sections of one function or
  # constant each (.text$name, .rdata$name) go after everyone else's.
  set(laid "${script}")
  foreach(kind text rdata)
    string(REGEX REPLACE
      "\\*\\(\\.${kind}\\)[ \t\n]*\\*\\(SORT\\(\\.${kind}\\$\\*\\)\\)"
      "EXCLUDE_FILE(${own}${library}) *(.${kind})\n    EXCLUDE_FILE(${library}) *(SORT(.${kind}$*))\n    *(.${kind})\n    *(SORT(.${kind}$*))"
      laid "${laid}")
  endforeach()
  string(REGEX MATCHALL "EXCLUDE_FILE" changes "${laid}")
  list(LENGTH changes changes)
  if(NOT changes EQUAL 4)
    message(STATUS "The linker's default script has another form: ${target} keeps the default layout")
    return()
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}-layout.ld)
  file(WRITE ${file} "${laid}")
  target_link_options(${target} PRIVATE "LINKER:-T,${file}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
endfunction()
