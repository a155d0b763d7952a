#pragma once

#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/EditBlockOverlayControl.h"

#include <memory>
#include <string>

class BlockWx;
class EditBlockOverlayWx;

namespace LVUserWx {

class BlockControlWx;

// The in-place editor's controller: one for the program, handed to whichever cell is being edited.
// It keeps what the editor shows and what the user chose, and reaches the editor's panel through
// the cell being edited.
class EditBlockOverlayControlWx : public LVUserLogic::EditBlockOverlayControl {
public:
  // Use create.
  explicit EditBlockOverlayControlWx(const std::shared_ptr<LVUserLogic::EditBlockOverlay>& model_A);
  ~EditBlockOverlayControlWx() override;

  // The controller, attached to the editor model as its one control ("Tried to attach more than
  // one control to mirror." for a second).
  static std::shared_ptr<EditBlockOverlayControlWx>
  create(const std::shared_ptr<LVUserLogic::EditBlockOverlay>& model_A);

  // Ends the edit: with commit_A the panel's contents are taken, then the cell raises its
  // finish-edit-in-place signal, whose handler makes the change and closes the editor. A finish
  // asked for while one runs does nothing. Without a cell raises "block_control_M is null!". A
  // change that is refused raises its failure; the editor stays open with the user's text, and
  // its field takes the keyboard back once the refusal has been shown.
  void finish(bool commit_A) override;

  // The edited cell's policy's name of the element kind.
  std::string role_name(int kind_A) const;
  void set_role_value(int kind_A) noexcept { role_M = kind_A; }
  void set_spelling_value(const std::string& text_A) { spelling_M = text_A; }
  // The edited cell's panel ("result is null!" without a cell, "graphic_M is null!" when the
  // cell's panel has gone) and the editor panel inside it, made at the first request.
  BlockWx& cell_panel() const;
  EditBlockOverlayWx& editor_panel() const;
  void forget_cell() noexcept;
  bool is_finishing() const noexcept { return finishing_M; }

  // The view operations of the editor model.
  void close() override;
  void open_on_block(const std::shared_ptr<LVUserLogic::BasicControl>& cell_control_A) override;
  bool confirm_unfinished_changes() override;
  bool is_open() override;
  bool has_changes() override;
  int role_index() override { return role_M; }
  void set_role_index(int kind_A, bool enabled_A) override;
  void set_share(bool checked_A, bool enabled_A) override;
  void set_spelling(const std::string& text_A) override;
  bool share() override { return shares_edits_M; }
  void update_layout() override;
  std::string spelling() override { return spelling_M; }

private:
  std::weak_ptr<EditBlockOverlayControlWx> self_M;
  bool shares_edits_M = false;
  bool may_choose_sharing_M = false;
  int role_M = 0;
  std::string initial_spelling_M;
  std::string spelling_M;
  std::shared_ptr<BlockControlWx> block_control_M;
  bool finishing_M = false;
  // Where the view of the edited cell's pane started across, in its steps, as the editor opened.
  int view_start_x_M = 0;
};

} // namespace LVUserWx
