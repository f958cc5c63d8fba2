# The browser build's libraries, under the names the desktop build finds them by: SDL2 and
# libsodium built for emscripten by tools/web/deps.sh, the header-only ones linked into the
# same prefix, OpenGL ES 3 as WebGL 2 from emscripten itself.
set(FLIGHTLINE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where tools/web/deps.sh put SDL2 and libsodium for the browser")
if(NOT EXISTS "${FLIGHTLINE_WEB_DEPS}/.built")
  message(FATAL_ERROR "${FLIGHTLINE_WEB_DEPS} lacks SDL2, libsodium or stb: run tools/web/deps.sh")
endif()
set(_web_include "${FLIGHTLINE_WEB_DEPS}/include")

function(flightline_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${_web_include}")
  if(ARGN)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

flightline_web_library(SDL2::SDL2 "${FLIGHTLINE_WEB_DEPS}/lib/libSDL2.a")
flightline_web_library(PkgConfig::SODIUM "${FLIGHTLINE_WEB_DEPS}/lib/libsodium.a")
flightline_web_library(glm::glm)
flightline_web_library(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
flightline_web_library(nlohmann_json::nlohmann_json)
flightline_web_library(cereal::cereal)
flightline_web_library(flightline_stb)
flightline_web_library(PkgConfig::GLESV2)
target_link_options(PkgConfig::GLESV2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3)
# One thread: the loader and the audio decoding work on the main thread between frames.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# Its C++ library lacks <coroutine>; ours stands in (web/include).
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
endif()
