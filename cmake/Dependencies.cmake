# Every third-party library comes from a Debian -dev package (see README).
if(EMSCRIPTEN)
  # The browser build brings its own (browser/README.md); tests and benchmarks stay native.
  include(${CMAKE_SOURCE_DIR}/browser/cmake/WebDependencies.cmake)
  return()
endif()
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)   # CMake's own FindBullet: float build
find_package(SDL2 REQUIRED)
find_package(TinyGLTF REQUIRED)  # Debian's shared build of the glTF loader
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# libmd's SHA-256, the same digest on the desktop and the web.
pkg_check_modules(MD REQUIRED IMPORTED_TARGET GLOBAL libmd)
add_library(md::md ALIAS PkgConfig::MD)
find_package(OpenAL REQUIRED)  # OpenAL Soft: OpenAL::OpenAL
if(AIRTIME_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(AIRTIME_BENCH)
  find_package(benchmark REQUIRED)
endif()
