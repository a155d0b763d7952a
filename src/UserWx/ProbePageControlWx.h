#pragma once

#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbePageControl.h"
#include "src/UserLogic/ProbePageItems.h"
#include "src/UserWx/ControlWxOf.h"

#include <memory>
#include <string>

class wxHtmlWindow;

// The probe's pages on the dialog's page window. A page is written as one HTML text from scratch
// at every update and then replaces whatever the window showed; all pages of one dialog share the
// window, and only the current page writes to it.
namespace LVUserWx {

// What the dialog control needs of any page control, whatever its kind.
class ProbePageControlWx {
public:
  virtual ~ProbePageControlWx() = default;
  ProbePageControlWx(const ProbePageControlWx&) = delete;
  ProbePageControlWx& operator=(const ProbePageControlWx&) = delete;

  // Takes this control, given as self_A, off its page; the control keeps its page, its text and
  // its window, so it can be attached again. A control of another kind raises
  // "self_derived is null!"; a page bound to another control raises and stays bound.
  virtual void detach_page(const std::shared_ptr<ProbePageControlWx>& self_A) = 0;

  // The radio items of the last writing, by widget id. Empty for a confirm page.
  const LVUserLogic::ProbePageItems& items() const noexcept { return items_M; }

protected:
  ProbePageControlWx() = default;

  LVUserLogic::ProbePageItems items_M;
};

// The writing common to both kinds: the analyst's heading, the introduction and the footer in
// orange, and the hand-over of the whole text to the window. Texts arrive as HTML and are written
// as they stand.
template <class PageControlWx, class PageControl, class Page>
class ProbePageControlWxOf : public ProbePageControlWx,
                             public PageControl,
                             public ControlWxOf<PageControlWx, Page, wxHtmlWindow> {
public:
  ProbePageControlWxOf(const std::shared_ptr<Page>& page_A, wxHtmlWindow* window_A)
      : PageControl(page_A), ControlWxOf<PageControlWx, Page, wxHtmlWindow>(window_A) {}

  void clear_text() override;
  void write_analyst_text(const std::string& text_A) override;
  void write_intro_text(const std::string& text_A) override;
  void write_footer_text(const std::string& text_A) override;
  void finish_text() override {}
  // Raises "graphic_M is null!" without a window.
  void show_text() override;

  void detach_page(const std::shared_ptr<ProbePageControlWx>& self_A) override;

  // The HTML of the last writing, as far as it got.
  const std::string& page_text() const noexcept { return text_M; }

protected:
  std::string text_M;
};

// A choice page: one radio item per option, numbered from 0 in the order written.
class ProbeChoicePageControlWx
    : public ProbePageControlWxOf<ProbeChoicePageControlWx, LVUserLogic::ProbeChoicePageControl,
                                  LVUserLogic::ProbeChoicePage> {
public:
  using ProbePageControlWxOf::ProbePageControlWxOf;

  // Also forgets the radio items of the last writing.
  void clear_text() override;
  void write_body_text(const std::string& text_A) override;
  void write_option_item(const std::string& option_id_A, const std::string& label_A,
                         bool selected_A, bool used_A) override;
  void write_after_options(const std::string& text_A) override;

private:
  int next_widget_id_M = 0;
};

class ProbeConfirmPageControlWx
    : public ProbePageControlWxOf<ProbeConfirmPageControlWx, LVUserLogic::ProbeConfirmPageControl,
                                  LVUserLogic::ProbeConfirmPage> {
public:
  using ProbePageControlWxOf::ProbePageControlWxOf;

  void write_body_text(const std::string& text_A) override;
};

// Both kinds are written in the unit's own source.
extern template class ProbePageControlWxOf<
    ProbeChoicePageControlWx, LVUserLogic::ProbeChoicePageControl, LVUserLogic::ProbeChoicePage>;
extern template class ProbePageControlWxOf<
    ProbeConfirmPageControlWx, LVUserLogic::ProbeConfirmPageControl, LVUserLogic::ProbeConfirmPage>;

} // namespace LVUserWx
