#include "src/UserWx/ProgramHtmlTags.h"

#include "src/UserWx/IdeasPopupButtonWx.h"
#include "src/UserWx/InheritedFontWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/radiobut.h>
#include <wx/valgen.h>

#include <algorithm>

wxFORCE_LINK_THIS_MODULE(lv_program_html_tags)

    namespace {

  bool starts_selected(const wxHtmlTag& tag_A) {
    const wxString value = tag_A.HasParam("ACTIVE") ? tag_A.GetParam("ACTIVE").Lower() : "no";
    return value.empty() || value == "y" || value == "yes" || value == "true";
  }

} // namespace

// Turns the three tags into widgets of the HTML window being filled.
class wxHTML_Handler_LVTagHandler : public wxHtmlWinTagHandler {
public:
  wxString GetSupportedTags() override { return "LV_BUTTON, LV_POPUPBUTTON, LV_RADIO"; }

  bool HandleTag(const wxHtmlTag& tag_A) override {
    int id = wxID_ANY;
    tag_A.GetParamAsInt("WIDGETID", &id);
    int percent_width = 0;
    tag_A.GetParamAsInt("PERCENTWIDTH", &percent_width);
    const bool selected = starts_selected(tag_A);

    // A page laid out without a window (printing) has nowhere to put a widget.
    wxHtmlWindowInterface* window_interface = m_WParser->GetWindowInterface();
    wxWindow* parent = window_interface ? window_interface->GetHTMLWindow() : nullptr;
    if (!parent)
      return false;

    wxWindow* widget = nullptr;
    const wxString name = tag_A.GetName();
    if (name == "LV_BUTTON") {
      auto* button = new LVUserWx::InheritedFontWx<wxButton>;
      button->Create(parent, id, tag_A.GetParam("NAME"), wxDefaultPosition, wxDefaultSize, 0,
                     wxDefaultValidator, "button");
      widget = button;
    } else if (name == "LV_POPUPBUTTON") {
      auto* button = new LVUserWx::IdeasPopupButtonWx;
      button->Create(parent, id, tag_A.GetParam("NAME"));
      widget = button;
    } else {
      auto* radio = new LVUserWx::InheritedFontWx<wxRadioButton>;
      radio->Create(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                    wxDefaultValidator, "radioButton");
      radio->SetValue(selected);
      widget = radio;
    }
    widget->Show();
    // The cell owns the widget from here: a new page destroys it with the old cells.
    wxHtmlCell* cell = nullptr;
    if (name == "LV_RADIO") {
      // Measured in the font of the text around it, as the text's own cells are.
      int width = 0;
      int height = 0;
      int descent = 0;
      const wxFont* font = m_WParser->CreateCurrentFont();
      m_WParser->GetDC()->GetTextExtent("x", &width, &height, &descent, nullptr, font);
      // The toolkit's cell stands a widget on the text's baseline, and a radio button, taller
      // than the text, then rose above its label's line: its middle is level with the text's.
      cell = new wxHtmlWidgetCell(widget, percent_width);
      LVUserWx::set_html_cell_descent(*cell,
                                      std::max(0, (cell->GetHeight() - height) / 2 + descent));
    } else {
      cell = new wxHtmlWidgetCell(widget, percent_width);
    }
    m_WParser->GetContainer()->InsertCell(cell);
    return false;
  }
};

// Gives every HTML parser of the program the handler of its own tags.
class wxHTML_ModuleLVBindHTML : public wxHtmlTagsModule {
public:
  void FillHandlersTable(wxHtmlWinParser* parser_A) override {
    parser_A->AddTagHandler(new wxHTML_Handler_LVTagHandler);
  }

private:
  wxDECLARE_DYNAMIC_CLASS(wxHTML_ModuleLVBindHTML);
};

wxIMPLEMENT_DYNAMIC_CLASS(wxHTML_ModuleLVBindHTML, wxHtmlTagsModule);
