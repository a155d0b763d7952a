#pragma once

#include "src/UserLogic/ProbePageControlFactory.h"

#include <memory>

class wxHtmlWindow;

namespace LVUserWx {

// Makes the toolkit's page controls, all on the one page window of the probe dialog, and takes a
// control off its page when the dialog leaves the page. The control stays kept, so the page gets
// it back when it is shown again.
class ProbePageControlFactoryWx : public LVUserLogic::ProbePageControlFactoryDefault {
public:
  // The window belongs to the dialog; the factory only hands it to the controls it makes.
  explicit ProbePageControlFactoryWx(wxHtmlWindow* page_window_A) noexcept;

  // A new control on the page window, attached to the page. A page that already has a live
  // control raises "Tried to attach more than one control to mirror.".
  std::shared_ptr<LVUserLogic::ProbeChoicePageControl>
  make_control(const std::shared_ptr<LVUserLogic::ProbeChoicePage>& page_A) override;
  std::shared_ptr<LVUserLogic::ProbeConfirmPageControl>
  make_control(const std::shared_ptr<LVUserLogic::ProbeConfirmPage>& page_A) override;

  // A control that is not one of the toolkit's page controls, or none, raises "page_wx is null!".
  void release(const std::shared_ptr<LVUserLogic::ProbePageControl>& control_A) override;

private:
  wxHtmlWindow* page_window_M;
};

} // namespace LVUserWx
