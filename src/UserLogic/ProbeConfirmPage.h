#pragma once

#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ProbeDisplay.h"
#include "src/UserLogic/ProbePage.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class ProbeConfirmPageControl;

// A page that shows a confirm display; Forward runs the display's one action. It has no choice
// and so no state of its own.
class ProbeConfirmPage : public ProbePageOf<ProbeConfirmPage>,
                         public DisplayPageOf<ProbeConfirmDisplay>,
                         public HasControlOf<ProbeConfirmPageControl> {
public:
  std::shared_ptr<ProbeAction> action() const override;
  std::string page_key() const override { return key_M; }
  void choose_option(const std::string& option_id_A, const ProbeItemValue& item_value_A) override;
  void restore_state(const std::any& state_A) override;
  std::any saved_state() const override;

  std::shared_ptr<ProbePageControl> attached_page_control() const;

private:
  friend std::shared_ptr<ProbeConfirmPage>
  make_probe_confirm_page(const std::string& key_A,
                          const std::shared_ptr<ProbeConfirmDisplay>& display_A);

  ProbeConfirmPage(std::string key_A, std::shared_ptr<ProbeConfirmDisplay> display_A);

  const std::string key_M;
};

// The page of the display under the key (the display's option id). An empty display raises
// "display_A is null!".
std::shared_ptr<ProbeConfirmPage>
make_probe_confirm_page(const std::string& key_A,
                        const std::shared_ptr<ProbeConfirmDisplay>& display_A);

} // namespace LVUserLogic
