# The windowed game: SDL2 window with an OpenGL 3.3 core context, the renderer and UI drawing
# (src/render), the window's input, audio and frame loop (src/app/window), and `dodare` itself.
# The browser build (cmake/web/Web.cmake) makes the same targets from the same sources, on WebGL 2.
if(EMSCRIPTEN)
  # cmake/web/Libraries.cmake made SDL2, Dear ImGui and its back end's paths; emcc brings WebGL.
  set(gl_lib)
  set(render_defs DODARE_FONT_DIR="/fonts" IMGUI_IMPL_OPENGL_ES3)
else()
  find_package(OpenGL REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

  # Dear ImGui's OpenGL 3 back end ships as a source file; we compile it ourselves.
  find_file(DODARE_IMGUI_GL3_SRC imgui_impl_opengl3.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends /usr/share/imgui/backends REQUIRED NO_DEFAULT_PATH)
  find_path(DODARE_IMGUI_BACKEND_INC imgui_impl_opengl3.h PATHS /usr/include/imgui/backends REQUIRED)

  # The UI font; DejaVu Sans has every Vietnamese letter.
  set(DODARE_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of DejaVuSans.ttf")
  set(gl_lib OpenGL::GL)
  set(render_defs DODARE_FONT_DIR="${DODARE_FONT_DIR}")
endif()

file(GLOB render_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/render/*.cpp")
add_library(dodare_render STATIC ${render_srcs} ${DODARE_IMGUI_GL3_SRC})
target_include_directories(dodare_render PUBLIC "${CMAKE_SOURCE_DIR}/src" "${DODARE_IMGUI_BACKEND_INC}")
target_link_libraries(dodare_render PUBLIC dodare_platform PkgConfig::IMGUI ${gl_lib})
target_compile_definitions(dodare_render PRIVATE ${render_defs})
set_source_files_properties(${DODARE_IMGUI_GL3_SRC} PROPERTIES COMPILE_OPTIONS "-w")

file(GLOB window_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/window/*.cpp")
dodare_platform_sources(window_srcs)
add_library(dodare_window STATIC ${window_srcs})
target_link_libraries(dodare_window PUBLIC dodare_app dodare_render PkgConfig::SDL2)

add_executable(dodare src/app/main/game.cpp)
target_link_libraries(dodare PRIVATE dodare_window)
