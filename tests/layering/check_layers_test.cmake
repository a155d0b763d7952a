# Runs the include check on a copy of the sources with wrong includes planted in it, and expects
# it to name each of them, file and line, and nothing else.
#
#   cmake -DLV_SOURCE_DIR=<sources> -DLV_WORK_DIR=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(tree "${LV_WORK_DIR}/tree")
file(REMOVE_RECURSE "${tree}")
file(GLOB_RECURSE sources RELATIVE "${LV_SOURCE_DIR}"
  "${LV_SOURCE_DIR}/kiv/*" "${LV_SOURCE_DIR}/src/*" "${LV_SOURCE_DIR}/tests/*"
  "${LV_SOURCE_DIR}/bench/*" "${LV_SOURCE_DIR}/fuzz/*" "${LV_SOURCE_DIR}/tools/*")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
foreach(source IN LISTS sources)
  configure_file("${LV_SOURCE_DIR}/${source}" "${tree}/${source}" COPYONLY)
endforeach()

function(run_check out_result out_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLV_SOURCE_DIR=${tree} -P ${LV_SOURCE_DIR}/cmake/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${output}" PARENT_SCOPE)
endfunction()

run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The copy of the sources fails the check before anything is planted:\n"
                      "${output}")
endif()

# A wrong include added to a real unit.
set(unit "${tree}/src/Core/WordSum.cpp")
file(STRINGS "${unit}" unit_lines)
file(READ "${unit}" unit_text)
list(LENGTH unit_lines line_count)
math(EXPR planted_line "${line_count} + 1")
if(NOT unit_text MATCHES "\n$")
  string(APPEND unit_text "\n")
  math(EXPR planted_line "${planted_line} + 1")
endif()
file(WRITE "${unit}" "${unit_text}#include \"src/Session/SessionState.h\"\n")
set(expected "src/Core/WordSum.cpp:${planted_line}: error: lv_core may not include "
             "src/Session/SessionState.h, which belongs to lv_session")
string(CONCAT expected ${expected})
set(faults "${expected}")

# New files: each has its include on line 2, after the header it includes is made.
# Case: file|include line|fault, or nothing where the include is allowed.
set(cases
  "src/Core/Toolkit.h|#include <wx/string.h>|lv_core may not include wxWidgets (wx/string.h): only kiv_wx, lv_userwx and the program use the toolkit"
  "src/UserLogic/Open.cpp|#  include \"kiv/wx/launch.h\"|lv_userlogic may not include kiv/wx/launch.h, which belongs to kiv_wx"
  "src/UserLogic/Frame.cpp|#include<wx/frame.h>|lv_userlogic may not include wxWidgets (wx/frame.h): only kiv_wx, lv_userwx and the program use the toolkit"
  "src/ReadXML/Dynamic.cpp|#include \"src/UserLogic/LVDynamic.h\"|lv_markup may not include src/UserLogic/LVDynamic.h, which belongs to lv_userlogic"
  "src/Session/Markup.cpp|#include \"src/ReadXML/MarkupDigestor.h\"|lv_session may not include src/ReadXML/MarkupDigestor.h, which belongs to lv_markup"
  "kiv/core_user.cpp|#include \"src/Core/WordSum.h\"|kiv may not include src/Core/WordSum.h, which belongs to lv_core"
  "src/General/Launch.cpp|#include \"kiv/wx/launch.h\"|kiv may not include kiv/wx/launch.h, which belongs to kiv_wx"
  "kiv/wx/Logic.cpp|#include \"src/Core/WordSum.h\"|kiv_wx may not include src/Core/WordSum.h, which belongs to lv_core"
  "src/Core/Relative.cpp|#include \"../Session/SessionState.h\"|lv_core may not include ../Session/SessionState.h, which belongs to lv_session"
  "src/Core/Testing.cpp|#include \"tests/support/working_folder.h\"|lv_core may not include test code (tests/support/working_folder.h)"
  "tests/core/session_use_test.cpp|#include \"src/Session/SessionFile.h\"|lv_core may not include src/Session/SessionFile.h, which belongs to lv_session"
  "tests/userlogic/toolkit_test.cpp|#include <wx/app.h>|lv_userlogic may not include wxWidgets (wx/app.h): only kiv_wx, lv_userwx and the program use the toolkit"
  "src/UserWx/Gtk.cpp|#include <gtk/gtk.h>|lv_userwx may not include GTK (gtk/gtk.h): only src/UserWx/ToolkitSeamsWx.cpp and the toolkit's tests use GTK itself"
  "src/UserLogic/Glib.cpp|#include <glib-object.h>|lv_userlogic may not include GTK (glib-object.h): only src/UserWx/ToolkitSeamsWx.cpp and the toolkit's tests use GTK itself"
  "src/Gadgets/Gadget.cpp|#include <vector>|the file lies in no layer's folder"
  "src/ReadXML/Session.cpp|#include \"src/Session/SessionState.h\"|"
  "src/UserWx/Frame.cpp|#include <wx/frame.h>|"
  "src/UserWx/Open.cpp|#include \"kiv/wx/launch.h\"|"
  "app/Main.cpp|#include \"src/UserWx/Frame.h\"|"
  "tests/userwx/frame_use_test.cpp|#include <wx/app.h>|"
  "tests/userwx/gdk_use_test.cpp|#include <gdk/gdk.h>|"
  "tests/kiv/folder_test.cpp|#include \"tests/support/working_folder.h\"|"
  "tests/core/support_test.cpp|#include \"matrix_test_support.h\"|"
  "src/Core/Commented.cpp|// #include <wx/string.h>|"
  "src/Core/Standard.cpp|#include <string>|")
file(WRITE "${tree}/src/UserWx/Frame.h" "#pragma once\n")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 include)
  file(WRITE "${tree}/${file}" "// Planted by the layering test.\n${include}\n")
  list(GET fields 2 fault)
  if(fault)
    if(fault STREQUAL "the file lies in no layer's folder")
      list(APPEND faults "${file}:1: error: ${fault}")
    else()
      list(APPEND faults "${file}:2: error: ${fault}")
    endif()
  endif()
endforeach()

run_check(result output)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with wrong includes:\n${output}")
endif()
set(failed FALSE)
foreach(fault IN LISTS faults)
  string(FIND "${output}" "${fault}\n" at)
  if(at EQUAL -1)
    message(NOTICE "Not reported: ${fault}")
    set(failed TRUE)
  endif()
endforeach()
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" reported "${output}")
list(LENGTH reported reported_count)
list(LENGTH faults fault_count)
if(NOT reported_count EQUAL fault_count)
  message(NOTICE "${reported_count} faults reported for ${fault_count} planted")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "The check's report:\n${output}")
endif()
file(REMOVE_RECURSE "${tree}")
