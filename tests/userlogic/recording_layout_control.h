#pragma once

#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutControl.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LVUserLogicTest {

// A layout view that records, in order, the calls it receives. Its perspective is the pending
// arrangement written as one digit per page ("100000000010" shows the messages and the welcome
// page), so tests can read and write arrangements directly.
class RecordingLayoutControl : public LVUserLogic::MainLayoutControlDefault {
public:
  using Pages = std::array<bool, LVUserLogic::LVLayout::main_page_count>;

  explicit RecordingLayoutControl(const std::shared_ptr<LVUserLogic::MainLayout>& layout_A)
      : MainLayoutControlDefault(layout_A) {}

  static std::shared_ptr<RecordingLayoutControl>
  attach(const std::shared_ptr<LVUserLogic::MainLayout>& layout_A) {
    auto control = std::make_shared<RecordingLayoutControl>(layout_A);
    layout_A->attach_control(control);
    return control;
  }

  std::string perspective() const override {
    std::string text;
    for (bool shown : pending)
      text += shown ? '1' : '0';
    return text;
  }
  bool page_shown(LVUserLogic::LVLayout::MainPageNumber page_A) const override {
    return pending.at(static_cast<std::size_t>(page_A));
  }
  void refresh() override {
    calls.push_back("refresh");
    on_screen = perspective();
  }
  void show_default_pages(LVUserLogic::LVLayout::MainLayoutNumber layout_A,
                          bool guide_bar_A) override {
    calls.push_back("show_default_pages " + std::to_string(layout_A) + flag(guide_bar_A));
    for (std::size_t page = 0; page < pending.size(); ++page)
      pending[page] = LVUserLogic::default_page_shown(
          layout_A, static_cast<LVUserLogic::LVLayout::MainPageNumber>(page));
    pending[LVUserLogic::LVLayout::guide_bar_page] = guide_bar_A;
  }
  void apply_perspective(LVUserLogic::LVLayout::MainLayoutNumber layout_A,
                         const std::string& perspective_A, bool guide_bar_A) override {
    calls.push_back("apply " + std::to_string(layout_A) + " \"" + perspective_A + "\"" +
                    flag(guide_bar_A));
    for (std::size_t page = 0; page < pending.size(); ++page)
      pending[page] = page < perspective_A.size() && perspective_A[page] == '1';
    pending[LVUserLogic::LVLayout::guide_bar_page] = guide_bar_A;
  }
  void show_page(LVUserLogic::LVLayout::MainPageNumber page_A, bool shown_A) override {
    calls.push_back("show_page " + std::to_string(page_A) + (shown_A ? " on" : " off"));
    pending.at(static_cast<std::size_t>(page_A)) = shown_A;
  }

  // Takes the calls recorded so far and starts a new record.
  std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

  Pages pending{};
  std::string on_screen;
  std::vector<std::string> calls;

private:
  static std::string flag(bool guide_bar_A) { return guide_bar_A ? " guide" : ""; }
};

// A main layout with a recording view attached, as the toolkit attaches its own.
struct LayoutWithView {
  std::shared_ptr<LVUserLogic::MainLayout> layout =
      std::make_shared<LVUserLogic::MainLayout>(LVUserLogic::make_main_layout_context());
  std::shared_ptr<RecordingLayoutControl> view = RecordingLayoutControl::attach(layout);
};

} // namespace LVUserLogicTest
