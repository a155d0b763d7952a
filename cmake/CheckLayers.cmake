# Checks every include of the sources against the layering of the libraries:
#
#   cmake -DLV_SOURCE_DIR=<tree> [-DLV_STAMP=<file>] -P cmake/CheckLayers.cmake
#
# All layers add the one source root as include folder, so the compiler finds a header of any
# layer from any other; this check is what keeps a lower layer from including a higher one, and
# wxWidgets out of everything but the toolkit side. Each include that breaks the layering is named
# with its file and line, and the script then fails. On success LV_STAMP, when given, is touched.
cmake_minimum_required(VERSION 3.25)

if(NOT LV_SOURCE_DIR OR NOT IS_DIRECTORY "${LV_SOURCE_DIR}")
  message(FATAL_ERROR "CheckLayers: LV_SOURCE_DIR must name the source tree")
endif()
cmake_path(ABSOLUTE_PATH LV_SOURCE_DIR NORMALIZE)

# Folders and their layers, the more specific folder first. Test-side folders are checked as the
# layer they link; "wx" stands for wxWidgets' own headers.
set(lv_folder_layers
  "kiv/wx/=kiv_wx"
  "kiv/=kiv"
  "src/Exception/=kiv"
  "src/General/=kiv"
  "src/Common/=lv_core"
  "src/Core/=lv_core"
  "src/Session/=lv_session"
  "src/ReadXML/=lv_markup"
  "src/UserLogic/WriteMarkup/=lv_markup"
  "src/UserLogic/=lv_userlogic"
  "src/UserWx/=lv_userwx"
  "app/=lorvane"
  "tests/kiv/=kiv"
  "tests/core/=lv_core"
  "tests/session/=lv_session"
  "tests/markup/=lv_markup"
  "tests/userlogic/=lv_userlogic"
  "tests/userwx/=lv_userwx"
  # Helpers shared by the test programs of every layer.
  "tests/support/=test_support"
  # The whole program's tests: a library they load into it, which uses none of its code.
  "tests/program/=kiv"
  # A test program of its own that links no layer (test_outcomes).
  "tests/scripts/=test_support"
  # The toolkit's benchmarks, a program of their own (lv_bench_userwx).
  "bench/userwx/=lv_userwx"
  "bench/=lv_userlogic"
  "fuzz/=lv_userlogic"
  "tools/=lv_core")
set(lv_test_side_folders "tests/" "bench/" "fuzz/" "tools/")
# GTK's own headers (GLib's with them) are for the toolkit side's seams unit, through which alone
# it reaches inside the toolkit, and for the toolkit's tests, which look at GTK under its windows.
set(lv_gtk_users "src/UserWx/ToolkitSeamsWx.cpp" "tests/userwx/")

# What each layer may include: itself and what it links.
set(lv_uses_kiv kiv)
set(lv_uses_kiv_wx kiv kiv_wx wx)
set(lv_uses_lv_core kiv lv_core)
set(lv_uses_lv_session kiv lv_core lv_session)
set(lv_uses_lv_markup kiv lv_core lv_session lv_markup)
set(lv_uses_lv_userlogic kiv lv_core lv_session lv_markup lv_userlogic)
set(lv_uses_lv_userwx kiv kiv_wx lv_core lv_session lv_markup lv_userlogic lv_userwx wx)
set(lv_uses_lorvane ${lv_uses_lv_userwx} lorvane)
# Any test may use the shared helpers, which use no toolkit.
set(lv_uses_test_support kiv lv_core lv_session lv_markup lv_userlogic test_support)

# Sets out_A to the layer of the path (relative to the tree), or to "" when no folder has one.
function(lv_layer_of path_A out_A)
  foreach(entry IN LISTS lv_folder_layers)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 layer)
    string(FIND "${path_A}" "${folder}" at)
    if(at EQUAL 0)
      set(${out_A} "${layer}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_A} "" PARENT_SCOPE)
endfunction()

# Whether path_A begins with one of the prefixes in the list prefixes_A.
function(lv_begins_with_one_of path_A prefixes_A out_A)
  foreach(prefix IN LISTS ${prefixes_A})
    string(FIND "${path_A}" "${prefix}" at)
    if(at EQUAL 0)
      set(${out_A} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_A} FALSE PARENT_SCOPE)
endfunction()

