# Checks that every test source that the sanitizer build compiles in batches keeps its code in a
# namespace of its own, lvtest_file::<file stem>, and that the headers that they include keep
# theirs in namespaces of the tests' own:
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
# namespace opens, whole blocks of another named namespace that hold only GoogleTest's PrintTo
# (which GoogleTest finds only beside the program's type); anything else there, a using-directive
# or a helper that a call of the program's type finds by its arguments, would reach the sources
# after it.
#
# A header reaches, in a unit, the sources after the one that includes it, whether they include it
# or not. Its code stands in named namespaces of the tests' own: none of the program's (a
# namespace that a header under kiv/, src/ or app/ opens), nor std or testing, where a call of a
# later source, made with the program's types, would find it by its arguments; and nothing at
# global scope, where the names that a source brings in with its using-directives are looked up.
# No using-directive stands at namespace scope in a header: it would reach every later source that
# uses the namespace. Comments and the preprocessor's lines may stand anywhere.
#
# The test programs' folders are tests/<folder>/, but for tests/program/ and tests/scripts/, whose
# programs have one source each; the benchmarks' are bench/ and bench/userwx/; the headers are
# those in the same folders. Each fault is named with its file and line, and the script then
# fails. On success LV_STAMP, when given, is touched.
cmake_minimum_required(VERSION 3.25)

if(NOT LV_SOURCE_DIR OR NOT IS_DIRECTORY "${LV_SOURCE_DIR}")
  message(FATAL_ERROR "CheckTestNamespaces: LV_SOURCE_DIR must name the source tree")
endif()

file(GLOB lv_sources RELATIVE "${LV_SOURCE_DIR}" "${LV_SOURCE_DIR}/tests/*/*.cpp"
     "${LV_SOURCE_DIR}/bench/*.cpp" "${LV_SOURCE_DIR}/bench/userwx/*.cpp")
list(FILTER lv_sources EXCLUDE REGEX "^tests/(program|scripts)/")
list(SORT lv_sources)
file(GLOB lv_headers RELATIVE "${LV_SOURCE_DIR}" "${LV_SOURCE_DIR}/tests/*/*.h"
     "${LV_SOURCE_DIR}/bench/*.h" "${LV_SOURCE_DIR}/bench/userwx/*.h")
list(FILTER lv_headers EXCLUDE REGEX "^tests/(program|scripts)/")
list(SORT lv_headers)

