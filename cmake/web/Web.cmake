# The game in the browser (make web): the same game, renderer and window code as the desktop's
# `dodare`, with the browser's back ends (WebGL 2, the page's frame loop, emscripten_fetch, the data
# folder in IndexedDB), linked into build-web/dodare.js and dodare.wasm, the content packed beside
# them (dodare.data), and the page, its service worker and manifest from web/.
set(DODARE_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
  "Folder of the UI font's two faces, DejaVuSans.ttf and DejaVuSans-Bold.ttf (fonts-dejavu-core)")

include(cmake/Window.cmake)
# The page loads dodare.js itself: emcc's own page crashes its minifier at -O2.
set_target_properties(dodare PROPERTIES SUFFIX ".js")
set(web_page "${CMAKE_SOURCE_DIR}/web")
target_link_options(dodare PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # Function names stay in the module, so that a fault in a player's browser names where it was.
  --profiling-funcs
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString,ccall]"
  # The content is packed beside the script and unpacked as it is read (LZ4).
  -sLZ4=1
  "SHELL:--preload-file ${DODARE_CONTENT_DIR}@/content"
  "SHELL:--preload-file ${DODARE_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${DODARE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--pre-js ${web_page}/pre.js")
set_property(TARGET dodare APPEND PROPERTY LINK_DEPENDS "${web_page}/pre.js")
# Resources read the content from the packed folder.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/platform/resources/Resources.cpp"
  PROPERTIES COMPILE_DEFINITIONS DODARE_CONTENT_DIR="/content")

# The page, its service worker (its cache named after this build's files, so that a new build
# replaces the old one), the manifest and the icons, beside the script.
add_custom_command(TARGET dodare POST_BUILD
  COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web/page" "${web_page}" "${CMAKE_BINARY_DIR}"
  COMMENT "Laying out the page" VERBATIM)
