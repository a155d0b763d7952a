/*
 * Shows one cell on its panel and carries the cell's element through the clipboard and drag and
 * drop. The setters only collect values in face_M; after_update hands them to the panel in one
 * piece, and refresh sizes and redraws the panel if changed_M is set. BlockDataWx turns the term
 * into bytes and back. Clipboard work runs inside a ClipboardSession, which must end before a box
 * is shown or a command runs.
 */
#include "src/UserWx/BlockControlWx.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserWx/BlockDataWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/clipbrd.h>

#include <vector>

namespace LVUserWx {

namespace {

constexpr const char* block_control_wx_unit = "src/UserWx/BlockControlWx";

// Opening the clipboard and reading it wait on the program that owns it, in a nested loop.
class ClipboardSession {
public:
  ClipboardSession() : opened_M(wxTheClipboard->Open()) {}
  ~ClipboardSession() {
    if (opened_M)
      wxTheClipboard->Close();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;

  explicit operator bool() const noexcept { return opened_M; }

private:
  // Declared before opened_M and so initialised first: the scope is already in force when Open
  // starts to wait. It is destroyed after the destructor's body has closed the clipboard.
  const NestedLoopScope scope_M;
  const bool opened_M;
};

} // namespace

BlockControlWx::BlockControlWx(const std::shared_ptr<LVUserLogic::Block>& block_A, BlockWx* panel_A)
    : BlockControl(block_A), ControlWxOf(panel_A) {
  // Called only for its check: a null panel raises here, before create dereferences panel_A.
  graphic();
}

BlockControlWx::~BlockControlWx() = default;

std::shared_ptr<BlockControlWx>
BlockControlWx::create(const std::shared_ptr<LVUserLogic::Block>& block_A, BlockWx* panel_A) {
  LV_REQUIRE_NOT_NULL(block_control_wx_unit, block_A);
  auto self = std::make_shared<BlockControlWx>(block_A, panel_A);
  // A block that already has a live control raises here, while the panel still belongs to its
  // former control.
  attach(self);
  const std::shared_ptr<BlockControlWx> previous = panel_A->controller();
  if (previous)
    previous->release_graphic();
  panel_A->set_controller(self);
  self->set_signals(block_A->signals());
  self->update();
  return self;
}

void BlockControlWx::end_editing() {
  BlockWx& panel = graphic();
  if (panel.is_editing()) {
    panel.show_body();
    changed_M = true;
  }
}

void BlockControlWx::after_update() {
  // The flag is raised here but not lowered: one set by end_editing must survive a face that did
  // not differ.
  if (graphic().show_face(face_M))
    changed_M = true;
}

void BlockControlWx::refresh() {
  BlockWx& panel = graphic();
  // A panel kept from the last fill of its container that shows what it showed needs nothing.
  if (!changed_M)
    return;
  // Lowered before the work, so that a change noted during the layout is kept for the next
  // refresh.
  changed_M = false;
  panel.fit_to_sizer();
  // A container being filled lays itself out once, when all its cells are in.
  if (wxWindow* parent = panel.GetParent(); parent && !is_filling_cells())
    parent->Layout();
  panel.Refresh(true);
}

void BlockControlWx::set_detail(const std::string& text_A) {
  face_M.detail = text_A;
}

void BlockControlWx::set_colour_style(int style_A) {
  face_M.colour_style = style_A;
}

void BlockControlWx::set_status_text(const std::string& text_A) {
  face_M.status_text = text_A;
}

void BlockControlWx::set_label(const std::string& text_A) {
  face_M.label = text_A;
}

void BlockControlWx::set_text_style(int style_A) {
  face_M.text_style = style_A;
}

void BlockControlWx::set_wide(bool wide_A) {
  face_M.wide = wide_A;
}

bool BlockControlWx::copy_to_clipboard() {
  const ClipboardSession clipboard;
  if (!clipboard || !model())
    return false;
  // The clipboard owns what it is given.
  wxTheClipboard->SetData(new BlockDataWx(model()->transfer_term()));
  return true;
}

bool BlockControlWx::cut_to_clipboard() {
  if (!is_editable())
    return false;
  const bool copied = copy_to_clipboard();
  // Clearing waits for the copy, so a clipboard that cannot be opened leaves the cell filled. The
  // answer tells of the copy alone: a cell that may not be cleared still gives true.
  if (copied && can_clear())
    clear_cell();
  return copied;
}

bool BlockControlWx::paste_from_clipboard() {
  if (!is_editable())
    return false;
  LVCore::WordSumTerm term;
  std::string refusal;
  {
    const ClipboardSession clipboard;
    if (!clipboard)
      return false;
    BlockDataWx data;
    if (!wxTheClipboard->GetData(data))
      return false;
    try {
      term = data.term();
    } catch (const LVException::RuntimeError& error) {
      refusal = error.message();
    }
  }
  // What was pasted is refused, as a typed text would be: the user hears why in a box, once the
  // clipboard is free again.
  if (!refusal.empty()) {
    show_error_message(refusal);
    return false;
  }
  // The clipboard is closed again before the command runs.
  try {
    paste_term(term);
  } catch (const LVException::RuntimeError& error) {
    log_failure(error.message());
    return false;
  }
  return true;
}

bool BlockControlWx::can_paste() {
  if (!is_editable())
    return false;
  const ClipboardSession clipboard;
  if (!clipboard)
    return false;
  const BlockDataWx data;
  // GetAllFormats writes through a bare pointer, so the vector needs its full length beforehand.
  // Only the formats on offer are compared, not the data: a paste can still be refused after a
  // true answer.
  std::vector<wxDataFormat> formats(data.GetFormatCount(wxDataObject::Set));
  data.GetAllFormats(formats.data(), wxDataObject::Set);
  for (const wxDataFormat& format : formats)
    if (wxTheClipboard->IsSupported(format))
      return true;
  return false;
}

int BlockControlWx::element_kind() const {
  return model() ? model()->current_state().term().kind() : LVCore::unknown_kind;
}

void BlockControlWx::start_drag() {
  bool failed = false;
  try {
    if (!model()) {
      failed = true;
    } else {
      BlockDataWx data(model()->transfer_term());
      // The drag is over when run_drag_loop returns, so data may live on the stack. Only
      // wxDragError counts as a failure; a cancelled drag is not logged.
      failed = run_drag_loop(graphic(), data) == wxDragError;
    }
  } catch (const LVException::RuntimeError& error) {
    log_failure(error.message());
    failed = true;
  }
  if (failed)
    log_failure("An error occurred during drag and drop.");
}

} // namespace LVUserWx
