#pragma once

#include "src/Core/Analyser.h"
#include "src/Core/Piece.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class ProbeDialog;

// "Word Family Search": the words the analyser finds as possible members of the family built
// from an element. Both searches (the words next to the element, and every word reached from it)
// run once, when the display is made; when they find different numbers of words the page offers
// the show-all choice, off, and shows the nearer words until it is switched on.
class ViewFamilyDisplay : public ProbeConfirmNullDisplay {
public:
  // Raises "probe_context_M is null!" for an empty context, before reading it, and the
  // context's own error when it yields no analyser.
  ViewFamilyDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                    const ProbeContext& probe_context_A, const LVCore::Piece& element_A);

  // "view_family_" and the spelling alone: elements of one spelling share the page.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  std::string write_body() override;

private:
  const LVCore::Piece element_M;
  const std::shared_ptr<LVCore::Analyser> analyser_M;
  // The nearer words, then all the words reached.
  LVCore::PieceRange family_words_M[2];
};

} // namespace LVUserLogic
