#pragma once

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"

#include <memory>
#include <string>

namespace LVUserLogic {

// The abstract view of one probe page. The logic decides what is written and in which order;
// the toolkit decides how each step looks. Every text is HTML.
class ProbePageControl {
public:
  virtual ~ProbePageControl() = default;
  ProbePageControl(const ProbePageControl&) = delete;
  ProbePageControl& operator=(const ProbePageControl&) = delete;

  // Writes the whole page anew: clear_text, the label beside the analyst's picture, the intro,
  // the page's own part, the footer, finish_text, show_text.
  virtual void update() = 0;
  virtual void clear_text() = 0;
  virtual void write_analyst_text(const std::string& text_A) = 0;
  virtual void write_intro_text(const std::string& text_A) = 0;
  virtual void write_page_text() = 0;
  virtual void write_footer_text(const std::string& text_A) = 0;
  virtual void finish_text() = 0;
  virtual void show_text() = 0;

protected:
  ProbePageControl() = default;
};

namespace Detail {
inline constexpr const char* probe_page_control_unit = "src/UserLogic/ProbePageControl";
} // namespace Detail

// The writing order common to both kinds of page control, over the page that Control holds.
template <class Control>
class ProbePageControlOf : public ProbePageControl {
public:
  void update() override {
    Control& self = static_cast<Control&>(*this);
    const auto& page = self.model();
    LV_REQUIRE_NOT_NULL(Detail::probe_page_control_unit, page);
    self.clear_text();
    self.write_analyst_text(page->label());
    self.write_intro_text(page->intro());
    self.write_page_text();
    self.write_footer_text(page->footer());
    self.finish_text();
    self.show_text();
  }

protected:
  ProbePageControlOf() = default;
};

class ProbeChoicePageControl : public ProbePageControlOf<ProbeChoicePageControl>,
                               public ControlOf<ProbeChoicePage> {
public:
  explicit ProbeChoicePageControl(const std::shared_ptr<ProbeChoicePage>& page_A);

  // The body, one radio item per option in list order, the text after the options.
  void write_page_text() override;
  virtual void write_body_text(const std::string& text_A) = 0;
  virtual void write_option_item(const std::string& option_id_A, const std::string& label_A,
                                 bool selected_A, bool used_A) = 0;
  virtual void write_after_options(const std::string& text_A) = 0;

  // Selected is the very option Forward runs, so exactly one item is checked on a page with
  // options; used marks an option already run.
  void write_option(const std::shared_ptr<ProbeAction>& option_A);
};

class ProbeConfirmPageControl : public ProbePageControlOf<ProbeConfirmPageControl>,
                                public ControlOf<ProbeConfirmPage> {
public:
  explicit ProbeConfirmPageControl(const std::shared_ptr<ProbeConfirmPage>& page_A);

  // The body alone.
  void write_page_text() override;
  virtual void write_body_text(const std::string& text_A) = 0;
};

} // namespace LVUserLogic
