#pragma once

#include <wx/control.h>

#include <memory>
#include <span>
#include <string>

class wxDC;

namespace LVUserWx {

class BlockControlWx;

namespace Detail {

// The drawn face of one cell, inside its panel (BlockWx). It shows what the cell's control pushes
// into it through the panel, tells the main frame the cell's detail and status text while the
// pointer is over it, and turns the user's gestures, its context menu and the menu commands that
// reach it while it has the keyboard focus into operations of the cell's control.
class BlockBodyWx : public wxControl {
public:
  // One command of a cell. The cell's commands are declared once, in commands(): the face serves
  // them, its context menu offers them, and the main frame's rows for them are made from them, so
  // that the menus, the context menu and the edit gate cannot go their own ways.
  struct Command {
    // The toolkit's id of the item: the id of its layout name, a stock id for a stock name.
    int id;
    // The layout name of its item in the main frame's menus, and the menu that holds it.
    const char* name;
    const char* menu;
    // Its text, as the context menu shows it (the menu bar's adds a mnemonic letter).
    const char* label;
    // Items of one group stand together, with a separator between groups.
    int group;
    bool in_context_menu;
    // Served by the in-place editor's own controls while the keyboard is in the editor (the type
    // box, the field's clipboard); otherwise, as every other command of a cell, it ends an open
    // edit first.
    bool editor_serves;
    void (BlockBodyWx::*run)(wxCommandEvent&);
    // The update rule: whether the item is enabled (and checked) for this face's cell.
    void (BlockBodyWx::*answer)(wxUpdateUIEvent&);
  };
  // In the order of the Cell menu, then the Edit menu's clipboard items.
  static std::span<const Command> commands();
  // The command of id_A; null for an id that is no cell command.
  static const Command* command(int id_A);

  BlockBodyWx() = default;
  ~BlockBodyWx() override;

  // The face starts as "--blank--" until the control sets its label.
  bool Create(wxWindow* parent_A, wxWindowID id_A = wxID_ANY,
              const wxPoint& position_A = wxDefaultPosition, const wxSize& size_A = wxDefaultSize);

  void set_controller(const std::shared_ptr<BlockControlWx>& controller_A) {
    controller_M = controller_A;
  }
  void set_colour_style(int style_A) noexcept { colour_style_M = style_A; }
  void set_text_style(int style_A) noexcept { text_style_M = style_A; }
  void set_wide(bool wide_A) noexcept { wide_M = wide_A; }
  void set_detail(const std::string& text_A) { detail_M = text_A; }
  void set_status_text(const std::string& text_A) { status_text_M = text_A; }

  const std::string& detail() const noexcept { return detail_M; }
  const std::string& status_text() const noexcept { return status_text_M; }
  int colour_style() const noexcept { return colour_style_M; }
  int text_style() const noexcept { return text_style_M; }
  bool is_wide() const noexcept { return wide_M; }
  // While the pointer is over the face; the panel then draws a thicker frame. One face at most at
  // a time: the toolkit tells no leaving while a box or a drag holds the pointer, so the face that
  // the pointer comes to next takes it from the one it left.
  bool is_hovered() const noexcept;
  // The face whose cell's frame is drawn thick (is_hovered); null for none.
  static const BlockBodyWx* drawn_thick() noexcept;
  // The thick frame, and the description of the cell under the pointer, come to this face from
  // the face that has them: its container, filled anew in another order, shows their cell here
  // now. They stay until the pointer leaves the face it is over, or moves over another.
  void take_thick_frame();

  // The best size of a face whose font has characters of char_size_A and whose label measures
  // label_size_A in it; wide_A for a whole word.
  static wxSize face_size(const wxSize& char_size_A, const wxSize& label_size_A, bool wide_A);

  // Draws the face (background and centred label) on dc_A over the client area, as the paint
  // handler does on the screen.
  void draw(wxDC& dc_A) const;

  // The face draws its text itself, so a font reaches only the drawing, not the toolkit's style:
  // a style change would have the toolkit lay the whole frame out again at its next paint.
  bool SetFont(const wxFont& font_A) override;

  // Idle time asks every window to update its state from handlers of its own identifier; a face
  // has none, and a container holds hundreds of them. The menu commands' updates still reach it.
  void UpdateWindowUI(long flags_A) override;

