# The third-party pieces of the web build. Nothing here is found on the system the native way:
# header-only libraries come from Debian's -dev packages (their headers only, not /usr/include as a
# whole, which holds the host's C library), and Bullet, pugixml and libmd's SHA-256 are compiled from
# Debian's source packages (browser/fetch-sources.sh) with the web toolchain.

set(AIRTIME_WEB_SOURCES "" CACHE PATH "Debian source packages unpacked by browser/fetch-sources.sh")
if(NOT AIRTIME_WEB_SOURCES OR NOT EXISTS "${AIRTIME_WEB_SOURCES}/bullet/src/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "AIRTIME_WEB_SOURCES must name the folder browser/fetch-sources.sh filled (run ./web)")
endif()
set(web_src "${AIRTIME_WEB_SOURCES}")

# Every object of the web build: C++ exceptions (the loaders and the save file's checks throw) and
# tail calls (coroutines hand over by tail call). No threads: shared memory needs a cross-origin
# isolated page, which a plain static host does not give; the game's thread users work on the main
# thread instead (platform/core/threads.h). Exceptions are Emscripten's JavaScript-based ones: this
# toolchain's WebAssembly exceptions have failed to match a catch of a base-class pointer, which the
# scene loader's type checks use.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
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
# The game only reads models: every includer leaves the image writer out, as the implementation does.
target_compile_definitions(airtime_web_tinygltf INTERFACE TINYGLTF_NO_STB_IMAGE_WRITE)
airtime_web_third_party(airtime_web_tinygltf)
add_library(TinyGLTF::TinyGLTF ALIAS airtime_web_tinygltf)

add_library(airtime_web_pugixml STATIC "${web_src}/pugixml/src/pugixml.cpp")
target_include_directories(airtime_web_pugixml SYSTEM PUBLIC "${web_src}/pugixml/src")
airtime_web_third_party(airtime_web_pugixml)
add_library(pugixml::pugixml ALIAS airtime_web_pugixml)

# libmd's SHA-256, built from its Debian source as the desktop links Debian's libmd.
set(web_md_config "${CMAKE_BINARY_DIR}/web-libmd")
# Written only when it differs: a rewrite at each configure would rebuild libmd and relink the game.
file(CONFIGURE OUTPUT "${web_md_config}/config.h" CONTENT "/* libmd built for the web: nothing to configure */\n")
add_library(airtime_web_md STATIC "${web_src}/libmd/src/sha2.c")
target_include_directories(airtime_web_md PRIVATE "${web_md_config}" "${web_src}/libmd/src")
target_include_directories(airtime_web_md SYSTEM PUBLIC "${web_src}/libmd/include")
airtime_web_third_party(airtime_web_md)
add_library(md::md ALIAS airtime_web_md)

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
  # The page packs only the font's Latin, punctuation and arrow glyphs (what the game's texts use):
  # a tenth of the whole font's bytes. The game finds it at the system font's path.
  # Debian's Python, which has python3-fonttools (scripts/deps-web.sh); without it the whole font.
  find_program(AIRTIME_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  set(subset_missing 1)
  if(AIRTIME_WEB_PYTHON)
    execute_process(COMMAND "${AIRTIME_WEB_PYTHON}" -c "import fontTools.subset" RESULT_VARIABLE subset_missing
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  set(packed_font "${font}")
  if(subset_missing EQUAL 0)
    set(packed_font "${CMAKE_BINARY_DIR}/web-font/DejaVuSans.ttf")
    add_custom_command(OUTPUT "${packed_font}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/web-font"
      COMMAND "${AIRTIME_WEB_PYTHON}" -m fontTools.subset "${font}" "--output-file=${packed_font}"
              "--unicodes=U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2190-21FF,U+2212,U+2713,U+2715,U+25A0-25FF"
              "--layout-features=*" --notdef-outline
      DEPENDS "${font}" VERBATIM)
    add_custom_target(${target}_font DEPENDS "${packed_font}")
    add_dependencies(${target} ${target}_font)
  endif()
  # What the first frame does not need comes after it, fetched by the page (browser/late-files.txt).
  set(late_list "${CMAKE_SOURCE_DIR}/browser/late-files.txt")
  file(STRINGS "${late_list}" late_patterns REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${late_list}")
  set(late_excludes)
  foreach(pattern IN LISTS late_patterns)
    list(APPEND late_excludes "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/${pattern}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${shell}/index.html"
    "SHELL:--pre-js ${shell}/airtime-pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    ${late_excludes}
    "SHELL:--preload-file ${packed_font}@${font}"
    -sMINIFY_HTML=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -lidbfs.js -sFORCE_FILESYSTEM=1
    # A small start that grows on demand: a phone refuses a large first reservation.
    -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web,worker,node
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']")
  # browser/build.sh rewrites the stamp when a file under assets/ changes, so the packed data follows.
  set(assets_stamp "${CMAKE_BINARY_DIR}/assets.stamp")
  if(NOT EXISTS "${assets_stamp}")
    file(WRITE "${assets_stamp}" "\n")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}/index.html;${shell}/airtime-pre.js;${assets_stamp};${packed_font};${late_list}")
endfunction()
