/*
 * Collects a probe page as HTML in one string and then hands the whole string to the page window.
 * A writing begins with clear_text, appends its parts in the order of the calls, and ends with
 * show_text. On a choice page each option gets a number that goes both into its radio tag and into
 * the table of items, so that a click can be traced back to the option.
 */
#include "src/UserWx/ProbePageControlWx.h"

#include "kiv/markup.h"
#include "src/Exception/LocatedError.h"

#include <wx/html/htmlwin.h>

namespace LVUserWx {

namespace {

constexpr const char* probe_page_control_wx_unit = "src/UserWx/ProbePageControlWx";

// In the help folder, against which the probe's page window resolves the pictures of its pages.
constexpr const char* analyst_picture = "quillo-32.png";

std::string analyst_heading(const std::string& label_A) {
  kiv::markup picture("alt", "Quillo graphic");
  picture.add_attribute("src", analyst_picture);
  kiv::markup content("img", picture);
  content << "&nbsp;" << label_A;
  kiv::markup heading;
  heading.append_element_markup("h1", kiv::markup(), content);
  return heading.str();
}

std::string orange_text(const std::string& text_A) {
  return kiv::markup("font", kiv::markup("color", "orange"), text_A).str();
}

// The radio carries no label of its own: the option's label is page text, so that it may hold
// markup. The mark of a visited option follows the label: raised beside the radio, it stood
// where the radio button is drawn wider than the page measured it.
std::string option_line(int widget_id_A, const std::string& label_A, bool selected_A, bool used_A) {
  // The tag handler makes widgetid the window id of the radio button and selects the button when
  // active is yes.
  kiv::markup radio_attributes("widgetid", std::to_string(widget_id_A));
  radio_attributes.add_attribute("active", selected_A ? "yes" : "no");
  kiv::markup radio("lv_radio", radio_attributes);
  // The tag's handler returns false, so the parser goes on into the element and lays out this
  // space after the button.
  radio << "&nbsp;";
  kiv::markup line;
  line.append_element_markup("p", kiv::markup(), radio);
  line << label_A;
  if (used_A) {
    line << "&nbsp;";
    line.append_element_markup("font", kiv::markup("color", "cyan"),
                               kiv::markup("sup", kiv::markup(), "VISITED"));
  }
  return line.str();
}

} // namespace

template <class PageControlWx, class PageControl, class Page>
void ProbePageControlWxOf<PageControlWx, PageControl, Page>::clear_text() {
  text_M.clear();
}

template <class PageControlWx, class PageControl, class Page>
void ProbePageControlWxOf<PageControlWx, PageControl, Page>::write_analyst_text(
    const std::string& text_A) {
  text_M += analyst_heading(text_A);
}

template <class PageControlWx, class PageControl, class Page>
void ProbePageControlWxOf<PageControlWx, PageControl, Page>::write_intro_text(
    const std::string& text_A) {
  text_M += orange_text(text_A);
}

template <class PageControlWx, class PageControl, class Page>
void ProbePageControlWxOf<PageControlWx, PageControl, Page>::write_footer_text(
    const std::string& text_A) {
  text_M += orange_text(text_A);
}

template <class PageControlWx, class PageControl, class Page>
void ProbePageControlWxOf<PageControlWx, PageControl, Page>::show_text() {
  // FromUTF8 gives an empty string for invalid UTF-8, so one bad byte in any part blanks the whole
  // page.
  this->graphic().SetPage(wxString::FromUTF8(text_M));
}

template <class PageControlWx, class PageControl, class Page>
void ProbePageControlWxOf<PageControlWx, PageControl, Page>::detach_page(
    const std::shared_ptr<ProbePageControlWx>& self_A) {
  const std::shared_ptr<PageControlWx> self_derived =
      std::dynamic_pointer_cast<PageControlWx>(self_A);
  // A control of the other kind casts to null and stops here, with its page still attached.
  LV_REQUIRE_NOT_NULL(probe_page_control_wx_unit, self_derived);
  ControlWxOf<PageControlWx, Page, wxHtmlWindow>::detach(self_derived);
}

// The template's members are defined only in this source, so a further kind of page needs its own
// instantiation here.
template class ProbePageControlWxOf<ProbeChoicePageControlWx, LVUserLogic::ProbeChoicePageControl,
                                    LVUserLogic::ProbeChoicePage>;
template class ProbePageControlWxOf<ProbeConfirmPageControlWx, LVUserLogic::ProbeConfirmPageControl,
                                    LVUserLogic::ProbeConfirmPage>;

// Numbering and items restart together with the text; otherwise a page of three options would be
// numbered from 3 when written again, beside stale entries for 0 to 2.
void ProbeChoicePageControlWx::clear_text() {
  ProbePageControlWxOf::clear_text();
  next_widget_id_M = 0;
  items_M.clear();
}

void ProbeChoicePageControlWx::write_body_text(const std::string& text_A) {
  text_M += text_A;
}

void ProbeChoicePageControlWx::write_option_item(const std::string& option_id_A,
                                                 const std::string& label_A, bool selected_A,
                                                 bool used_A) {
  // The tag and the table must get the same number, so it is raised only after both: the second
  // option is written and registered as 1. The dialog's event table passes on radio ids up to
  // 4999.
  text_M += option_line(next_widget_id_M, label_A, selected_A, used_A);
  items_M.register_page_item(next_widget_id_M, option_id_A);
  ++next_widget_id_M;
}

void ProbeChoicePageControlWx::write_after_options(const std::string& text_A) {
  text_M += text_A;
}

// No radio items are registered here, so the shared clear_text is enough for this kind.
void ProbeConfirmPageControlWx::write_body_text(const std::string& text_A) {
  text_M += text_A;
}

} // namespace LVUserWx
