#pragma once

#include "src/UserLogic/ControlOf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace LVUserLogic {

class ProbeDialog;
class ProbePage;
class ProbePageControl;
class ProbePageControlFactory;

// The abstract view of the Ideas Probe dialog: pushes the model's state to the toolkit dialog in
// a fixed order and has the current page written through the page's own control.
class ProbeDialogControl : public BasicControlOf<ProbeDialog> {
public:
  // An empty factory raises "page_factory_A is null!".
  ProbeDialogControl(const std::shared_ptr<ProbeDialog>& model_A,
                     const std::shared_ptr<ProbePageControlFactory>& page_factory_A);

  // The flags, the current page, the index list and the path list with their selections, then
  // update_finished and refresh. A failing step ends the update there.
  void update() override;
  // Answers true when the window was hidden before.
  virtual bool show() = 0;
  // Texts are page titles, which are HTML.
  virtual void add_index_item(const std::string& text_A) = 0;
  virtual void add_path_item(const std::string& text_A) = 0;
  virtual void update_finished() = 0;
  virtual void refresh() = 0;
  virtual void set_show_all_enabled(bool on_A) = 0;
  virtual void set_back_enabled(bool on_A) = 0;
  virtual void set_forward_enabled(bool on_A) = 0;
  // A position not less than the number of lines selects none.
  virtual void select_index_item(std::uint32_t position_A) = 0;
  virtual void select_path_item(std::uint32_t position_A) = 0;
  virtual void set_clear_history_enabled(bool on_A) = 0;
  virtual void set_show_all_checked(bool on_A) = 0;
  virtual void clear_lists() = 0;

  // Drops every page control the factory keeps, then updates.
  void rebuild();
  // The current page's control; raises "page_control is null!" when the page yields none.
  std::shared_ptr<ProbePageControl> current_page_control() const;
  // A page that stopped being current hands its control back to the factory.
  void release_page_control(const std::shared_ptr<ProbePage>& page_A) const;
  std::string page_title(const std::shared_ptr<ProbePage>& page_A) const;

private:
  const std::shared_ptr<ProbeDialog>& dialog() const;

  std::shared_ptr<ProbePageControlFactory> page_factory_M;
};

} // namespace LVUserLogic
