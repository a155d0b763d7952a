# The run tree: bin/ beside data/, help/, readme.txt and licence.txt, as the program finds them
# from its own folder, bin/, wherever it is started from.
#
# bin/XRCandImages.zip holds the layout descriptions at its top (the program loads "*.xrc" from
# it) and the images under images/, where the descriptions name them. The images are drawn as SVG
# and rendered to PNG here; help/ gets the same PNGs, which the help pages and the guide show
# from beside them. The PDF guide is rendered from its SVG pages.
set(LV_RUN_DIR ${CMAKE_BINARY_DIR}/run)
set(LV_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources)
set(LV_ARCHIVE_DIR ${CMAKE_BINARY_DIR}/resources/archive)
set(LV_ARCHIVE ${LV_RUN_DIR}/bin/XRCandImages.zip)

find_program(LV_RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB LV_LAYOUTS CONFIGURE_DEPENDS ${LV_RESOURCES_DIR}/xrc/*.xrc)
file(GLOB LV_IMAGE_SOURCES CONFIGURE_DEPENDS ${LV_RESOURCES_DIR}/images/*.svg)
file(GLOB LV_HELP_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/help/*.html)
file(GLOB LV_GUIDE_PAGES CONFIGURE_DEPENDS ${LV_RESOURCES_DIR}/guide/page-*.svg)
list(SORT LV_GUIDE_PAGES)
set(LV_GUIDE_PAGE_NAMES)
foreach(page IN LISTS LV_GUIDE_PAGES)
  get_filename_component(name ${page} NAME)
  list(APPEND LV_GUIDE_PAGE_NAMES ${name})
endforeach()

# The program's own icon is carried in the code, not in the archive.
list(FILTER LV_IMAGE_SOURCES EXCLUDE REGEX "/lorvane-16\\.svg$")

set(LV_ARCHIVE_MEMBERS)
set(LV_ARCHIVE_FILES)
foreach(layout IN LISTS LV_LAYOUTS)
  get_filename_component(name ${layout} NAME)
  add_custom_command(OUTPUT ${LV_ARCHIVE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${layout} ${LV_ARCHIVE_DIR}/${name}
    DEPENDS ${layout}
    VERBATIM)
  list(APPEND LV_ARCHIVE_MEMBERS ${name})
  list(APPEND LV_ARCHIVE_FILES ${LV_ARCHIVE_DIR}/${name})
endforeach()

set(LV_HELP_OUTPUTS)
foreach(image IN LISTS LV_IMAGE_SOURCES)
  get_filename_component(stem ${image} NAME_WE)
  # Rendered at the size the drawing gives itself.
  add_custom_command(OUTPUT ${LV_ARCHIVE_DIR}/images/${stem}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_ARCHIVE_DIR}/images
    COMMAND ${LV_RSVG_CONVERT} --format=png --output=${LV_ARCHIVE_DIR}/images/${stem}.png
            ${image}
    DEPENDS ${image}
    VERBATIM)
  add_custom_command(OUTPUT ${LV_RUN_DIR}/help/${stem}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${LV_ARCHIVE_DIR}/images/${stem}.png
            ${LV_RUN_DIR}/help/${stem}.png
    DEPENDS ${LV_ARCHIVE_DIR}/images/${stem}.png
    VERBATIM)
  list(APPEND LV_ARCHIVE_MEMBERS images/${stem}.png)
  list(APPEND LV_ARCHIVE_FILES ${LV_ARCHIVE_DIR}/images/${stem}.png)
  list(APPEND LV_HELP_OUTPUTS ${LV_RUN_DIR}/help/${stem}.png)
endforeach()

add_custom_command(OUTPUT ${LV_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_RUN_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E rm -f ${LV_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${LV_ARCHIVE} --format=zip -- ${LV_ARCHIVE_MEMBERS}
  WORKING_DIRECTORY ${LV_ARCHIVE_DIR}
  DEPENDS ${LV_ARCHIVE_FILES}
  COMMENT "Packing the layouts and images into ${LV_ARCHIVE}"
  VERBATIM)

foreach(page IN LISTS LV_HELP_PAGES)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${LV_RUN_DIR}/help/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${LV_RUN_DIR}/help/${name}
    DEPENDS ${page}
    VERBATIM)
  list(APPEND LV_HELP_OUTPUTS ${LV_RUN_DIR}/help/${name})
endforeach()

# The guide's pages show the program's drawings from images/ beside them: the renderer reads no
# file outside the folder of the page, so pages and drawings are gathered in one folder first.
set(LV_GUIDE_DIR ${CMAKE_BINARY_DIR}/resources/guide)
file(MAKE_DIRECTORY ${LV_GUIDE_DIR}/images)
add_custom_command(OUTPUT ${LV_RUN_DIR}/help/tarnwell_2010.pdf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_RUN_DIR}/help
  COMMAND ${CMAKE_COMMAND} -E copy ${LV_GUIDE_PAGES} ${LV_GUIDE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${LV_IMAGE_SOURCES} ${LV_GUIDE_DIR}/images
  COMMAND ${LV_RSVG_CONVERT} --format=pdf --output=${LV_RUN_DIR}/help/tarnwell_2010.pdf
          ${LV_GUIDE_PAGE_NAMES}
  WORKING_DIRECTORY ${LV_GUIDE_DIR}
  DEPENDS ${LV_GUIDE_PAGES} ${LV_IMAGE_SOURCES}
  COMMENT "Rendering the PDF guide"
  VERBATIM)
list(APPEND LV_HELP_OUTPUTS ${LV_RUN_DIR}/help/tarnwell_2010.pdf)

set(LV_TEXT_OUTPUTS)
foreach(text readme.txt licence.txt)
  add_custom_command(OUTPUT ${LV_RUN_DIR}/${text}
    COMMAND ${CMAKE_COMMAND} -E copy ${LV_RESOURCES_DIR}/${text} ${LV_RUN_DIR}/${text}
    DEPENDS ${LV_RESOURCES_DIR}/${text}
    VERBATIM)
  list(APPEND LV_TEXT_OUTPUTS ${LV_RUN_DIR}/${text})
endforeach()

add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_RUN_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${LV_RUN_DIR}/data
  DEPENDS ${LV_ARCHIVE} ${LV_HELP_OUTPUTS} ${LV_TEXT_OUTPUTS}
  COMMENT "Staging the run tree in ${LV_RUN_DIR}"
  VERBATIM)
