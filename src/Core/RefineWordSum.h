#pragma once

#include "src/Core/ValidateWordSum.h"
#include "src/Core/WordSum.h"
#include "src/Core/WordSumTerm.h"

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace LVCore {

class PatternStore;

// Receives what validation finds and, besides, what goes wrong at the junctions. Derives
// virtually, so that a receiver may take its validation operations from one of the validation
// receivers.
class RefineWordSumReport : public virtual ValidateWordSumReport {
public:
  // The left term's ending is not one that the joins at its junction give; the right term is
  // absent when the left term is the last.
  virtual void bad_join(const WordSumTerm& left_A, const std::optional<WordSumTerm>& right_A) = 0;
  // The terms cannot be made to spell the target.
  virtual void mismatched_result(const std::string& target_A) = 0;
};

class RefineWordSumNullReport : public virtual RefineWordSumReport,
                                public ValidateWordSumNullReport {
public:
  void bad_join(const WordSumTerm&, const std::optional<WordSumTerm>&) override {}
  void mismatched_result(const std::string&) override {}
};

// Collects validation and refinement problems in one list under one valid flag. A word sum that
// validates but does not refine leaves the diagnosis valid, with the reason in its messages.
class RefineWordSumDiagnosis : public virtual RefineWordSumReport, public ValidateWordSumDiagnosis {
public:
  void bad_join(const WordSumTerm& left_A, const std::optional<WordSumTerm>& right_A) override;
  void mismatched_result(const std::string& target_A) override;
};

// Works out the letter changes at the junctions that make the terms spell the result: the word
// sum's terms, in order and sharing their elements, each ending extended by the joins where its
// spelling does not fit unchanged. Nothing when the word sum does not validate, when an ending
// already written is not one the joins give, or when the terms cannot spell the result; the
// report hears why (with no report the answer is the same). A null pattern store raises
// "pattern_store_A is null!".
std::optional<std::list<WordSumTerm>>
refine_word_sum(const WordSum& word_sum_A,
                const std::shared_ptr<const PatternStore>& pattern_store_A,
                RefineWordSumReport* report_A);

} // namespace LVCore
