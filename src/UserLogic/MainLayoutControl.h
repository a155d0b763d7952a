#pragma once

#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/LVLayout.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class MainLayout;
class MainLayoutSignals;
class OpenEditGate;

// The view of the main layout, in three roles: the layout drives it through the six view
// operations that the toolkit implements and through update; it answers the toolkit's
// update-UI queries from the layout's state; and it turns the user's layout requests into
// signals of its own set, which the layout handling connects. The control changes nothing
// itself.
class MainLayoutControl : public BasicControlOf<MainLayout> {
public:
  // An empty layout raises "model_A is null!".
  explicit MainLayoutControl(const std::shared_ptr<MainLayout>& model_A);
  // Takes up the layout's current perspective with its guide bar flag, then puts it on screen.
  void update() override;
  ~MainLayoutControl() override;

  // The arrangement the view holds now, pending changes included.
  virtual std::string perspective() const = 0;
  virtual bool page_shown(LVLayout::MainPageNumber page_A) const = 0;
  // Puts the pending arrangement on screen and rewrites the pages whose content depends on it.
  virtual void refresh() = 0;
  // The layout's default pages, and the guide bar page by the flag; not yet on screen.
  virtual void show_default_pages(LVLayout::MainLayoutNumber layout_A, bool guide_bar_A) = 0;
  // Takes up the perspective, then shows or hides the guide bar page by the flag, which wins;
  // not yet on screen.
  virtual void apply_perspective(LVLayout::MainLayoutNumber layout_A,
                                 const std::string& perspective_A, bool guide_bar_A) = 0;
  virtual void show_page(LVLayout::MainPageNumber page_A, bool shown_A) = 0;

  std::shared_ptr<MainLayoutSignals> signals() const { return signals_M; }

  // For the toolkit's update-UI handlers.
  bool can_restore_saved_layout() const;
  bool can_save_layout() const;
  bool can_view_layout(LVLayout::MainLayoutNumber layout_A) const;
  bool is_current_layout(LVLayout::MainLayoutNumber layout_A) const;
  bool can_adopt_layout() const;
  bool can_restore_layout_defaults() const;

  // The main window's edit gate, which every request passes.
  void set_edit_gate(const std::shared_ptr<const OpenEditGate>& gate_A);

  // The user's requests; each raises one signal. A number that names no layout or page raises
  // "Container index out of range." and no signal. Each then passes the edit gate, which ends an
  // open in-place edit as Enter would, as before every command of the user's: a cell may go out
  // of sight with the change, or be made again; a change that is refused raises its failure, and
  // nothing is raised.
  void view_or_hide_page(LVLayout::MainPageNumber page_A, bool shown_A);
  void view_layout(LVLayout::MainLayoutNumber layout_A);
  void view_guide_bar(bool on_A);
  // Keeps the view's arrangement as the current layout's saved one; when the view shows the
  // layout's default arrangement, the user option is dropped instead, so that a later change of
  // the program's defaults reaches the user.
  void save_layout();
  void restore_saved_layout();
  void restore_layout_defaults();
  void adopt_layout();

private:
  // Runs request_A once the edit gate, when there is one, is passed.
  template <class Request>
  void run(Request&& request_A) const;

  std::shared_ptr<MainLayoutSignals> signals_M;
  std::shared_ptr<const OpenEditGate> edit_gate_M;
};

// The base of the toolkit's layout control.
class MainLayoutControlDefault : public MainLayoutControl {
public:
  explicit MainLayoutControlDefault(const std::shared_ptr<MainLayout>& model_A)
      : MainLayoutControl(model_A) {}
};

} // namespace LVUserLogic
