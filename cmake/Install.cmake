# Installing: the run tree goes under <prefix>/lib/lorvane as it stands (bin/ beside data/, help/
# and the text files, where the program finds them from its own folder), with a launcher in
# <prefix>/bin and a desktop entry and icons under <prefix>/share, so that the program appears in
# the menus of freedesktop desktops.
set(LV_INSTALL_ROOT lib/lorvane)

install(TARGETS lorvane RUNTIME DESTINATION ${LV_INSTALL_ROOT}/bin)
install(FILES ${LV_RUN_DIR}/bin/XRCandImages.zip DESTINATION ${LV_INSTALL_ROOT}/bin)
install(DIRECTORY ${LV_RUN_DIR}/data ${LV_RUN_DIR}/help DESTINATION ${LV_INSTALL_ROOT})
install(FILES ${LV_RUN_DIR}/readme.txt ${LV_RUN_DIR}/licence.txt DESTINATION ${LV_INSTALL_ROOT})
install(PROGRAMS ${LV_RESOURCES_DIR}/desktop/lorvane.sh DESTINATION bin RENAME lorvane)

# The icon as drawn, and rendered at the sizes that menus ask for first.
set(LV_ICON_SOURCE ${LV_RESOURCES_DIR}/images/lorvane-16.svg)
set(LV_ICON_DIR ${CMAKE_BINARY_DIR}/resources/icons)
set(LV_ICON_OUTPUTS)
foreach(size 16 48)
  add_custom_command(OUTPUT ${LV_ICON_DIR}/${size}/lorvane.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_ICON_DIR}/${size}
    COMMAND ${LV_RSVG_CONVERT} --format=png --width=${size} --height=${size}
            --output=${LV_ICON_DIR}/${size}/lorvane.png ${LV_ICON_SOURCE}
    DEPENDS ${LV_ICON_SOURCE}
    VERBATIM)
  list(APPEND LV_ICON_OUTPUTS ${LV_ICON_DIR}/${size}/lorvane.png)
  install(FILES ${LV_ICON_DIR}/${size}/lorvane.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${LV_ICON_OUTPUTS})
install(FILES ${LV_ICON_SOURCE} DESTINATION share/icons/hicolor/scalable/apps RENAME lorvane.svg)

# The desktop entry names the launcher by its absolute path, which is known only when installing
# (the prefix may be given then), so it is written at that time.
install(CODE "set(LV_DESKTOP_TEMPLATE \"${LV_RESOURCES_DIR}/desktop/lorvane.desktop.in\")
  set(LV_DESKTOP_ENTRY \"${CMAKE_BINARY_DIR}/resources/desktop/lorvane.desktop\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
