#pragma once

#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <string>

namespace kiv {
class markup;
} // namespace kiv

namespace LVCore {
class Analyser;
class LanguageStore;
class WordSumTerm;
struct DiagnosisMessage;
} // namespace LVCore

// The Inspect pages: what Quillo finds when it checks an element or a word sum against its lists
// (the known elements and the word pool), the spelling rules and the analyser. Each constructor
// raises "probe_context_M is null!" for an empty context before it reads anything from it, and
// the context's own error when it yields no analyser.
namespace LVUserLogic {

class ProbeDialog;

// An element whose kind is undecided.
class CheckUnknownRoleDisplay : public ProbeConfirmNullDisplay {
public:
  CheckUnknownRoleDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                          const ProbeContext& probe_context_A, const LVCore::Piece& element_A);

  // "check_element_" and the element's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // Whether the spelling is a known element or a word of the pool, whether to split it, and to
  // decide its kind.
  std::string write_body() override;

private:
  const LVCore::Piece element_M;
  const std::shared_ptr<LVCore::Analyser> analyser_M;
};

// A prefix or a suffix.
class CheckAffixDisplay : public ProbeConfirmNullDisplay {
public:
  CheckAffixDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                    const ProbeContext& probe_context_A, const LVCore::Piece& element_A);

  // "check_affix_" and the element's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // Whether the affix is listed, and what to try when it is not.
  std::string write_body() override;

private:
  const LVCore::Piece element_M;
  const std::shared_ptr<LVCore::Analyser> analyser_M;
};

// A connecting vowel: checked against the fixed list of the lexical model, not the stores.
class CheckConnectorDisplay : public ProbeConfirmNullDisplay {
public:
  CheckConnectorDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                        const ProbeContext& probe_context_A, const LVCore::Piece& element_A);

  // "check_connector_" and the element's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // Whether the spelling is a connecting vowel, else the table of them.
  std::string write_body() override;

private:
  const LVCore::Piece element_M;
};

// The structure of a word sum; Forward leads to the page that tells how to make it the active
// word sum.
class CheckWordSumDisplay : public ProbeConfirmActionDisplay {
public:
  CheckWordSumDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                      const ProbeContext& probe_context_A, const LVCore::WordSum& word_sum_A);

  // "check_" and the word sum's text form.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  // The phrase, the word sum and the name of its likelihood, rated afresh.
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // The findings: a verdict by the rating, the word sum with its likelihood, the problems found,
  // the elements with their marks, and remarks on the target word and on compounds.
  std::string write_body() override;

private:
  const LVCore::WordSum word_sum_M;
  const std::shared_ptr<LVCore::LanguageStore> reference_M;
};

// A whole word: whether it is a word of the pool, and whether Quillo can analyse it.
class CheckWordDisplay : public ProbeConfirmNullDisplay {
public:
  CheckWordDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                   const ProbeContext& probe_context_A, const LVCore::Piece& word_A);

  // "check_word_" and the word's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  std::string write_body() override;

private:
  const LVCore::Piece word_M;
  const std::shared_ptr<LVCore::Analyser> analyser_M;
};

// An element as a possible base morpheme; Forward leads to the page that tells how to make it
// the working base.
class CheckBaseDisplay : public ProbeConfirmActionDisplay {
public:
  CheckBaseDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                   const ProbeContext& probe_context_A, const LVCore::Piece& element_A);

  // "check_base_" and the element's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // Whether the element is listed, of the base kind and analysable, and, when it lies inside the
  // specimen word, a reminder about meaning.
  std::string write_body() override;

private:
  const ProbeContext probe_context_M;
  const LVCore::Piece element_M;
  const std::shared_ptr<LVCore::Analyser> analyser_M;
};

// Whether the analyser finds an analysis of the word, joined or direct, rated above "unlikely".
bool has_likely_analysis(const std::shared_ptr<LVCore::Analyser>& analyser_A,
                         const std::string& word_A);

// The green mark of an element found in Quillo's lists.
std::string known_mark();
// One table row of a term: its HTML, its known or unknown mark and what kind of element it is.
void append_term_row(kiv::markup& rows_A, const LVCore::WordSumTerm& term_A,
                     const std::shared_ptr<LVCore::LanguageStore>& language_store_A);
// One paragraph of a diagnosis message: its explanation and advice, escaped.
void append_diagnosis_message(kiv::markup& body_A, const LVCore::DiagnosisMessage& message_A);

} // namespace LVUserLogic
