#pragma once

#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/LVLayout.h"

#include <array>
#include <memory>
#include <string>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class MainLayoutControl;

// Whether the page is shown when the layout is laid out for the first time. The guide bar page
// is never shown by default: it follows the guide bar flag. A number outside the tables raises
// "Container index out of range.".
bool default_page_shown(LVLayout::MainLayoutNumber layout_A, LVLayout::MainPageNumber page_A);

// "layout." + the layout's name + ".saved": the user option that keeps the layout's saved
// arrangement.
std::string saved_layout_key(LVLayout::MainLayoutNumber layout_A);

// Refuse numbers that name no layout or page, with "Container index out of range.", before
// they reach the tables of the layout or of the toolkit's view.
void check_layout_number(LVLayout::MainLayoutNumber layout_A);
void check_page_number(LVLayout::MainPageNumber page_A);

std::shared_ptr<kiv::dynamic_context> make_main_layout_context();

// Which of the five main layouts the window shows, whether the guide bar is on, and for each
// layout three arrangements of the pages ("perspectives"): the one its default pages give, the
// one it shows when viewed, and the one last saved. Only the view makes and reads perspectives;
// the model keeps and compares them as opaque texts, "" meaning none.
//
// Once a layout has been shown, every change first records what the view shows as the current
// layout's current perspective, so that coming back to a layout shows it as it was left.
//
// Layout changes are not changes of the investigation and nothing here writes the user
// configuration. Operations that must ask the view raise "result is null!" without a control;
// updating the view without one is skipped. Nothing is caught: a failure of the view passes on
// and leaves what was changed before it.
class MainLayout : public HasBasicControlOf<MainLayoutControl> {
public:
  // One state of the layout, to return to (undo of a layout switch).
  struct Mnemonic {
    LVLayout::MainLayoutNumber layout = LVLayout::own_layout;
    std::string perspective;
    bool guide_bar = false;
  };

  // The context is required ("main_layout_context_A is null!") and not used further.
  explicit MainLayout(const std::shared_ptr<kiv::dynamic_context>& main_layout_context_A);
  virtual ~MainLayout();

  LVLayout::MainLayoutNumber current_layout() const noexcept { return current_layout_M; }
  bool is_current_layout(LVLayout::MainLayoutNumber layout_A) const noexcept {
    return current_layout_M == layout_A;
  }
  bool guide_bar_shown() const noexcept { return guide_bar_M; }
  std::string current_perspective() const;
  bool own_layout_defined() const;
  std::string current_layout_key() const;
  // The view's answer.
  bool page_shown(LVLayout::MainPageNumber page_A) const;
  // Whether the view shows the current layout's default arrangement.
  bool perspective_is_default() const;
  // Whether the view shows the current layout's saved arrangement, or its default one when
  // nothing is saved.
  bool perspective_is_saved() const;
  Mnemonic mnemonic() const;

  // Sets the current and the saved perspective of the layout whose saved_layout_key is key_A;
  // another key raises the logic error "Trying to set unknown layout key." and changes nothing.
  // The view is not told.
  void set_saved_layout(const std::string& key_A, const std::string& value_A);

  void view_layout(LVLayout::MainLayoutNumber layout_A);
  void view_initial_layout();
  void view_or_hide_page(LVLayout::MainPageNumber page_A, bool shown_A);
  void view_guide_bar(bool on_A);
  // Makes the current arrangement the user's own layout, and that layout current; nothing is
  // saved.
  void adopt_layout();
  // The current layout goes back to its default pages; from the user's own layout, which has
  // none, the window goes to the initial layout and the own layout is forgotten.
  void restore_layout_defaults();
  void restore_saved_layout();
  void restore(const Mnemonic& mnemonic_A);
  // Called once the user configuration holds what the view shows.
  void note_saved_perspective();

private:
  using Perspectives = std::array<std::string, LVLayout::main_layout_count>;

  std::string view_perspective() const;
  void record_perspective();
  void ensure_default_perspective(LVLayout::MainLayoutNumber layout_A);

  bool layout_shown_M = false;
  LVLayout::MainLayoutNumber current_layout_M = LVLayout::own_layout;
  bool guide_bar_M = false;
  Perspectives default_perspectives_M;
  Perspectives current_perspectives_M;
  Perspectives saved_perspectives_M;
};

} // namespace LVUserLogic
