#pragma once

#include "src/Core/PieceCharacter.h"
#include "src/Core/WordSumTerm.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>
#include <string>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class BlockSignals;

// The view of one cell as the user logic knows it. update pushes what the cell's policy says
// into the toolkit's operations; the queries enable the cell's menu items and gestures; the
// raisers turn the user's requests into cell signals. The control never changes the model.
class BlockControl : public BasicControlOf<Block> {
public:
  explicit BlockControl(const std::shared_ptr<Block>& model_A);
  ~BlockControl() override;

  // In this order: end_editing, set_detail, set_status_text, set_colour_style, set_text_style,
  // set_wide, set_label, after_update, refresh.
  void update() override;

  // The set the raisers raise into; the toolkit gives the control its cell's own set before
  // the control is used.
  void set_signals(const std::shared_ptr<BlockSignals>& signals_A);

  // Each answers false without a model, and once the cell's container is gone (a view that
  // outlives the window's models, as after a failed start): the cell's items are then disabled
  // rather than their rules raising at every idle cycle.
  bool can_add_beside() const;
  bool can_add_vertical() const;
  bool can_check() const;
  bool can_set_role() const;
  bool can_clear() const;
  bool is_editable() const;
  bool can_remove() const;
  bool shares_edits() const;
  // Asked of the cell's own signal set; the connected handler decides.
  bool can_merge_duplicates() const;

  // Each raises its cell signal with the cell (an empty one without a model). Before the signals
  // are set each raises "signals_M is null!".
  void add_cell_before();
  void add_cell_after();
  void add_cell_above();
  void add_cell_below();
  void add_box_above();
  void add_box_below();
  void check_cell();
  void clear_cell();
  // The element with the same spelling and the kind's default character; nothing when the
  // element already has that kind.
  void set_role(LVCore::ElementKind kind_A, bool share_A);
  void merge_duplicates();
  void remove_cell();
  void paste_term(const LVCore::WordSumTerm& term_A);
  void drop_term(const LVCore::WordSumTerm& term_A);
  void finish_edit_in_place(bool flag_A);
  void edit_in_place();
  void edit_cell();
  // After the cell was the source of a drag: removes it only when keep is false and the cell
  // may be removed.
  void move_away(bool keep_A);

protected:
  // What the toolkit's cell view implements.
  //
  // Closes the cell's in-place editor if it is open.
  virtual void end_editing() = 0;
  virtual void after_update() = 0;
  // Recomputes the cell's size, lays out its parent and repaints.
  virtual void refresh() = 0;
  // Shown in the details page while the pointer is over the cell.
  virtual void set_detail(const std::string& text_A) = 0;
  // 0 the plain background, any other value the emphasised one.
  virtual void set_colour_style(int style_A) = 0;
  // Shown in the status bar while the pointer is over the cell.
  virtual void set_status_text(const std::string& text_A) = 0;
  // The text drawn in the cell.
  virtual void set_label(const std::string& text_A) = 0;
  // 1 normal, 2 and 3 larger, anything else a small slanted placeholder.
  virtual void set_text_style(int style_A) = 0;
  // A whole word: drawn wider.
  virtual void set_wide(bool wide_A) = 0;

private:
  std::weak_ptr<Block> cell() const { return model(); }
  bool has_live_cell() const;
  BlockSignals& raised_signals() const;
  const Block& checked_model() const;

  std::shared_ptr<BlockSignals> signals_M;
};

// The text a cell shows: its element hyphenated, in the shown form (kiv::shown_text), or its
// policy's hint when it is empty.
std::string shown_label(const BlockState& state_A);

// The block context of the program: one context holding the one set of cell signals, from which
// every cell takes its signals.
std::shared_ptr<kiv::dynamic_context>
make_block_context(const std::shared_ptr<BlockSignals>& signals_A);

} // namespace LVUserLogic
