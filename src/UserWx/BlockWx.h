#pragma once

#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <string>

class EditBlockOverlayWx;
class wxBoxSizer;
class wxDC;

namespace LVUserWx {
class BlockControlWx;
namespace Detail {
class BlockBodyWx;
} // namespace Detail
} // namespace LVUserWx

// One cell on the screen: a rounded frame around the cell's face (its body), which shows whether
// the pointer is over the cell and whether the keyboard focus is in it. The panel keeps the cell's
// control alive, passes what the control pushes on to the body, and receives drops. Containers
// make it with the default constructor and Create; the layout descriptions name it "BlockWx".
class BlockWx : public wxPanel {
public:
  BlockWx() = default;
  ~BlockWx() override;

  // Always borderless: the frame is drawn by the panel itself, so style_A is not used. The panel
  // is as small as its body allows.
  bool Create(wxWindow* parent_A, wxWindowID id_A = wxID_ANY,
              const wxPoint& position_A = wxDefaultPosition, const wxSize& size_A = wxDefaultSize,
              long style_A = 0);

  // The panel draws its frame itself, and its body draws its text: a font set on the panel is
  // kept for its children, not given to the toolkit's style, whose change would have the toolkit
  // lay the whole frame out again at its next paint.
  bool SetFont(const wxFont& font_A) override;

  // Idle time asks every window to update its state from handlers of its own identifier; a cell's
  // panel has none, and a container holds hundreds of them. Its body and editor are asked apart.
  void UpdateWindowUI(long flags_A) override;

  // Once, by the cell control's maker: the panel, its body and a new drop target share the
  // control.
  void set_controller(const std::shared_ptr<LVUserWx::BlockControlWx>& controller_A);
  const std::shared_ptr<LVUserWx::BlockControlWx>& controller() const noexcept {
    return controller_M;
  }

  // Kept by its container for a later cell: hidden, and showing no cell any more, so that the
  // cell it showed may be given another panel. A container of thousands of cells shows a few
  // hundred at a time, and making a panel costs many times what taking a parked one again does.
  void park();

  // Everything a cell's control has the panel show.
  struct Face {
    std::string label;
    std::string detail;
    std::string status_text;
    int colour_style = 0;
    int text_style = 1;
    bool wide = false;
    bool operator==(const Face&) const = default;
  };
  Face face() const;
  // Shows face_A, and describes it anew while the pointer is over the cell; answers false, having
  // touched nothing, when the panel shows it already.
  bool show_face(const Face& face_A);

  // What the body shows; none of these repaints (the control's refresh does).
  void set_label(const std::string& text_A);
  void set_colour_style(int style_A);
  void set_text_style(int style_A);
  void set_wide(bool wide_A);
  void set_detail(const std::string& text_A);
  void set_status_text(const std::string& text_A);
  std::string get_detail() const;
  std::string get_status_text() const;

  LVUserWx::Detail::BlockBodyWx* body() const noexcept { return body_M; }

  // The least size of a panel around a face of face_size_A, as the panel's sizer gives it.
  static wxSize panel_size(const wxSize& face_size_A);

  // The panel's minimum size becomes its sizer's, after the body's size changed.
  void fit_to_sizer();

  // The in-place editor, made at the first request and kept, hidden, when it closes.
  EditBlockOverlayWx* get_overlay();
  // While the in-place editor stands in the body's place.
  bool is_editing() const;
  // Puts the in-place editor in the body's place.
  void show_editor();
  // Closes the in-place editor, which lets its controller go: the body shows again and takes the
  // keyboard focus.
  void show_body();
  // Scrolls the cell into view as little as it takes; where the cell, editor and all, is larger
  // than the view, the editor's spelling field shows in its place, since the user types there.
  void bring_into_view();

  // Gives the keyboard focus to the body of the next cell (or, backward, the previous one) of the
  // same container; false, doing nothing, when this cell is the last (or the first).
  bool focus_next_cell(bool forward_A);

  // Draws the frame on dc_A over the client area, as the paint handler does on the screen.
  void draw(wxDC& dc_A) const;

private:
  bool is_focus_inside() const;
  void ensure_overlay();

  void on_kill_focus(wxFocusEvent& event_A);
  void on_paint(wxPaintEvent& event_A);
  void on_size(wxSizeEvent& event_A);
  // The editor's size changed: the panel fits around it and lays out what holds it.
  void on_editor_resized(wxCommandEvent& event_A);

  std::shared_ptr<LVUserWx::BlockControlWx> controller_M;
  wxBoxSizer* sizer_M = nullptr;
  LVUserWx::Detail::BlockBodyWx* body_M = nullptr;
  // The in-place editor, made when the cell is first edited in place.
  EditBlockOverlayWx* overlay_M = nullptr;
  // The client size at the panel's last layout by a size event.
  wxSize laid_out_size_M = wxDefaultSize;

  wxDECLARE_DYNAMIC_CLASS(BlockWx);
  wxDECLARE_EVENT_TABLE();
};

// Makes the cells that layout descriptions name "BlockWx". Add it to the resource system before
// the descriptions are loaded.
class BlockWxXmlHandler : public wxXmlResourceHandler {
public:
  BlockWxXmlHandler();

  bool CanHandle(wxXmlNode* node_A) override;
  wxObject* DoCreateResource() override;

private:
  wxDECLARE_DYNAMIC_CLASS(BlockWxXmlHandler);
};
