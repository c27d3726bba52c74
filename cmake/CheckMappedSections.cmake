# Fails when a Windows program's sections do not start on page boundaries in its file. Wine
# maps such a program from its file, a page coming into the process's memory when first
# touched; any other it reads whole into the process's own memory, which counts every page.
#
#   cmake -D OBJDUMP=<objdump> -D PROGRAM=<exe> -P CheckMappedSections.cmake
cmake_minimum_required(VERSION 3.25)
set(page 4096)

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE=C ${OBJDUMP} -p -h ${PROGRAM}
  OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
if(NOT headers MATCHES "FileAlignment[ \t]+([0-9a-fA-F]+)")
  message(FATAL_ERROR "${PROGRAM} has no FileAlignment: not a Windows program?")
endif()
math(EXPR alignment "0x${CMAKE_MATCH_1}")
if(NOT alignment EQUAL page)
  message(FATAL_ERROR "${PROGRAM} aligns its sections to ${alignment} bytes in its file, not to a page")
endif()
# objdump -h: index, name, size, VMA, LMA, file offset; a section without contents has
# offset 0.
string(REGEX MATCHALL "\n +[0-9]+ [^ \n]+ +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+" sections
       "${headers}")
if(NOT sections)
  message(FATAL_ERROR "${PROGRAM} lists no sections")
endif()
set(unaligned "")
foreach(line IN LISTS sections)
  string(REGEX REPLACE ".* ([^ ]+) +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+ +([0-9a-f]+)$" "\\1;\\2"
         fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 offset)
  math(EXPR rest "0x${offset} % ${page}")
  message(STATUS "${name} at 0x${offset} in the file")
  if(NOT rest EQUAL 0)
    list(APPEND unaligned ${name})
  endif()
endforeach()
if(unaligned)
  message(FATAL_ERROR "${PROGRAM} has sections off page boundaries in its file: ${unaligned}")
endif()
