#pragma once

#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ProbeDisplay.h"
#include "src/UserLogic/ProbePage.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class ProbeChoicePageControl;

// A page that shows the options of a choice display as radio items and hands the chosen one to
// Forward. The first option is the default choice, so what the page checks and what Forward runs
// always agree.
class ProbeChoicePage : public ProbePageOf<ProbeChoicePage>,
                        public DisplayPageOf<ProbeChoiceDisplay>,
                        public HasControlOf<ProbeChoicePageControl> {
public:
  // The chosen option, else the first; empty when there are no options.
  std::shared_ptr<ProbeAction> action() const override;
  std::string page_key() const override { return key_M; }
  // The first option with that id becomes the choice; an id that no option has raises "Unexpected
  // option choice in probe page." and keeps the choice. The value is not read.
  void choose_option(const std::string& option_id_A, const ProbeItemValue& item_value_A) override;
  // An empty state forgets the choice; a string becomes the choice as it is (an id that matches
  // no option falls back to the first); any other value raises std::bad_any_cast and keeps it.
  void restore_state(const std::any& state_A) override;
  // The chosen id as a string, empty when nothing was chosen.
  std::any saved_state() const override;

  virtual std::shared_ptr<const ProbeActionList> options() const;
  virtual std::string after_options() const;

  // A used option is shown as visited.
  bool option_used(const ProbeAction& option_A) const { return option_A.use_count() != 0; }

  std::shared_ptr<ProbePageControl> attached_page_control() const;

private:
  friend std::shared_ptr<ProbeChoicePage>
  make_probe_choice_page(const std::string& key_A,
                         const std::shared_ptr<ProbeChoiceDisplay>& display_A);

  ProbeChoicePage(std::string key_A, std::shared_ptr<ProbeChoiceDisplay> display_A);

  const std::string key_M;
  std::string selected_id_M;
};

// The page of the display under the key (the display's option id). An empty display raises
// "display_A is null!".
std::shared_ptr<ProbeChoicePage>
make_probe_choice_page(const std::string& key_A,
                       const std::shared_ptr<ProbeChoiceDisplay>& display_A);

} // namespace LVUserLogic
