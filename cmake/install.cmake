# cmake --install: the game, its content, its icons, its desktop entry and what software centres read of it. The game
# finds its content from where its program lies, so the installed tree can be moved.
file(GLOB icon_sources CONFIGURE_DEPENDS assets/art/title/* assets/art/cats/*)
# The icon is drawn afresh at each size, so that the small ones are as sharp as the large.
set(icons)
foreach(size 48 64 128 256)
  set(icon ${PROJECT_BINARY_DIR}/icon/${size}/app_icon.png)
  math(EXPR scale_thousandths "${size} * 1000 / 256")
  set(scale 0.${scale_thousandths})
  if(size EQUAL 256)
    set(scale 1)
  endif()
  add_custom_command(OUTPUT ${icon} DEPENDS felimoor-sheets ${icon_sources}
    COMMAND felimoor-sheets ${PROJECT_BINARY_DIR}/icon/${size} --assets ${PROJECT_SOURCE_DIR}/assets --only app_icon
            --separate --scale ${scale})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME felimoor.png)
  list(APPEND icons ${icon})
endforeach()
add_custom_target(icon ALL DEPENDS ${icons})

install(TARGETS felimoor felimoor-server DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/felimoor PATTERN sources EXCLUDE PATTERN README.md EXCLUDE)
install(FILES src/app/felimoor.desktop DESTINATION share/applications)
install(FILES src/app/felimoor.metainfo.xml DESTINATION share/metainfo)
