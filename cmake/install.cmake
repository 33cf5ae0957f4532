# cmake --install: the game, its content, its icon and its desktop entry. The game finds its content from where its
# program lies, so the installed tree can be moved.
set(icon ${PROJECT_BINARY_DIR}/icon/app_icon.png)
file(GLOB icon_sources CONFIGURE_DEPENDS assets/art/title/* assets/art/cats/*)
add_custom_command(OUTPUT ${icon} DEPENDS felimoor-sheets ${icon_sources}
  COMMAND felimoor-sheets ${PROJECT_BINARY_DIR}/icon --assets ${PROJECT_SOURCE_DIR}/assets --only app_icon --separate)
add_custom_target(icon ALL DEPENDS ${icon})

install(TARGETS felimoor felimoor-server DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/felimoor PATTERN sources EXCLUDE PATTERN README.md EXCLUDE)
install(FILES ${icon} DESTINATION share/icons/hicolor/256x256/apps RENAME felimoor.png)
install(FILES src/app/felimoor.desktop DESTINATION share/applications)
