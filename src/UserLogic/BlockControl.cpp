/*
 * Shows a cell and turns the user's gestures on it into signals. On the way in, update reads the
 * cell's policy and term and sets the texts and styles to be drawn. On the way out, a gesture
 * method raises a signal that carries the cell, and the change is left to the handlers. The
 * queries that enable gestures first test that the cell and its container still exist; apart from
 * move_away, the gesture methods do not ask them. The signals must be given through set_signals
 * before the first gesture.
 */
#include "src/UserLogic/BlockControl.h"

#include "kiv/dynamic_context.h"
#include "kiv/text.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/LVDynamic.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_control_unit = "src/UserLogic/BlockControl";
} // namespace

BlockControl::BlockControl(const std::shared_ptr<Block>& model_A)
    : BasicControlOf<Block>(model_A) {}

BlockControl::~BlockControl() = default;

const Block& BlockControl::checked_model() const {
  if (!model())
    ::raise_located_error(block_control_unit, __LINE__, "model_M is null!");
  return *model();
}

// This is the control's own handle, separate from the one inside the cell. Until set_signals is
// called, the queries still answer but a gesture raises an error.
BlockSignals& BlockControl::raised_signals() const {
  LV_REQUIRE_NOT_NULL(block_control_unit, signals_M);
  return *signals_M;
}

// The model is checked before anything is touched, so a control without a cell raises with its old
// look intact. Editing in place ends before the cell is read again, and after_update runs once the
// fields are set but before refresh, so that whatever it adjusts is in place by then.
void BlockControl::update() {
  const Block& cell = checked_model();
  end_editing();
  const BlockPolicyPtr policy = cell.current_state().policy();
  const LVCore::WordSumTerm term = cell.current_state().term();
  set_detail(policy->description(term));
  set_status_text(policy->role_name(term.kind()));
  set_colour_style(policy->emphasis(term));
  set_text_style(policy->style(term));
  set_wide(policy->is_word());
  set_label(shown_label(cell.current_state()));
  after_update();
  refresh();
}

// The text for a blank cell depends on the term's kind, so blanks of different kinds can read
// differently.
std::string shown_label(const BlockState& state_A) {
  const LVCore::WordSumTerm& term = state_A.term();
  // A spelling from an older session file may hold a tab or a line break.
  return term.is_blank() ? state_A.policy()->empty_text(term.kind())
                         : kiv::shown_text(term.element()->hyphenated_spelling());
}

void BlockControl::set_signals(const std::shared_ptr<BlockSignals>& signals_A) {
  signals_M = signals_A;
}

// Guards the queries below, since a cell whose container is gone would raise std::bad_weak_ptr
// from can_remove and its like. Queries that need the policy alone use it too: a replaced cell
// answers false to is_editable even if its policy allows editing.
bool BlockControl::has_live_cell() const {
  return model() && model()->has_container();
}

bool BlockControl::can_add_beside() const {
  return has_live_cell() && model()->can_add_beside();
}

bool BlockControl::can_add_vertical() const {
  return has_live_cell() && model()->can_add_vertical();
}

bool BlockControl::can_check() const {
  return has_live_cell() && model()->can_check();
}

bool BlockControl::can_set_role() const {
  return has_live_cell() && model()->current_state().policy()->can_set_role();
}

bool BlockControl::can_clear() const {
  return has_live_cell() && model()->can_clear();
}

bool BlockControl::is_editable() const {
  return has_live_cell() && model()->current_state().policy()->is_editable();
}

bool BlockControl::can_remove() const {
  return has_live_cell() && model()->can_remove();
}

bool BlockControl::shares_edits() const {
  return has_live_cell() && model()->current_state().policy()->shares_edits();
}

bool BlockControl::can_merge_duplicates() const {
  // Asked of the cell's own signals rather than signals_M, so it works before set_signals.
  return has_live_cell() && model()->signals()->may_merge_duplicates(cell());
}

void BlockControl::add_cell_before() {
  raised_signals().add_beside(cell(), true);
}

void BlockControl::add_cell_after() {
  raised_signals().add_beside(cell(), false);
}

void BlockControl::add_cell_above() {
  // The first flag means above, the second a box: a single cell above sends true, false, and a box
  // below sends false, true.
  raised_signals().add_vertical(cell(), true, false);
}

void BlockControl::add_cell_below() {
  raised_signals().add_vertical(cell(), false, false);
}

void BlockControl::add_box_above() {
  raised_signals().add_vertical(cell(), true, true);
}

void BlockControl::add_box_below() {
  raised_signals().add_vertical(cell(), false, true);
}

void BlockControl::check_cell() {
  raised_signals().check_cell(cell());
}

void BlockControl::clear_cell() {
  raised_signals().clear_cell(cell());
}

// Sends a changed copy of the piece and leaves the cell's term as it is. The spelling is kept, but
// the whole character is replaced by the new kind's default, so markers set on the old kind are
// lost. Choosing the kind the term already has raises no signal.
void BlockControl::set_role(LVCore::ElementKind kind_A, bool share_A) {
  // Fetched before the kind is compared, so missing signals raise an error even when nothing would
  // change.
  BlockSignals& signals = raised_signals();
  const LVCore::WordSumTerm& term = checked_model().current_state().term();
  if (term.kind() == kind_A)
    return;
  LVCore::Piece piece = term.piece();
  piece.set_character(LVCore::make_piece_character(kind_A));
  signals.change_element(cell(), piece, share_A);
}

void BlockControl::merge_duplicates() {
  raised_signals().merge_duplicates(cell());
}

void BlockControl::remove_cell() {
  raised_signals().remove_cell(cell());
}

// Raises the same signal as a drop, so handlers treat both alike.
void BlockControl::paste_term(const LVCore::WordSumTerm& term_A) {
  raised_signals().drop_term(cell(), term_A);
}

void BlockControl::drop_term(const LVCore::WordSumTerm& term_A) {
  raised_signals().drop_term(cell(), term_A);
}

void BlockControl::finish_edit_in_place(bool flag_A) {
  raised_signals().finish_edit_in_place(cell(), flag_A);
}

void BlockControl::edit_in_place() {
  raised_signals().edit_in_place(cell());
}

void BlockControl::edit_cell() {
  raised_signals().edit_cell(cell());
}

// Removal is checked again here, so with keep_A false a cell in a FixedBlockContainer still stays,
// because its container answers false to can_remove.
void BlockControl::move_away(bool keep_A) {
  if (!keep_A && can_remove())
    remove_cell();
}

std::shared_ptr<kiv::dynamic_context>
make_block_context(const std::shared_ptr<BlockSignals>& signals_A) {
  auto block_context = std::make_shared<kiv::dynamic_context>();
  // The tag must be the one that Block looks up; cells built from this context then share this
  // set.
  block_context->set<LVDynamic::block_signals_tag>(signals_A);
  return block_context;
}

} // namespace LVUserLogic