# The line of the first occurrence of text_A in file_A, counted from 1.
function(lv_line_of file_A text_A out_A)
  file(READ "${file_A}" content)
  string(FIND "${content}" "${text_A}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX REPLACE "[^\n]" "" line_ends "${before}")
  string(LENGTH "${line_ends}" count)
  math(EXPR line "${count} + 1")
  set(${out_A} ${line} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE lv_sources RELATIVE "${LV_SOURCE_DIR}"
  "${LV_SOURCE_DIR}/kiv/*" "${LV_SOURCE_DIR}/src/*" "${LV_SOURCE_DIR}/app/*"
  "${LV_SOURCE_DIR}/tests/*" "${LV_SOURCE_DIR}/bench/*" "${LV_SOURCE_DIR}/fuzz/*"
  "${LV_SOURCE_DIR}/tools/*")
list(FILTER lv_sources INCLUDE REGEX "\\.(h|hpp|cpp|cc|ipp)$")
list(SORT lv_sources)

set(lv_faults)
foreach(source IN LISTS lv_sources)
  lv_layer_of("${source}" layer)
  lv_begins_with_one_of("${source}" lv_test_side_folders test_side)
  if(NOT layer)
    # Fixture files are data, whatever they are named.
    if(NOT source MATCHES "^tests/fixtures/")
      list(APPEND lv_faults "${source}:1: error: the file lies in no layer's folder")
    endif()
    continue()
  endif()
  set(full "${LV_SOURCE_DIR}/${source}")
  cmake_path(GET full PARENT_PATH folder)
  file(STRINGS "${full}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(include IN LISTS includes)
    if(NOT include MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(mark "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    # A quoted name is looked for beside the including file first, as the compiler does.
    set(target "")
    if(mark STREQUAL "\"" AND EXISTS "${folder}/${header}")
      set(target "${folder}/${header}")
    elseif(EXISTS "${LV_SOURCE_DIR}/${header}")
      set(target "${LV_SOURCE_DIR}/${header}")
    endif()
    set(fault "")
    if(header MATCHES "^(gtk|gdk|glib|gobject|gio)/" OR header MATCHES "^(glib|glib-object)\\.h$")
      set(used gtk)
      set(used_test_side FALSE)
    elseif(header MATCHES "^wx/")
      set(used wx)
      set(used_test_side FALSE)
    elseif(target)
      cmake_path(NORMAL_PATH target)
      cmake_path(IS_PREFIX LV_SOURCE_DIR "${target}" NORMALIZE inside)
      if(NOT inside)
        continue()
      endif()
      cmake_path(RELATIVE_PATH target BASE_DIRECTORY "${LV_SOURCE_DIR}" OUTPUT_VARIABLE used_path)
      lv_layer_of("${used_path}" used)
      lv_begins_with_one_of("${used_path}" lv_test_side_folders used_test_side)
      if(NOT used)
        continue()
      endif()
    else()
      # The standard library or another library's header.
      continue()
    endif()

    if(used STREQUAL "gtk")
      lv_begins_with_one_of("${source}" lv_gtk_users allowed)
      if(NOT allowed)
        set(fault "${layer} may not include GTK (${header}): only src/UserWx/ToolkitSeamsWx.cpp and "
                  "the toolkit's tests use GTK itself")
      endif()
    elseif(used STREQUAL "test_support" AND test_side)
      # Every test program may use the shared helpers.
    elseif(used_test_side AND NOT test_side)
      set(fault "${layer} may not include test code (${header})")
    elseif(NOT used IN_LIST lv_uses_${layer})
      if(used STREQUAL "wx")
        set(fault "${layer} may not include wxWidgets (${header}): only kiv_wx, lv_userwx and the "
                  "program use the toolkit")
      else()
        set(fault "${layer} may not include ${header}, which belongs to ${used}")
      endif()
    endif()
    if(fault)
      string(CONCAT fault ${fault})
      lv_line_of("${full}" "${include}" line)
      list(APPEND lv_faults "${source}:${line}: error: ${fault}")
    endif()
  endforeach()
endforeach()

if(lv_faults)
  foreach(fault IN LISTS lv_faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH lv_faults count)
  message(FATAL_ERROR "${count} include(s) break the layering of the libraries (see "
                      "cmake/CheckLayers.cmake)")
endif()
if(LV_STAMP)
  file(TOUCH "${LV_STAMP}")
endif()
