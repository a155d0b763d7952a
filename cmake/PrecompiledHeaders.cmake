# lv_precompile_headers(TARGET [BOOST] [TOOLKIT] [TESTS])
# With LV_PCH on, TARGET's sources are compiled with the library headers that most of them include
# precompiled: the standard library's, with Boost's heavier ones, wxWidgets' and GoogleTest's as
# asked. Parsing them is half the compile time of a source in the larger targets.
#
# A precompiled header is seen by every source of its target, so a source that forgets to include
# one of its headers still compiles here. Only scripts/test.sh's sanitizer build turns it on; the
# clang build of the whole tree and the Release build compile every source on its own includes, and
# fail where one is missing. Only headers that the target's layer may include are listed (the
# layering check reads the sources, not this list), and none of our own, which change too often.
function(lv_precompile_headers target)
  if(NOT LV_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "BOOST;TOOLKIT;TESTS" "" "" ${ARGN})
  set(headers
    <algorithm> <array> <filesystem> <functional> <list> <map> <memory> <optional> <set>
    <sstream> <string> <string_view> <utility> <vector>)
  if(ARG_BOOST)
    list(APPEND headers <boost/format.hpp> <boost/signals2/signal.hpp>)
  endif()
  if(ARG_TOOLKIT)
    list(APPEND headers
      <wx/app.h> <wx/button.h> <wx/event.h> <wx/frame.h> <wx/html/htmlwin.h> <wx/log.h>
      <wx/menu.h> <wx/panel.h> <wx/scrolwin.h> <wx/sizer.h> <wx/textctrl.h> <wx/window.h>
      <wx/xrc/xmlres.h>)
  endif()
  if(ARG_TESTS)
    list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
