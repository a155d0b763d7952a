#pragma once

#include "src/Core/PieceCharacter.h"
#include "src/Core/WordSum.h"

#include <string>
#include <vector>

namespace LVCore {

// One problem told to the learner: a short heading, what is wrong and what to do about it.
struct DiagnosisMessage {
  std::string title;
  std::string explanation;
  std::string advice;

  DiagnosisMessage() = default;
  DiagnosisMessage(std::string title_A, std::string explanation_A, std::string advice_A);
  DiagnosisMessage(const DiagnosisMessage&) = default;
  DiagnosisMessage(DiagnosisMessage&&) noexcept = default;
  // Copy and swap.
  DiagnosisMessage& operator=(DiagnosisMessage other_A) noexcept;
  void swap(DiagnosisMessage& other_A) noexcept;

  bool operator==(const DiagnosisMessage&) const = default;
};

// Receives the problems that validation finds in a word sum, each at most once per validation,
// in the order blank_result; blank_expression or blank_element; missing_element;
// initial_element; final_element; element_order; and mark_invalid last when any was told.
// Receivers derive virtually so that a receiver of further problems can share this base with
// one of the receivers below.
class ValidateWordSumReport {
public:
  virtual ~ValidateWordSumReport() = default;
  // The last element's kind may not end a word sum.
  virtual void final_element(ElementKind kind_A) = 0;
  // The first element's kind may not begin a word sum.
  virtual void initial_element(ElementKind kind_A) = 0;
  // Two neighbouring elements stand in a wrong order.
  virtual void element_order(ElementKind before_A, ElementKind after_A) = 0;
  virtual void blank_element() = 0;
  virtual void blank_expression() = 0;
  virtual void blank_result() = 0;
  virtual void mark_invalid() = 0;
  // No element has the kind that the result needs.
  virtual void missing_element(ElementKind kind_A) = 0;

protected:
  ValidateWordSumReport() = default;
  ValidateWordSumReport(const ValidateWordSumReport&) = default;
  ValidateWordSumReport& operator=(const ValidateWordSumReport&) = default;
};

// For callers that want only the answer.
class ValidateWordSumNullReport : public virtual ValidateWordSumReport {
public:
  void final_element(ElementKind) override {}
  void initial_element(ElementKind) override {}
  void element_order(ElementKind, ElementKind) override {}
  void blank_element() override {}
  void blank_expression() override {}
  void blank_result() override {}
  void mark_invalid() override {}
  void missing_element(ElementKind) override {}
};

// Collects one message per problem, in the order told. Only mark_invalid clears the valid flag,
// and only reset sets it again: a diagnosis used twice keeps the first validation's verdict and
// messages ahead of the second's.
class ValidateWordSumDiagnosis : public virtual ValidateWordSumReport {
public:
  void final_element(ElementKind kind_A) override;
  void initial_element(ElementKind kind_A) override;
  void element_order(ElementKind before_A, ElementKind after_A) override;
  void blank_element() override;
  void blank_expression() override;
  void blank_result() override;
  void mark_invalid() override;
  void missing_element(ElementKind kind_A) override;

  bool is_valid() const noexcept { return valid_M; }
  const std::vector<DiagnosisMessage>& messages() const noexcept { return messages_M; }
  void reset() noexcept;

protected:
  void add_message(DiagnosisMessage message_A);

private:
  bool valid_M = true;
  std::vector<DiagnosisMessage> messages_M;
};

// The blank check: an empty result, no terms, or (the first of) a blank term. True when it
// found a problem.
bool check_word_sum_blanks(const WordSum& word_sum_A, ValidateWordSumReport& report_A);
// The kind check: the kind the result needs (a base for a result of unknown kind) and the kinds
// allowed at the start, at the end and between neighbours. A term of unknown kind stands in for
// the needed kind. True when it found a problem.
bool check_word_sum_kinds(const WordSum& word_sum_A, ValidateWordSumReport& report_A);

// Runs both checks, then tells mark_invalid when either found a problem. True when the word sum
// has none. With no report the problems go nowhere and the answer is the same.
bool validate_word_sum(const WordSum& word_sum_A, ValidateWordSumReport* report_A);

} // namespace LVCore
