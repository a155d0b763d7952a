#pragma once

#include "src/UserLogic/LVLayout.h"

#include <boost/signals2/signal.hpp>

#include <string>

namespace LVUserLogic {

// What the user asks of the main layout. The layout's control raises them and the layout
// handling, connected once at start-up, carries them out at once: they are not commands of the
// investigation, so they are neither undone nor redone. The main window raises view_layout and
// view_or_hide_page on the same set when its own requests need another arrangement.
//
// Slots run in the order they were connected; an exception from a slot reaches the raiser.
class MainLayoutSignals {
public:
  MainLayoutSignals();
  ~MainLayoutSignals();
  MainLayoutSignals(const MainLayoutSignals&) = delete;
  MainLayoutSignals& operator=(const MainLayoutSignals&) = delete;

  boost::signals2::signal<void()> adopt_layout;
  boost::signals2::signal<void()> restore_layout_defaults;
  boost::signals2::signal<void()> restore_saved_layout;
  // Keep value as the user option key; the view shows an arrangement of its own.
  boost::signals2::signal<void(const std::string& key, const std::string& value)> write_user_option;
  // Drop the user option key; the view shows the layout's default arrangement.
  boost::signals2::signal<void(const std::string& key)> write_default_user_option;
  boost::signals2::signal<void(bool on)> view_guide_bar;
  boost::signals2::signal<void(LVLayout::MainLayoutNumber)> view_layout;
  boost::signals2::signal<void(LVLayout::MainPageNumber, bool shown)> view_or_hide_page;
};

} // namespace LVUserLogic
