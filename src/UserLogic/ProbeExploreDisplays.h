#pragma once

#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <string>

namespace LVCore {
class LanguageStore;
} // namespace LVCore

// The ideas for exploring one thing: each option opens another page of the probe. The displays
// keep copies of what they explore and offer no show-all choice.
namespace LVUserLogic {

class ProbeDialog;

// A piece seen as a base (as_word_A false) or as a target word (true). The two share one page:
// the key leaves the flag out.
class ExploreBaseDisplay : public ProbeChoiceDisplay {
public:
  // Raises "probe_context_M is null!" for an empty context.
  ExploreBaseDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                     const ProbeContext& probe_context_A, const LVCore::Piece& element_A,
                     bool as_word_A);

  // "explore_" and the piece's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  std::string write_body() override;
  std::string after_options() override;
  // Inspect (as a base or as a whole word); for a base with a spelling, also analyse it and
  // search for its word family.
  void make_options() override;

private:
  const std::weak_ptr<ProbeDialog> probe_dialog_M;
  const ProbeContext probe_context_M;
  const LVCore::Piece element_M;
  const bool as_word_M;
};

class ExploreWordSumDisplay : public ProbeChoiceDisplay {
public:
  // Raises "probe_context_M is null!" for an empty context, before reading it, and the
  // context's own error when it yields no language store.
  ExploreWordSumDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                        const ProbeContext& probe_context_A, const LVCore::WordSum& word_sum_A);

  // "explore_" and the word sum's text form.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  // The phrase, the word sum and the name of its likelihood, rated afresh.
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  std::string write_body() override;
  std::string after_options() override;
  // Inspect the structure; explore each base term with a spelling, in term order; search for the
  // family of a result that is a base with a spelling.
  void make_options() override;

private:
  const std::weak_ptr<ProbeDialog> probe_dialog_M;
  const ProbeContext probe_context_M;
  const LVCore::WordSum word_sum_M;
  const std::shared_ptr<LVCore::LanguageStore> reference_M;
};

} // namespace LVUserLogic