  // The face under the pointer finds out here whether the pointer has gone where the toolkit did
  // not tell it.
  void OnInternalIdle() override;

  // Every paint asks for these; the toolkit answers a control's from a new style lookup each time.
  wxVisualAttributes GetDefaultAttributes() const override;

protected:
  wxSize DoGetBestSize() const override;

private:
  void edit_in_place();
  BlockControlWx& checked_controller() const;

  void on_enter(wxMouseEvent& event_A);
  void on_leave(wxMouseEvent& event_A);
  // The pointer is over the face: the details and status describe its cell, and its frame is
  // drawn thick, no other face's.
  void pointer_entered();
  // The pointer is no longer over the face: the details and status say nothing of it, and the
  // frame is drawn thin again.
  void pointer_left();
  void on_set_focus(wxFocusEvent& event_A);
  void on_kill_focus(wxFocusEvent& event_A);
  void on_left_double_click(wxMouseEvent& event_A);
  void on_left_down(wxMouseEvent& event_A);
  void on_left_up(wxMouseEvent& event_A);
  void on_motion(wxMouseEvent& event_A);
  void on_paint(wxPaintEvent& event_A);
  void on_right_down(wxMouseEvent& event_A);
  void on_key_down(wxKeyEvent& event_A);
  void on_key_up(wxKeyEvent& event_A);

  // A command of the list reaching the face, from the main frame or its own context menu.
  void on_command(wxCommandEvent& event_A);
  void on_update_command(wxUpdateUIEvent& event_A);
  // The command chosen from the context menu, given once the menu has closed and its handler has
  // returned: through the main frame, which ends an open edit first, as it does for every command
  // of a cell; outside the main frame the face serves it.
  void give_command(int id_A);

  void on_cut(wxCommandEvent& event_A);
  void on_update_cut(wxUpdateUIEvent& event_A);
  void on_copy(wxCommandEvent& event_A);
  void on_update_copy(wxUpdateUIEvent& event_A);
  void on_paste(wxCommandEvent& event_A);
  void on_update_paste(wxUpdateUIEvent& event_A);
  void on_edit_cell(wxCommandEvent& event_A);
  void on_update_edit_cell(wxUpdateUIEvent& event_A);
  void on_add_before(wxCommandEvent& event_A);
  void on_add_after(wxCommandEvent& event_A);
  void on_update_add_beside(wxUpdateUIEvent& event_A);
  void on_add_cell_above(wxCommandEvent& event_A);
  void on_add_cell_below(wxCommandEvent& event_A);
  void on_add_box_above(wxCommandEvent& event_A);
  void on_add_box_below(wxCommandEvent& event_A);
  void on_update_add_vertical(wxUpdateUIEvent& event_A);
  void on_check_cell(wxCommandEvent& event_A);
  void on_update_check_cell(wxUpdateUIEvent& event_A);
  void on_merge_duplicates(wxCommandEvent& event_A);
  void on_update_merge_duplicates(wxUpdateUIEvent& event_A);
  void on_clear_cell(wxCommandEvent& event_A);
  void on_update_clear_cell(wxUpdateUIEvent& event_A);
  void on_remove_cell(wxCommandEvent& event_A);
  void on_update_remove_cell(wxUpdateUIEvent& event_A);
  void on_set_role(wxCommandEvent& event_A);
  void on_update_set_role(wxUpdateUIEvent& event_A);

  // Whether a drag may start from the last left-button press, and where it was.
  struct DragStart {
    bool armed = false;
    int x = 0;
    int y = 0;
  };

  std::shared_ptr<BlockControlWx> controller_M;
  bool wide_M = false;
  int colour_style_M = 0;
  int text_style_M = 1;
  std::string detail_M;
  std::string status_text_M;
  DragStart drag_start_M;
  // The font whose character size the best size last measured, and that size.
  mutable wxFont measured_font_M;
  mutable wxSize char_size_M;
  // The label and the font in which the face last measured it, and its size.
  mutable wxString measured_label_M;
  mutable wxFont label_font_M;
  mutable wxSize label_size_M;

  wxDECLARE_DYNAMIC_CLASS(BlockBodyWx);
  wxDECLARE_EVENT_TABLE();
};

} // namespace Detail

} // namespace LVUserWx
