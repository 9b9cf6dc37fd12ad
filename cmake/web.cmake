# The libraries of the browser build, under the names the desktop's find_package() calls give them.
# JSON, GLM, CLI11, fmt and spdlog are Debian's headers, each folder put on the include path alone (the
# whole system folder would bring the desktop's C library headers along); SDL is built for the browser by
# scripts/web, into TOVAL_WEB_DEPS.
set(TOVAL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "where scripts/web builds SDL for the browser")

set(toval_web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY ${toval_web_headers})
foreach(folder nlohmann glm CLI fmt spdlog)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/web installs the packages that hold it")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${toval_web_headers}/${folder} SYMBOLIC)
endforeach()

function(toval_web_headers_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${toval_web_headers})
endfunction()
toval_web_headers_target(nlohmann_json::nlohmann_json)
toval_web_headers_target(glm::glm)
toval_web_headers_target(CLI11::CLI11)
toval_web_headers_target(fmt::fmt-header-only)
set_target_properties(fmt::fmt-header-only PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
# The page has one thread (platform/web/one_thread.cpp).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(toval_fmt INTERFACE)
target_link_libraries(toval_fmt INTERFACE fmt::fmt-header-only)
add_library(toval_spdlog INTERFACE)
target_compile_definitions(toval_spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(toval_spdlog INTERFACE toval_fmt)

set(toval_web_sdl "${TOVAL_WEB_DEPS}/sdl2")
if(NOT EXISTS ${toval_web_sdl}/lib/libSDL2.a)
  message(FATAL_ERROR "${toval_web_sdl}/lib/libSDL2.a is missing: scripts/web builds it")
endif()
add_library(PkgConfig::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  IMPORTED_LOCATION ${toval_web_sdl}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${toval_web_sdl}/include/SDL2)
set(TOVAL_GLES3_INCLUDE_DIR "")

# Emscripten 3.1.6's C++ library lacks C++20's <coroutine>: a stand-in (platform/web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game's loaders report bad data by throwing; WebGL 2 is OpenGL ES 3.0.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1)
# CMake knows no whole-archive linking for emscripten; its linker takes GNU ld's options.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
