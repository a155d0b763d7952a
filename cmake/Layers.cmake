# lv_add_layer(NAME GLOBS pattern... LIBS lib... [PRIVATE_LIBS lib...])
# A layer is a static library of the sources its globs find; a layer without sources yet is an
# interface library, so that later work only adds files. PRIVATE_LIBS reach the layer's own sources
# alone.
function(lv_add_layer name)
  cmake_parse_arguments(ARG "" "" "GLOBS;LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources)
  foreach(pattern IN LISTS ARG_GLOBS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    # Each source spends most of its compile parsing the same headers; the whole layer compiled as
    # one unit parses them once (docs/performance.md). The names local to a source are its own, so
    # that any batches build; the Release build compiles each source alone.
    if(LV_UNITY_BUILD OR LV_UNITY_LAYERS)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    endif()
    # Clang warns of a constant, a function or a variable that a source declares for itself and
    # never uses only in the file that it was given (-Wunused-const-variable and the like), never
    # in a file that a unit includes, and GCC has no such warning for C++: each source is also
    # checked alone, for the diagnostics only (-fsyntax-only, about four fifths of an unoptimised
    # compile's time), where the layers compile as one unit for a build that is there for the
    # warnings (docs/performance.md).
    if(LV_UNITY_LAYERS)
      add_library(${name}_alone OBJECT ${sources})
      target_include_directories(${name}_alone PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(${name}_alone PRIVATE ${ARG_LIBS} ${ARG_PRIVATE_LIBS})
      target_compile_options(${name}_alone PRIVATE -fsyntax-only)
      set_target_properties(${name}_alone PROPERTIES CXX_COMPILER_LAUNCHER
        "bash;${PROJECT_SOURCE_DIR}/tests/syntax_only_launcher.sh")
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
