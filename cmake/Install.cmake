# `cmake --install`: the game binary, its content and the desktop entry with its icon.
#   <prefix>/bin/airtime
#   <prefix>/share/airtime/assets/...        (found by the binary: see src/app/asset_root.h)
#   <prefix>/share/applications/airtime.desktop
#   <prefix>/share/icons/hicolor/256x256/apps/airtime.png
include(GNUInstallDirs)
install(TARGETS airtime RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/airtime/assets)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/airtime.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/airtime.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