# The lines of file $2 (of the tree), one entry each, in the list $1. A list would take "[" as
# binding the lines after it into one entry, and ";" and "\" as a separator and an escape: each is
# read as a word of its own.
function(read_lines variable file)
  file(READ "${LV_SOURCE_DIR}/${file}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

# The code of line $2 (as read_lines gives it), without its literals and its comment, in $1.
function(code_of variable line)
  string(REPLACE "<backslash><backslash>" "" line "${line}")
  string(REGEX REPLACE "<backslash>[\"']" "" line "${line}")
  string(REGEX REPLACE "\"[^\"]*\"|'[^']*'" "" line "${line}")
  string(REGEX REPLACE "//.*" "" line "${line}")
  string(REGEX REPLACE "/\\*.*\\*/" "" line "${line}")
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# The braces "{" and "}" of code $2, in order, in the list $1.
function(braces_of variable code)
  string(REGEX MATCHALL "[{}]" braces "${code}")
  set(${variable} "${braces}" PARENT_SCOPE)
endfunction()

# Sets non_code to whether the caller's line is no code: a blank line, a comment or a directive,
# or the rest of one; in_comment and continued, the caller's too, carry a comment and a continued
# directive over to the next line.
macro(pass_non_code)
  set(non_code TRUE)
  if(continued)
    if(NOT line MATCHES "<backslash>$")
      set(continued FALSE)
    endif()
  elseif(in_comment)
    if(line MATCHES "\\*/")
      set(in_comment FALSE)
    endif()
  elseif(line MATCHES "^[ \t]*(//|$)")
  elseif(line MATCHES "^[ \t]*/\\*")
    if(NOT line MATCHES "\\*/")
      set(in_comment TRUE)
    endif()
  elseif(line MATCHES "^[ \t]*#")
    if(line MATCHES "<backslash>$")
      set(continued TRUE)
    endif()
  else()
    set(non_code FALSE)
  endif()
endmacro()

set(lv_faults)
foreach(source IN LISTS lv_sources)
  cmake_path(GET source STEM stem)
  set(name "lvtest_file::${stem}")
  set(opening "namespace ${name} {")
  set(closing "} // namespace ${name}")
  read_lines(lines "${source}")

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
    pass_non_code()
    if(non_code)
      continue()
    endif()

    if(state STREQUAL "other")
      if(depth EQUAL 0 AND NOT in_statement AND line STREQUAL other_end)
        set(state before)
        continue()
      endif()
      # Each of the block's statements, over as many lines as it takes, is a PrintTo.
      code_of(code "${line}")
      if(depth EQUAL 0 AND NOT in_statement)
        if(NOT code MATCHES "^(inline )?void PrintTo\\(")
          set(fault "${number}: error: code in namespace ${other_name} before namespace ${name}, "
                    "where only GoogleTest's PrintTo may stand")
          break()
        endif()
        set(in_statement TRUE)
      endif()
      braces_of(braces "${code}")
      foreach(brace IN LISTS braces)
        if(brace STREQUAL "{")
          math(EXPR depth "${depth} + 1")
        else()
          math(EXPR depth "${depth} - 1")
        endif()
      endforeach()
      if(depth EQUAL 0 AND code MATCHES "[;}][ \t]*$")
        set(in_statement FALSE)
      endif()
    elseif(line MATCHES "^int main\\(")
      break()
    elseif(state STREQUAL "before" AND line STREQUAL opening)
      set(state inside)
      set(opened_line ${number})
    elseif(state STREQUAL "before" AND line MATCHES "^namespace ([A-Za-z_][A-Za-z0-9_:]*) {$"
           AND NOT line MATCHES "^namespace lvtest_file(::| )")
      string(REGEX REPLACE "^namespace (.*) {$" "\\1" other_name "${line}")
      set(other_end "} // namespace ${other_name}")
      set(state other)
      set(depth 0)
      set(in_statement FALSE)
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

# The program's namespaces, as its headers open them, and the libraries' whose types the tests use.
file(GLOB_RECURSE lv_program_headers "${LV_SOURCE_DIR}/kiv/*.h" "${LV_SOURCE_DIR}/src/*.h"
     "${LV_SOURCE_DIR}/app/*.h")
set(lv_shared_namespaces std testing)
foreach(header IN LISTS lv_program_headers)
  file(STRINGS "${header}" openings REGEX "^namespace [A-Za-z_]")
  foreach(opening IN LISTS openings)
    string(REGEX MATCH "^namespace ([A-Za-z_][A-Za-z0-9_]*)" opening "${opening}")
    list(APPEND lv_shared_namespaces "${CMAKE_MATCH_1}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES lv_shared_namespaces)

foreach(header IN LISTS lv_headers)
  read_lines(lines "${header}")
  # What each open brace opened, innermost last: a namespace, or "other".
  set(scopes)
  set(fault "")
  set(number 0)
  set(in_comment FALSE)
  set(continued FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    pass_non_code()
    if(non_code)
      continue()
    endif()

    code_of(code "${line}")
    set(opens_namespace FALSE)
    set(namespace_name "")
    if(code MATCHES "^[ \t]*(inline[ \t]+)?namespace([ \t]+([A-Za-z_][A-Za-z0-9_:]*))?[ \t]*{")
      set(opens_namespace TRUE)
      set(namespace_name "${CMAKE_MATCH_3}")
    elseif(code MATCHES "^[ \t]*extern[ \t]*{")
      set(opens_namespace TRUE)
    endif()
    list(LENGTH scopes open_scopes)
    if(open_scopes EQUAL 0)
      if(NOT opens_namespace OR namespace_name STREQUAL "")
        set(fault "${number}: error: code outside a named namespace of the tests' own")
        break()
      endif()
      string(REGEX REPLACE "::.*" "" first "${namespace_name}")
      if(first IN_LIST lv_shared_namespaces)
        set(fault "${number}: error: code in namespace ${first}, which is not the tests' own")
        break()
      endif()
    else()
      list(GET scopes -1 innermost)
      if(innermost STREQUAL "namespace" AND code MATCHES "(^|[^A-Za-z0-9_])using[ \t]+namespace[ \t]")
        set(fault "${number}: error: using-directive at namespace scope")
        break()
      endif()
    endif()
    braces_of(braces "${code}")
    foreach(brace IN LISTS braces)
      if(brace STREQUAL "{")
        if(opens_namespace)
          list(APPEND scopes namespace)
          set(opens_namespace FALSE)
        else()
          list(APPEND scopes other)
        endif()
      else()
        list(POP_BACK scopes)
      endif()
    endforeach()
  endforeach()
  if(fault)
    list(APPEND lv_faults "${header}:${fault}")
  endif()
endforeach()

if(lv_faults)
  foreach(fault IN LISTS lv_faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH lv_faults count)
  message(FATAL_ERROR "${count} test source(s) or header(s) keep code outside a namespace of their "
                      "own (see cmake/CheckTestNamespaces.cmake)")
endif()
if(LV_STAMP)
  file(TOUCH "${LV_STAMP}")
endif()
