# Writes the page's service worker into its folder of static files, once every other file of
# the folder is in place: the worker's template with the list of those files, each with the
# SHA-256 of its bytes, and a version made of them all and of the worker's own code, so that a
# change of any of them gives a worker of another version.
#   cmake -DFOLDER=<folder> -DTEMPLATE=<serviceworker.js> -P StampServiceWorker.cmake
# writes <folder>/serviceworker.js.
cmake_minimum_required(VERSION 3.25)
if(NOT FOLDER OR NOT TEMPLATE)
  message(FATAL_ERROR
    "usage: cmake -DFOLDER=<folder> -DTEMPLATE=<template> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(GLOB_RECURSE names RELATIVE ${FOLDER} LIST_DIRECTORIES false ${FOLDER}/*)
list(REMOVE_ITEM names serviceworker.js)
list(SORT names)
if(NOT "index.html" IN_LIST names)
  message(FATAL_ERROR "${FOLDER} has no index.html")
endif()

set(entries "")
set(summary "")
foreach(name IN LISTS names)
  # The names go into the worker as JavaScript strings and are looked up as parts of URLs.
  if(NOT name MATCHES "^[A-Za-z0-9._/-]+$")
    message(FATAL_ERROR
      "${FOLDER}/${name}: a file the page keeps is named in letters, digits and ._-/ only")
  endif()
  file(SHA256 ${FOLDER}/${name} digest)
  string(APPEND entries "\n  \"${name}\": \"${digest}\",")
  string(APPEND summary "${name} ${digest}\n")
endforeach()
# The worker's own code is part of the version too.
file(SHA256 ${TEMPLATE} digest)
string(APPEND summary "serviceworker.js ${digest}\n")
string(SHA256 version "${summary}")
string(SUBSTRING ${version} 0 16 TSVETOGAD_WORKER_VERSION)
string(REGEX REPLACE ",$" "" TSVETOGAD_WORKER_FILES "${entries}")
configure_file(${TEMPLATE} ${FOLDER}/serviceworker.js @ONLY)
