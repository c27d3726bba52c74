# The faces of the page. The layouts name "MS Sans Serif" and "Times New Roman"; the page
# carries metric-compatible stand-ins of its own, Debian's Liberation faces (fonts-liberation2),
# so that a text takes the width it was laid out for on every device, one that has neither face
# too: Liberation Sans for MS Sans Serif, Liberation Serif for Times New Roman, regular and bold.
# Each is cut down to the characters the game's texts can hold and renamed, as WOFF2, with
# Debian's fontTools (python3-fonttools, python3-brotli) at build time
# (cmake/webfonts/makefont.py); the page's fonts.css (src/ui/forms/web/shell) maps the two
# families to them.
#   tsvetogad_web_fonts(<target> <folder>)
# makes <folder>/fonts/{sans,serif}-{regular,bold}.woff2 before <target>, and puts their licence
# beside them (fonts/OFL.txt), as the licence asks of every copy.
include_guard(GLOBAL)

# Debian's own python, which imports Debian's fontTools; a python of one's own may lack it.
find_program(TSVETOGAD_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TSVETOGAD_FONT_PYTHON NAMES python3 REQUIRED)
find_path(TSVETOGAD_LIBERATION2_DIR LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TSVETOGAD_LIBERATION2_DIR)
  message(FATAL_ERROR "The page's faces need fonts-liberation2: scripts/setup.sh web")
endif()
execute_process(COMMAND ${TSVETOGAD_FONT_PYTHON} -c "import fontTools.subset, brotli"
  RESULT_VARIABLE tsvetogad_font_tools_missing OUTPUT_QUIET ERROR_QUIET)
if(tsvetogad_font_tools_missing)
  message(FATAL_ERROR
    "The page's faces need python3-fonttools and python3-brotli: scripts/setup.sh web")
endif()

set(TSVETOGAD_MAKEFONT ${CMAKE_CURRENT_LIST_DIR}/webfonts/makefont.py)
set(TSVETOGAD_WEB_FONTS_LICENCE ${CMAKE_CURRENT_LIST_DIR}/webfonts/OFL.txt)
# Each face: the Liberation file, the file in fonts/, and the name it is renamed to.
set(TSVETOGAD_WEB_FACES
  "LiberationSans-Regular|sans-regular|Tsvetogad Sans"
  "LiberationSans-Bold|sans-bold|Tsvetogad Sans"
  "LiberationSerif-Regular|serif-regular|Tsvetogad Serif"
  "LiberationSerif-Bold|serif-bold|Tsvetogad Serif")

function(tsvetogad_web_fonts target folder)
  set(made)
  foreach(face IN LISTS TSVETOGAD_WEB_FACES)
    string(REPLACE "|" ";" face "${face}")
    list(GET face 0 source)
    list(GET face 1 file)
    list(GET face 2 family)
    set(output ${folder}/fonts/${file}.woff2)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/fonts
      COMMAND ${TSVETOGAD_FONT_PYTHON} -B ${TSVETOGAD_MAKEFONT}
              ${TSVETOGAD_LIBERATION2_DIR}/${source}.ttf ${output} ${family}
      DEPENDS ${TSVETOGAD_LIBERATION2_DIR}/${source}.ttf ${TSVETOGAD_MAKEFONT}
      COMMENT "The page's face ${file}.woff2"
      VERBATIM)
    list(APPEND made ${output})
  endforeach()
  add_custom_command(OUTPUT ${folder}/fonts/OFL.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${TSVETOGAD_WEB_FONTS_LICENCE} ${folder}/fonts/OFL.txt
    DEPENDS ${TSVETOGAD_WEB_FONTS_LICENCE} ${made}
    VERBATIM)
  list(APPEND made ${folder}/fonts/OFL.txt)
  add_custom_target(${target}_fonts DEPENDS ${made})
  add_dependencies(${target} ${target}_fonts)
endfunction()
