/*
 * Checks a word sum for blanks and for element kinds that are absent or out of place, and words
 * the problems as messages for the learner. validate_word_sum runs the blank check and then the
 * kind check; both tell their findings to a report through its virtual operations, while their
 * return values decide the verdict. The diagnosis receiver formats a finding into a message and
 * appends it to its list. Its valid flag is separate from that list and is cleared by the
 * mark_invalid call that follows both checks.
 */
#include "src/Core/ValidateWordSum.h"

#include <boost/format.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

namespace LVCore {

namespace {

const char* const order_advice = "Check the order of prefixes, bases, connectors and suffixes.";

// Boost.Format throws when a text asks for more or fewer arguments than it is fed, so text_A must
// use %1% and no higher placeholder.
std::string with_kind(const char* text_A, ElementKind kind_A) {
  return (boost::format(text_A) % element_kind_name(kind_A)).str();
}

std::string with_kinds(const char* text_A, ElementKind first_A, ElementKind second_A) {
  return (boost::format(text_A) % element_kind_name(first_A) % element_kind_name(second_A)).str();
}

} // namespace

DiagnosisMessage::DiagnosisMessage(std::string title_A, std::string explanation_A,
                                   std::string advice_A)
    : title(std::move(title_A)), explanation(std::move(explanation_A)),
      advice(std::move(advice_A)) {}

// The copy is made while the argument is built, before the body runs, so a copy that throws leaves
// the target untouched.
DiagnosisMessage& DiagnosisMessage::operator=(DiagnosisMessage other_A) noexcept {
  swap(other_A);
  return *this;
}

void DiagnosisMessage::swap(DiagnosisMessage& other_A) noexcept {
  title.swap(other_A.title);
  explanation.swap(other_A.explanation);
  advice.swap(other_A.advice);
}

void ValidateWordSumDiagnosis::final_element(ElementKind kind_A) {
  add_message({with_kind("Final %1%.", kind_A),
               with_kind("The last element is a %1% in your word sum.", kind_A), order_advice});
}

void ValidateWordSumDiagnosis::initial_element(ElementKind kind_A) {
  add_message({with_kind("Initial %1%.", kind_A),
               with_kind("The first element is a %1% in your word sum.", kind_A), order_advice});
}

void ValidateWordSumDiagnosis::element_order(ElementKind before_A, ElementKind after_A) {
  add_message({with_kinds("A %1% before %2%.", before_A, after_A),
               with_kinds("A %1% occurs before a %2% in your word sum.", before_A, after_A),
               order_advice});
}

void ValidateWordSumDiagnosis::blank_element() {
  add_message({"Blank element.", "At least one of the word sum elements is blank.",
               "Remove the blank element or provide a spelling for it."});
}

void ValidateWordSumDiagnosis::blank_expression() {
  add_message(
      {"Blank expression.", "The word sum has no elements.", "Fill in the missing elements."});
}

void ValidateWordSumDiagnosis::blank_result() {
  add_message(
      {"Blank result.", "The word sum target is blank.", "Provide a target for your word sum."});
}

void ValidateWordSumDiagnosis::mark_invalid() {
  valid_M = false;
}

void ValidateWordSumDiagnosis::missing_element(ElementKind kind_A) {
  add_message({with_kind("Missing %1% element.", kind_A),
               with_kind("Your word sum doesn't include a %1%.", kind_A),
               "Check your element types or your word sum target."});
}

void ValidateWordSumDiagnosis::reset() noexcept {
  valid_M = true;
  messages_M.clear();
}

void ValidateWordSumDiagnosis::add_message(DiagnosisMessage message_A) {
  messages_M.push_back(std::move(message_A));
}

bool check_word_sum_blanks(const WordSum& word_sum_A, ValidateWordSumReport& report_A) {
  bool found = false;
  if (word_sum_A.result()->is_blank()) {
    report_A.blank_result();
    found = true;
  }
  const std::list<WordSumTerm>& terms = word_sum_A.expression();
  if (terms.empty()) {
    report_A.blank_expression();
    return true;
  }
  // The search stops at the first blank term, so two blank terms still give one blank_element
  // call.
  if (std::ranges::any_of(terms, &WordSumTerm::is_blank)) {
    report_A.blank_element();
    return true;
  }
  return found;
}

bool check_word_sum_kinds(const WordSum& word_sum_A, ValidateWordSumReport& report_A) {
  const ElementKind result_kind = word_sum_A.result()->kind();
  // This kind must occur among the terms and is also excused at either end. For a suffix result it
  // is the suffix, so a lone suffix term passes the missing, initial and final tests.
  const ElementKind needed = result_kind == unknown_kind ? base_kind : result_kind;
  std::vector<ElementKind> kinds;
  kinds.reserve(word_sum_A.expression().size());
  std::ranges::transform(word_sum_A.expression(), std::back_inserter(kinds), &WordSumTerm::kind);

  bool found = false;
  const auto has_kind = [&kinds](ElementKind kind_A) {
    return std::ranges::find(kinds, kind_A) != kinds.end();
  };
  if (!has_kind(needed) && !has_kind(unknown_kind)) {
    report_A.missing_element(needed);
    found = true;
  }
  // Without terms the missing element has already been told above, and front() and back() below
  // need at least one kind.
  if (kinds.empty())
    return found;

  // The kind the result needs may stand anywhere: a suffix may begin a word sum for a suffix.
  const ElementKind first = kinds.front();
  if (is_bad_initial_kind(first) && first != needed) {
    report_A.initial_element(first);
    found = true;
  }
  const ElementKind last = kinds.back();
  if (is_bad_final_kind(last) && last != needed) {
    report_A.final_element(last);
    found = true;
  }
  // Gives the first member of the first bad pair, so the next position is valid too; later bad
  // pairs go untold. With a single kind there is no pair and the search gives end().
  const auto bad_pair = std::ranges::adjacent_find(kinds, is_bad_kind_order);
  if (bad_pair != kinds.end()) {
    report_A.element_order(*bad_pair, *std::next(bad_pair));
    found = true;
  }
  return found;
}

bool validate_word_sum(const WordSum& word_sum_A, ValidateWordSumReport* report_A) {
  ValidateWordSumNullReport null_report;
  ValidateWordSumReport& report = report_A ? *report_A : null_report;
  // Both checks always run, so that the learner hears of every problem at once.
  const bool blanks = check_word_sum_blanks(word_sum_A, report);
  // Kept in a variable of its own because two calls joined by || would skip this check once a
  // blank was found.
  const bool kinds = check_word_sum_kinds(word_sum_A, report);
  if (blanks || kinds) {
    report.mark_invalid();
    return false;
  }
  return true;
}

} // namespace LVCore
