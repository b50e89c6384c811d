# The third-party pieces of the web build. Nothing here is found on the system the native way:
# header-only libraries come from Debian's -dev packages (their headers only, not /usr/include as a
# whole, which holds the host's C library), and Bullet, pugixml and libmd's SHA-256 are compiled from
# Debian's source packages (browser/fetch-sources.sh) with the web toolchain.

set(AIRTIME_WEB_SOURCES "" CACHE PATH "Debian source packages unpacked by browser/fetch-sources.sh")
if(NOT AIRTIME_WEB_SOURCES OR NOT EXISTS "${AIRTIME_WEB_SOURCES}/bullet/src/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "AIRTIME_WEB_SOURCES must name the folder browser/fetch-sources.sh filled (run ./web)")
endif()
set(web_src "${AIRTIME_WEB_SOURCES}")

# Every object of the web build: threads (scene loading and analytics run on workers, which share
# memory only with the page cross-origin isolated, see browser/serve.py), C++ exceptions (the
# loaders and the save file's checks throw), and tail calls (coroutines hand over by tail call).
# Exceptions are Emscripten's JavaScript-based ones: with threads, this toolchain's WebAssembly
# exceptions never match a catch of a base-class pointer, which the scene loader's type checks use.
add_compile_options(-pthread -fexceptions -mtail-call)
add_link_options(-pthread -fexceptions -mtail-call)
add_library(Threads::Threads INTERFACE IMPORTED)

# Standard names the web toolchain lacks (<coroutine>) and the GL header the renderer includes.
target_include_directories(airtime_options SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/browser/include")

# Only the header-only libraries' own folders, linked into one private include root.
set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann glm)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${web_headers}")
# WebGL's functions are linked directly: no loader library.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
# Emscripten's own OpenAL, on Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# Third-party code is built optimised and without the project's warnings.
function(airtime_web_third_party name)
  target_compile_options(${name} PRIVATE -O2 -w)
endfunction()

add_library(airtime_web_stb STATIC "${CMAKE_SOURCE_DIR}/browser/stb_implementation.c")
target_include_directories(airtime_web_stb SYSTEM PUBLIC /usr/include/stb)
airtime_web_third_party(airtime_web_stb)
add_library(PkgConfig::STB ALIAS airtime_web_stb)

# tinygltf: Debian's header, its implementation compiled once here (natively Debian's shared build).
file(MAKE_DIRECTORY "${web_headers}/tinygltf")
file(CREATE_LINK "/usr/include/tiny_gltf.h" "${web_headers}/tinygltf/tiny_gltf.h" SYMBOLIC)
add_library(airtime_web_tinygltf STATIC "${CMAKE_SOURCE_DIR}/browser/tinygltf_implementation.cpp")
target_include_directories(airtime_web_tinygltf SYSTEM PUBLIC "${web_headers}/tinygltf" "${web_headers}")
target_link_libraries(airtime_web_tinygltf PRIVATE airtime_web_stb)
airtime_web_third_party(airtime_web_tinygltf)
add_library(TinyGLTF::TinyGLTF ALIAS airtime_web_tinygltf)

add_library(airtime_web_pugixml STATIC "${web_src}/pugixml/src/pugixml.cpp")
target_include_directories(airtime_web_pugixml SYSTEM PUBLIC "${web_src}/pugixml/src")
airtime_web_third_party(airtime_web_pugixml)
add_library(pugixml::pugixml ALIAS airtime_web_pugixml)

# libmd's SHA-256 stands in for OpenSSL's (the same digest), which has no web build here.
set(web_md_config "${CMAKE_BINARY_DIR}/web-libmd")
file(WRITE "${web_md_config}/config.h" "/* libmd built for the web: nothing to configure */\n")
add_library(airtime_web_md STATIC "${web_src}/libmd/src/sha2.c")
target_include_directories(airtime_web_md PRIVATE "${web_md_config}" "${web_src}/libmd/src")
target_include_directories(airtime_web_md SYSTEM PUBLIC "${web_src}/libmd/include")
airtime_web_third_party(airtime_web_md)
add_library(OpenSSL::Crypto ALIAS airtime_web_md)

# Bullet's float build, the three libraries the game links natively, from Bullet's own lists.
set(BULLET_PHYSICS_SOURCE_DIR "${web_src}/bullet")
set(BULLET_VERSION 3.24)
set(INSTALL_LIBS OFF)
foreach(part LinearMath BulletCollision BulletDynamics)
  add_subdirectory("${web_src}/bullet/src/${part}" "${CMAKE_BINARY_DIR}/web-bullet/${part}" EXCLUDE_FROM_ALL)
  airtime_web_third_party(${part})
endforeach()
set(BULLET_INCLUDE_DIRS "${web_src}/bullet/src")
set(BULLET_LIBRARIES BulletDynamics BulletCollision LinearMath)

# The game's page: the shell, the glue, the packed assets and the font, the browser's interfaces.
function(airtime_web_page target)
  set(shell "${CMAKE_SOURCE_DIR}/browser/shell")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${shell}/index.html"
    "SHELL:--pre-js ${shell}/airtime-pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${font}"
    -sMINIFY_HTML=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sINITIAL_MEMORY=536870912
    -sPTHREAD_POOL_SIZE=8
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web,worker,node
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}/index.html;${shell}/airtime-pre.js")
endfunction()
