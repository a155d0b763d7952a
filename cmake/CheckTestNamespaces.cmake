# Checks that every test source that the sanitizer build compiles in batches keeps its code in a
# namespace of its own, lvtest_file::<file stem>:
#
#   cmake -DLV_SOURCE_DIR=<tree> [-DLV_STAMP=<file>] -P cmake/CheckTestNamespaces.cmake
#
# That build compiles each test program sixteen sources to a unit, and each benchmark program as
# one (tests/CMakeLists.txt, bench/CMakeLists.txt): the names of one source are then seen by the
# sources after it, so that a call can bind to another source's overload of a helper, or a "using
# namespace" reach past its file, where the source compiled alone (as the clang build checks it)
# means something else. Inside its own namespace a source finds its own names first, and its
# using-directives end with it. Only these may stand outside: comments, the preprocessor's lines,
# main(), which must be global, from its first line to the end of the file, and, before the
# namespace opens, whole blocks of another named namespace (a PrintTo that GoogleTest finds only
# beside the program's type).
#
# The test programs' folders are tests/<folder>/, but for tests/program/ and tests/scripts/, whose
# programs have one source each; the benchmarks' are bench/ and bench/userwx/. Each fault is named
# with its file and line, and the script then fails. On success LV_STAMP, when given, is touched.
cmake_minimum_required(VERSION 3.25)

if(NOT LV_SOURCE_DIR OR NOT IS_DIRECTORY "${LV_SOURCE_DIR}")
  message(FATAL_ERROR "CheckTestNamespaces: LV_SOURCE_DIR must name the source tree")
endif()

file(GLOB lv_sources RELATIVE "${LV_SOURCE_DIR}" "${LV_SOURCE_DIR}/tests/*/*.cpp"
     "${LV_SOURCE_DIR}/bench/*.cpp" "${LV_SOURCE_DIR}/bench/userwx/*.cpp")
list(FILTER lv_sources EXCLUDE REGEX "^tests/(program|scripts)/")
list(SORT lv_sources)

set(lv_faults)
foreach(source IN LISTS lv_sources)
  cmake_path(GET source STEM stem)
  set(name "lvtest_file::${stem}")
  set(opening "namespace ${name} {")
  set(closing "} // namespace ${name}")
  # One entry per line. A list would take "[" as binding the lines after it into one entry, and
  # ";" and "\" as a separator and an escape: each is read as a word of its own.
  file(READ "${LV_SOURCE_DIR}/${source}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  # before: the namespace has not opened; other: in a block of another namespace before it;
  # inside: in the namespace; after: closed.
  set(state before)
  set(other_line "")
  set(fault "")
  set(number 0)
  set(in_comment FALSE)
  set(continued FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(state STREQUAL "inside")
      if(line STREQUAL closing)
        set(state after)
      elseif(line MATCHES "^[ \t]*#[ \t]*include")
        set(fault "${number}: error: #include inside namespace ${name}")
        break()
      endif()
      continue()
    endif()
    if(continued)
      if(NOT line MATCHES "<backslash>$")
        set(continued FALSE)
      endif()
      continue()
    elseif(in_comment)
      if(line MATCHES "\\*/")
        set(in_comment FALSE)
      endif()
      continue()
    elseif(line MATCHES "^[ \t]*(//|$)")
      continue()
    elseif(line MATCHES "^[ \t]*/\\*")
      if(NOT line MATCHES "\\*/")
        set(in_comment TRUE)
      endif()
      continue()
    elseif(line MATCHES "^[ \t]*#")
      if(line MATCHES "<backslash>$")
        set(continued TRUE)
      endif()
      continue()
    endif()

    if(state STREQUAL "other")
      if(line STREQUAL other_end)
        set(state before)
      endif()
    elseif(line MATCHES "^int main\\(")
      break()
    elseif(state STREQUAL "before" AND line STREQUAL opening)
      set(state inside)
      set(opened_line ${number})
    elseif(state STREQUAL "before" AND line MATCHES "^namespace ([A-Za-z_][A-Za-z0-9_:]*) {$"
           AND NOT line MATCHES "^namespace lvtest_file(::| )")
      string(REGEX REPLACE "^namespace (.*) {$" "} // namespace \\1" other_end "${line}")
      set(state other)
      if(NOT other_line)
        set(other_line ${number})
      endif()
    else()
      set(fault "${number}: error: code outside namespace ${name}, which holds each test source's "
                "own code")
      break()
    endif()
  endforeach()
  if(fault)
  elseif(state STREQUAL "inside")
    set(fault "${opened_line}: error: namespace ${name} is not closed by \"${closing}\"")
  elseif(other_line AND NOT state STREQUAL "after")
    # Another namespace's block is no place for a test source's own code.
    set(fault "${other_line}: error: code outside namespace ${name}, which holds each test "
              "source's own code")
  endif()
  if(fault)
    string(CONCAT fault ${fault})
    list(APPEND lv_faults "${source}:${fault}")
  endif()
endforeach()

if(lv_faults)
  foreach(fault IN LISTS lv_faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH lv_faults count)
  message(FATAL_ERROR "${count} test source(s) keep code outside a namespace of their own (see "
                      "cmake/CheckTestNamespaces.cmake)")
endif()
if(LV_STAMP)
  file(TOUCH "${LV_STAMP}")
endif()
