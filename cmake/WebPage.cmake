# The browser build's page: build/web/index.html with jigsaw.js, jigsaw.wasm and jigsaw.data (the
# assets and the bundled fonts, preloaded before main()); the bundled picture host is copied beside it
# and fetched over HTTP as the game asks for pictures. Included by CMakeLists.txt when EMSCRIPTEN.
set(JIGSAW_WEB_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(JIGSAW_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(JIGSAW_ICON_CODEPOINTS /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)
set(JIGSAW_WEB_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${JIGSAW_WEB_FONTS_DIR} ${JIGSAW_WEB_DIR})
foreach(font ${JIGSAW_WEB_FONTS} ${JIGSAW_ICON_CODEPOINTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (scripts/install-deps installs the fonts)")
  endif()
endforeach()
file(COPY ${JIGSAW_WEB_FONTS} DESTINATION ${JIGSAW_WEB_FONTS_DIR})

target_sources(jigsaw PRIVATE ${CMAKE_SOURCE_DIR}/web/compat/ThreadNames.cpp)
set_target_properties(jigsaw PROPERTIES
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${JIGSAW_WEB_DIR}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library-functions.json")
target_link_options(jigsaw PRIVATE
  "SHELL:-s PTHREAD_POOL_SIZE=6"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=268435456"
  "SHELL:-s FETCH=1"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s ENVIRONMENT=web,worker"
  -lidbfs.js
  # What SDL2's audio and main-loop code calls in JavaScript (emscripten's own SDL2 port adds the same).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  # Debian's emcc cannot run its HTML minifier.
  "SHELL:-s MINIFY_HTML=0"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${JIGSAW_GENERATED_ASSETS_DIR}@/content/assets"
  "SHELL:--preload-file ${JIGSAW_WEB_FONTS_DIR}@/content/assets/fonts"
  # The icon names, where the icon font's package keeps them on Debian.
  "SHELL:--preload-file ${JIGSAW_ICON_CODEPOINTS}@${JIGSAW_ICON_CODEPOINTS}")
# The page is named index.html; the picture host sits beside it.
add_custom_command(TARGET jigsaw POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename ${JIGSAW_WEB_DIR}/jigsaw.html ${JIGSAW_WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${JIGSAW_BUNDLED_HOST_DIR} ${JIGSAW_WEB_DIR}/host
  VERBATIM)
