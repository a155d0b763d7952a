#include "src/UserWx/EditBlockDialogWx.h"

#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(EditBlockDialogWx, wxDialog);

namespace {

// What a tab takes beside its text: the theme's padding and frame on either side. GTK's own
// theme gives 26 pixels; the rest is room for a theme with a little more.
constexpr int tab_allowance = 32;

// The width that the tabs of book_A take side by side. GTK lets a notebook scroll its tabs rather
// than widen for them, so its best size does not count them. Tabs show their text in bold.
int tabs_width(const wxBookCtrlBase& book_A) {
  const wxFont bold = book_A.GetFont().Bold();
  int width = 0;
  for (std::size_t page = 0; page < book_A.GetPageCount(); ++page) {
    int text_width = 0;
    book_A.GetTextExtent(book_A.GetPageText(page), &text_width, nullptr, nullptr, nullptr, &bold);
    width += text_width + tab_allowance;
  }
  return width;
}

} // namespace

EditBlockDialogWx::EditBlockDialogWx(wxWindow* parent_A, wxWindowID, const wxString&,
                                     const wxPoint&, const wxSize&, long) {
  create(parent_A);
}

bool EditBlockDialogWx::create(wxWindow* parent_A) {
  // The validators of the book's pages take part, and no event leaves the dialog.
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
  create_controls(parent_A);
  if (GetSizer())
    GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void EditBlockDialogWx::create_controls(wxWindow* parent_A) {
  if (!LVUserWx::load_dialog_layout(this, parent_A, LVUserWx::edit_cell_layout.name)) {
    // An empty dialog, which the user can only close, rather than none to show.
    wxDialog::Create(parent_A, wxID_ANY, "Edit Cell");
    return;
  }
  namespace named = LVUserWx::edit_cell_names;
  using LVUserWx::find_named;
  spelling_text_M = find_named(*this, named::spelling_text);
  property_book_M = find_named(*this, named::property_book);
  role_page_M = find_named(*this, named::role_page);
  complexity_page_M = find_named(*this, named::complexity_page);
  silent_e_page_M = find_named(*this, named::silent_e_page);
  expand_check_M = find_named(*this, named::expand_check);
  share_check_M = find_named(*this, named::share_check);
  if (spelling_text_M)
    spelling_text_M->SetValidator(wxTextValidator(wxFILTER_NONE, &spelling_M));
  role_radios_M = find_named(*this, named::role_radios);
  if (role_radios_M)
    role_radios_M->SetValidator(wxGenericValidator(&role_M));
  if (share_check_M)
    share_check_M->SetValidator(wxGenericValidator(&share_M));
}

bool EditBlockDialogWx::Validate() {
  if (!wxDialog::Validate())
    return false;
  if (!spelling_check_M || !spelling_text_M)
    return true;
  // The choice is not yet taken into role_M; the radios show it.
  const int kind = role_radios_M ? role_radios_M->GetSelection() : role_M;
  return LVUserWx::field_text_passes(
      *spelling_text_M, [&](const std::string& text_A) { spelling_check_M(text_A, kind); });
}

void EditBlockDialogWx::on_init_dialog(wxInitDialogEvent&) {
  LVUserWx::catch_and_report([this] {
    if (!TransferDataToWindow())
      LVUserWx::log_failure("Edit cell dialogue did'nt initialise.");
    // The box and the book show the choice of the last edit.
    if (expand_check_M)
      expand_check_M->SetValue(expanded_M);
    fold_property_book();
    if (spelling_text_M)
      spelling_text_M->SetFocus();
  });
}

void EditBlockDialogWx::fold_property_book() {
  if (!property_book_M || property_book_M->GetPageCount() == 0)
    return;
  if (!expanded_M) {
    if (property_book_M->GetPageCount() > 1) {
      // The pages stay alive, out of the book, for the next time the user asks for them.
      for (std::size_t page = property_book_M->GetPageCount() - 1; page > 0; --page) {
        wxWindow* removed = property_book_M->GetPage(page);
        property_book_M->RemovePage(page);
        removed->Hide();
      }
      fit_to_pages();
      Refresh();
    }
  } else if (property_book_M->GetPageCount() == 1) {
    // GTK shows no tab for a hidden page, so the pages hidden on leaving come back shown.
    const auto add_page = [this](wxPanel* page_A, const char* tab_A) {
      if (!page_A)
        return;
      page_A->Show();
      property_book_M->AddPage(page_A, tab_A, false);
    };
    add_page(complexity_page_M, "Complexity");
    add_page(silent_e_page_M, "Silent <e>");
    fit_to_pages();
    Refresh();
  }
}

void EditBlockDialogWx::fit_to_pages() {
  property_book_M->SetMinSize(wxDefaultSize);
  property_book_M->InvalidateBestSize();
  const int needed = tabs_width(*property_book_M);
  if (needed > property_book_M->GetBestSize().x)
    property_book_M->SetMinSize(wxSize(needed, -1));
  if (GetSizer())
    GetSizer()->SetSizeHints(this);
}

void EditBlockDialogWx::on_property_book_update(wxUpdateUIEvent&) {
  LVUserWx::catch_and_report_once([this] { fold_property_book(); });
}

void EditBlockDialogWx::on_expand(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    expanded_M = event_A.IsChecked();
    if (!expanded_M && property_book_M && property_book_M->GetPageCount() > 0)
      property_book_M->ChangeSelection(0);
    // The toolkit's update queries do not reach the book on every platform, so the book follows
    // the box at once.
    fold_property_book();
  });
}

void EditBlockDialogWx::on_help(wxCommandEvent&) {
  LVUserWx::catch_and_report(
      [this] { LVUserWx::show_help_page(this, help_folder_M / "edit_cell.html"); });
}

// clang-format off
wxBEGIN_EVENT_TABLE(EditBlockDialogWx, wxDialog)
  EVT_INIT_DIALOG(EditBlockDialogWx::on_init_dialog)
  EVT_UPDATE_UI(XRCID("ID_PROPERTY_BOOK"), EditBlockDialogWx::on_property_book_update)
  EVT_CHECKBOX(XRCID("ID_EXPAND_BUTTON"), EditBlockDialogWx::on_expand)
  EVT_BUTTON(wxID_HELP, EditBlockDialogWx::on_help)
wxEND_EVENT_TABLE()
    // clang-format on
