# The run tree: bin/ beside data/, help/ and readme.txt, so that the program's relative paths
# ("../data/...") hold when it runs from bin/.
set(LV_RUN_DIR ${CMAKE_BINARY_DIR}/run)
add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LV_RUN_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${LV_RUN_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/help ${LV_RUN_DIR}/help
  COMMENT "Staging the run tree in ${LV_RUN_DIR}"
  VERBATIM)
if(EXISTS ${PROJECT_SOURCE_DIR}/readme.txt)
  add_custom_command(TARGET stage POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/readme.txt ${LV_RUN_DIR}/readme.txt)
endif()
