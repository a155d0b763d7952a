#pragma once

#include "src/Core/Piece.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <string>

namespace LVCore {
class Analyser;
} // namespace LVCore

namespace LVUserLogic {

class ProbeDialog;

// Quillo's word sums for a target word, best rated first, each an option that explores it. When
// some analysis is at least "possible", the weaker ones wait behind the show-all choice.
class AnalyseTargetDisplay : public ProbeChoiceDisplay {
public:
  // Raises "probe_context_M is null!" for an empty context, before reading it, and the
  // context's own error when it yields no analyser. Builds the options at once, so that the
  // show-all choice is offered only when analyses are held back.
  AnalyseTargetDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                       const ProbeContext& probe_context_A, const LVCore::Piece& target_A);

  // "analyse_" and the spelling, or "analyse_word" for an empty one.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  // The instruction when there are options, else the navigation line.
  std::string footer() override;
  // "Choose your next step:", or why Quillo found nothing, by the target's syllables.
  std::string write_body() override;
  std::string after_options() override;
  void make_options() override;

  // Builds and keeps the options, every analysis with show_all_A, else those before the cut;
  // answers whether analyses were held back. An analysis whose option id an earlier one has is
  // not offered twice.
  bool make_analysis_actions(bool show_all_A);

private:
  std::string target_html() const;

  const std::weak_ptr<ProbeDialog> probe_dialog_M;
  const ProbeContext probe_context_M;
  const LVCore::Piece target_M;
  const std::shared_ptr<LVCore::Analyser> analyser_M;
};

} // namespace LVUserLogic
