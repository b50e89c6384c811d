# Installs the build into a fresh prefix and checks the layout the game and desktops expect.
# Run by ctest: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()
foreach(file
    bin/airtime
    share/airtime/assets/scenes/build_list.json
    share/airtime/assets/sounds/engine_rookie.wav
    share/airtime/assets/sounds/music_menu.ogg
    share/applications/airtime.desktop
    share/icons/hicolor/256x256/apps/airtime.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/airtime.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=airtime")
  message(FATAL_ERROR "the desktop entry starts '${exec}', expected Exec=airtime")
endif()
# The installed game validates one of its own installed scenes.
execute_process(COMMAND "${PREFIX}/bin/airtime" --validate "${PREFIX}/share/airtime/assets/scenes/MainMenu.json"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installed airtime --validate failed: ${out}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
