# The installation: cmake --install <build> --prefix DIR puts the programs in DIR/bin, the
# engine module in DIR/lib/quarn2015, the help pages in DIR/share/quarn2015/help, the icon in
# DIR/share/icons/hicolor/scalable/apps and the desktop entry in DIR/share/applications. The
# programs find the module and the pages from their own folder (app/core/ProgramFolder.h), never
# from the build tree; the desktop entry names the program by its installed path.
set(QUARN_INSTALL_NAME quarn2015)
set(QUARN_INSTALL_BIN_DIR bin)
set(QUARN_INSTALL_ENGINE_DIR lib/${QUARN_INSTALL_NAME})
set(QUARN_INSTALL_HELP_DIR share/${QUARN_INSTALL_NAME}/help)

# The programs' view of the installation: its folders relative to theirs.
file(RELATIVE_PATH quarn_engine_from_bin /prefix/${QUARN_INSTALL_BIN_DIR}
  /prefix/${QUARN_INSTALL_ENGINE_DIR})
file(RELATIVE_PATH quarn_help_from_bin /prefix/${QUARN_INSTALL_BIN_DIR}
  /prefix/${QUARN_INSTALL_HELP_DIR})
target_compile_definitions(app_core PRIVATE
  QUARN_INSTALLED_ENGINE_FOLDER="${quarn_engine_from_bin}"
  QUARN_INSTALLED_HELP_FOLDER="${quarn_help_from_bin}")

install(TARGETS QUARN2015_DLL LIBRARY DESTINATION ${QUARN_INSTALL_ENGINE_DIR})
install(TARGETS quarn-run RUNTIME DESTINATION ${QUARN_INSTALL_BIN_DIR})

if(TARGET WINQUARN2015)
  install(TARGETS WINQUARN2015 RUNTIME DESTINATION ${QUARN_INSTALL_BIN_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${QUARN_INSTALL_HELP_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${QUARN_INSTALL_NAME}.svg
    DESTINATION share/icons/hicolor/scalable/apps)
  # The desktop entry names the program where it is installed, so it starts from a menu
  # whatever the prefix and the user's PATH; the prefix is known only when installing.
  install(CODE "
    set(QUARN_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/resources/desktop/${QUARN_INSTALL_NAME}.desktop.in\")
    set(QUARN_DESKTOP_STAGE_DIR \"${CMAKE_CURRENT_BINARY_DIR}/desktop\")
    set(QUARN_INSTALL_BIN_DIR \"${QUARN_INSTALL_BIN_DIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
endif()
