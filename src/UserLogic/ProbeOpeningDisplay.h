#pragma once

#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class ProbePage;

// Every opening page of the probe (the default one here and the signpost page) shares the key
// and the title, so the two never stand side by side in the dialog's index.
inline constexpr const char* opening_page_key = "opening_page";
inline constexpr const char* opening_page_title = "Quillo home page";

// The page the dialog starts on before anyone asks for ideas: how the dialog works.
class DefaultOpeningDisplay : public ProbeConfirmNullDisplay {
public:
  DefaultOpeningDisplay() = default;

  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  // The navigation line in a paragraph.
  std::string footer() override;
  std::string write_body() override;
};

// A new confirm page of a new default opening display, under its key.
std::shared_ptr<ProbePage> make_opening_page();

} // namespace LVUserLogic
