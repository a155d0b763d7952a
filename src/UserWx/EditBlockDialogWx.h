#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

class wxBookCtrlBase;
class wxCheckBox;
class wxPanel;
class wxRadioBox;
class wxTextCtrl;
class wxUpdateUIEvent;

// The edit-cell dialog: the element's spelling, its element type, and whether the change reaches
// identical cells. Its layout comes from the layout archive ("ID_EDIT_BLOCK_DIALOG"). The property
// book shows its first page only, until the user asks for more.
class EditBlockDialogWx : public wxDialog {
public:
  EditBlockDialogWx() = default;
  // Only the parent is used: the layout gives the rest.
  EditBlockDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
                    const wxPoint& position_A, const wxSize& size_A, long style_A);

  bool create(wxWindow* parent_A);

  // The program's help folder, where the dialog's help page is.
  void set_help_folder(const std::filesystem::path& folder_A) { help_folder_M = folder_A; }

  // What OK asks of the typed spelling, with the element kind chosen beside it, before the dialog
  // closes: check_A raises why it refuses it, and the dialog then says so and stays open with the
  // text. Nothing is asked without one.
  using SpellingCheck = std::function<void(const std::string&, int)>;
  void set_spelling_check(SpellingCheck check_A) { spelling_check_M = std::move(check_A); }
  // The validators of the controls, then the spelling check; a refusal is shown in the error box.
  bool Validate() override;

  std::string spelling() const { return spelling_M.utf8_string(); }
  void set_spelling(const std::string& text_A) { spelling_M = wxString::FromUTF8(text_A); }
  // The element kind, the position of the element type's choice.
  int role() const noexcept { return role_M; }
  void set_role(int kind_A) noexcept { role_M = kind_A; }
  bool share() const noexcept { return share_M; }
  void set_share(bool share_A) noexcept { share_M = share_A; }
  bool expanded() const noexcept { return expanded_M; }
  void set_expanded(bool expanded_A) noexcept { expanded_M = expanded_A; }

  // Null without the layout.
  wxPanel* role_page() const noexcept { return role_page_M; }
  wxCheckBox* share_check() const noexcept { return share_check_M; }
  wxBookCtrlBase* property_book() const noexcept { return property_book_M; }

private:
  void create_controls(wxWindow* parent_A);
  // Shows the book's further pages while the dialog is expanded, its first page alone otherwise.
  void fold_property_book();
  // The dialog takes the size its content needs with the pages the book now holds, every tab
  // shown whole.
  void fit_to_pages();

  void on_init_dialog(wxInitDialogEvent& event_A);
  void on_property_book_update(wxUpdateUIEvent& event_A);
  void on_expand(wxCommandEvent& event_A);
  void on_help(wxCommandEvent& event_A);

  std::filesystem::path help_folder_M;
  SpellingCheck spelling_check_M;
  wxTextCtrl* spelling_text_M = nullptr;
  wxBookCtrlBase* property_book_M = nullptr;
  wxPanel* role_page_M = nullptr;
  wxPanel* complexity_page_M = nullptr;
  wxPanel* silent_e_page_M = nullptr;
  wxCheckBox* expand_check_M = nullptr;
  wxCheckBox* share_check_M = nullptr;
  wxRadioBox* role_radios_M = nullptr;

  wxString spelling_M;
  int role_M = 0;
  bool share_M = true;
  bool expanded_M = false;

  wxDECLARE_DYNAMIC_CLASS(EditBlockDialogWx);
  wxDECLARE_EVENT_TABLE();
};
