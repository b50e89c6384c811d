# Shared warning and sanitizer flags, applied per target by airtime_target_defaults().
add_library(airtime_options INTERFACE)
target_compile_options(airtime_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(AIRTIME_WERROR)
  target_compile_options(airtime_options INTERFACE -Werror)
endif()
if(AIRTIME_SANITIZE)
  target_compile_options(airtime_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(airtime_options INTERFACE -fsanitize=address,undefined)
endif()

# Every library of the project links this, so one place decides flags.
function(airtime_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC airtime_options ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# A GoogleTest executable registered with ctest; each test runs in its own temporary data directory.
function(airtime_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE airtime_options airtime_testing ${ARG_DEPS} GTest::gtest GTest::gmock)
  # The test code is glue around the game's libraries (which keep -O2); optimising GoogleTest's
  # macro expansions took a third of the tests' compile time.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  target_compile_definitions(${name} PRIVATE AIRTIME_ASSET_DIR="${AIRTIME_ASSET_DIR}")
  set(properties ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
