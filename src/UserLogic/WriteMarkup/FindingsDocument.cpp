/*
 * Writes the Findings page as one HTML document, front to back, straight into the caller's stream.
 * The show flags are checked once at the start; after that each section is written or skipped by
 * its own flag, in an order fixed by the code and not by the flags' numbering. Short lines are
 * built here from patterns, while the matrix, the word table, the word sums and the element table
 * come from the other writers. Spellings and the user's name are escaped before they enter a
 * pattern, because the pattern helper and the tag writers pass text through unchanged.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "kiv/markup.h"
#include "src/Core/WordMatrix.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/format.hpp>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace LVUserLogic {

namespace {

using Detail::write_close_tag;
using Detail::write_element;
using Detail::write_markup_unit;
using Detail::write_open_tag;

constexpr std::string_view document_title = "Lorvane Findings";

constexpr std::string_view document_type =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""
    "\"http://www.w3.org/TR/html4/loose.dtd\">\n";

// Kinds without a case of their own fall to the neutral label, so the line in the document never
// lacks one.
std::string_view working_element_label(LVCore::ElementKind kind_A) {
  switch (kind_A) {
  case LVCore::prefix_kind: return "Working prefix";
  case LVCore::base_kind: return "Working base";
  case LVCore::connector_kind: return "Working connector";
  case LVCore::suffix_kind: return "Working suffix";
  default: return "Working element";
  }
}

// The specimen word or the working element in its line: bold for a base, "-none recorded-" in
// place of an empty spelling.
std::string specimen_text(const LVCore::LexicalPiece& element_A) {
  const std::string spelling = element_A.spelling();
  // A base returns here even when its spelling is empty: bold_text then puts the fallback between
  // the bold tags, giving "<b>-none recorded-</b>". The test below therefore concerns the other
  // kinds only.
  if (element_A.kind() == LVCore::base_kind)
    return bold_text(spelling, none_recorded_text);
  if (spelling.empty())
    return std::string(none_recorded_text);
  return kiv::html_escape(spelling);
}

// Fills %1%, %2% and so on with the arguments in list order. Boost.Format throws by default when
// the number of arguments does not fit the pattern, so the two must be changed together. Arguments
// are not escaped here; callers do that first.
std::string formatted(std::string_view pattern_A, std::initializer_list<std::string> arguments_A) {
  boost::format format{std::string(pattern_A)};
  for (const auto& argument : arguments_A)
    format % argument;
  return format.str();
}

} // namespace

namespace Detail {

std::string date_text(const boost::gregorian::date& date_A) {
  // The date library's own name tables are English and never consult a locale; streaming the
  // date would go through the stream's facets instead.
  const auto parts = date_A.year_month_day();
  std::string text = date_A.day_of_week().as_long_string();
  text += ' ';
  // The day goes out as a plain number without a leading zero, so the fifth gives "5" and not
  // "05".
  text += decimal(parts.day);
  text += ' ';
  text += parts.month.as_long_string();
  text += ' ';
  text += decimal(parts.year);
  return text;
}

} // namespace Detail

std::string today_text() {
  // The day comes from the computer's local clock, so near midnight it can differ from the UTC
  // date.
  return Detail::date_text(boost::gregorian::day_clock::local_day());
}

void write_findings_document(std::ostream& out_A, const LVSession::SessionState& state_A,
                             const std::vector<bool>& show_flags_A) {
  // This also guards the lambda below: operator[] on the vector does no range check, and every
  // section index is below findings_section_count.
  LV_REQUIRE(write_markup_unit, show_flags_A.size() == findings_section_count);
  const auto shown = [&](FindingsSection section_A) { return show_flags_A[section_A]; };

  out_A << document_type;
  write_open_tag(out_A, "html", "", true);
  write_open_tag(out_A, "head", "", true);
  // The page goes to disk as UTF-8; a reader left to guess would take it for a legacy code page
  // and garble every name beyond ASCII. It comes first, before any text the reader must decode.
  write_open_tag(out_A, "meta", R"(http-equiv="Content-Type" content="text/html; charset=utf-8")",
                 true);
  write_element(out_A, "title", "", document_title);
  write_close_tag(out_A, "head", true);
  write_open_tag(out_A, "body", "", true);

  if (shown(title_section))
    write_element(out_A, "h1", "", document_title);
  // The specimen and the working element share this heading, so it is written once when either of
  // them is shown.
  if (shown(specimen_section) || shown(pivot_element_section))
    write_element(out_A, "h2", "", "The Investigation");
  if (shown(specimen_section))
    write_element(out_A, "p", "",
                  formatted("Specimen word: &lt;%1%&gt;", {specimen_text(*state_A.anchor_word())}));
  if (shown(pivot_element_section)) {
    const auto& pivot = *state_A.pivot_element();
    write_element(out_A, "p", "",
                  formatted("%1%: &lt;%2%&gt;", {std::string(working_element_label(pivot.kind())),
                                                 specimen_text(pivot)}));
  }
  if (shown(word_matrix_section)) {
    write_element(out_A, "h2", "", "Word Matrix");
    write_matrix_table(out_A, *state_A.word_matrix());
  }
  if (shown(word_table_section)) {
    write_element(out_A, "h2", "", "Word Family");
    write_word_table(out_A, state_A.pivot_element(), *state_A.word_family());
  }
  if (shown(word_family_sums_section)) {
    const auto& family = *state_A.word_family();
    write_element(out_A, "h2", "",
                  formatted("Word Family Sums (%1%)", {Detail::decimal(family.size())}));
    write_family_word_sums(out_A, family);
  }
  if (shown(elements_section)) {
    // The set compares pointers, so an element collected twice counts once, while two separate
    // elements with the same spelling both stay. Blank ones are dropped before the count is taken
    // for the heading. That count includes final silent e elements, which the table has no column
    // for, so it can exceed the number of lines listed.
    std::set<std::shared_ptr<LVCore::LexicalPiece>> elements;
    for (const auto& element : LVSession::collect_session_elements(state_A))
      if (!is_blank_element(element))
        elements.insert(element);
    write_element(out_A, "h2", "",
                  formatted("Your Elements (%1%)", {Detail::decimal(elements.size())}));
    write_element_table(out_A, elements);
  }

  const std::string user = state_A.user();
  // No flag governs this line. An empty user name gets its own wording, since the other pattern
  // would leave a gap after "by".
  write_element(out_A, "p", "",
                user.empty()
                    ? formatted("Investigation made on %1%, using Lorvane.\n", {today_text()})
                    : formatted("Investigation by %1% on %2%, using Lorvane.\n",
                                {kiv::html_escape(user), today_text()}));
  write_close_tag(out_A, "body", true);
  write_close_tag(out_A, "html", true);
}

} // namespace LVUserLogic
