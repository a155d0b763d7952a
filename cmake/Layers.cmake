# lv_add_layer(NAME GLOBS pattern... LIBS lib...)
# A layer is a static library of the sources its globs find; a layer without sources yet is an
# interface library, so that later work only adds files.
function(lv_add_layer name)
  cmake_parse_arguments(ARG "" "" "GLOBS;LIBS" ${ARGN})
  set(sources)
  foreach(pattern IN LISTS ARG_GLOBS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    # Each source spends most of its compile parsing the same headers; the whole layer compiled as
    # one unit parses them once (docs/performance.md). The names local to a source are its own, so
    # that any batches build; the Release build compiles each source alone.
    if(LV_UNITY_BUILD OR LV_UNITY_LAYERS)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
