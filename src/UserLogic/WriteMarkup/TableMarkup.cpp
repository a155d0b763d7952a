/*
 * Groups elements by kind and words by their opening characters, then writes each grouping as an
 * HTML table. Elements fill one row with a fixed set of columns; words fill as many rows as their
 * groups need. Both writers put out a paragraph instead of a table when they have nothing to
 * group, and both rely on a pair of helpers that keep one table row open between them.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <cstddef>

namespace LVUserLogic {

namespace {

using Detail::write_close_tag;
using Detail::write_element;
using Detail::write_markup_unit;
using Detail::write_open_tag;

// The heading is markup, written unescaped, so it may hold tags such as "<br>".
struct ElementColumn {
  LVCore::ElementKind kind;
  std::string_view heading;
};

// Final silent e has no column: such elements count as found but are not listed.
constexpr ElementColumn element_columns[] = {
    {LVCore::unknown_kind, "Unknown<br>Type"},
    {LVCore::prefix_kind, "Prefixes"},
    {LVCore::base_kind, "Bases"},
    {LVCore::connector_kind, "Connecting<br>Vowels"},
    {LVCore::suffix_kind, "Suffixes"},
};

constexpr std::size_t word_groups_per_row = 5;
constexpr std::size_t word_key_length = 3;

// Leaves the first row open. The caller writes cells straight away and closes and reopens rows in
// between; close_table ends the last one.
void open_table(std::ostream& out_A, std::string_view attributes_A) {
  write_open_tag(out_A, "table", attributes_A, true);
  write_open_tag(out_A, "tbody", "", true);
  write_open_tag(out_A, "tr", "", true);
}

void close_table(std::ostream& out_A) {
  write_close_tag(out_A, "tr", true);
  write_close_tag(out_A, "tbody", true);
  write_close_tag(out_A, "table", true);
}

} // namespace

namespace Detail {

void add_element_by_kind(KindGroups& groups_A, const Element& element_A) {
  LV_REQUIRE_NOT_NULL(write_markup_unit, element_A);
  // The kind serves as the array index, so it is checked against the array's size before use.
  const auto kind = static_cast<std::size_t>(element_A->kind());
  LV_CHECK_INDEX(write_markup_unit, kind, groups_A.size(), true);
  groups_A[kind].push_back(element_A);
}

void add_word_to_group(WordGroups& groups_A, const LVCore::Piece& word_A) {
  const std::string& spelling = word_A.lemma_form();
  // The key counts bytes, and a shorter word is its own key: "at" goes under "at". The key only
  // groups and is never written. The set keeps equal result words from being listed twice.
  groups_A[spelling.substr(0, word_key_length)].insert(spelling);
}

} // namespace Detail

void write_element_table(std::ostream& out_A,
                         const std::set<std::shared_ptr<LVCore::LexicalPiece>>& elements_A) {
  Detail::KindGroups groups;
  for (const auto& element : elements_A)
    Detail::add_element_by_kind(groups, element);
  // Looks at every kind, not just those with a column, so a set holding only final silent e
  // elements still gives a table, with empty columns.
  if (std::all_of(groups.begin(), groups.end(), [](const auto& group) { return group.empty(); })) {
    write_element(out_A, "p", "", "No elements found.");
    return;
  }

  open_table(out_A, "border=\"1\" summary=\"element table\"");
  for (const auto& column : element_columns) {
    write_open_tag(out_A, "th", "valign=\"top\"", false);
    out_A << " &nbsp; <b>" << column.heading << "</b> &nbsp; ";
    write_close_tag(out_A, "th", false);
  }
  write_close_tag(out_A, "tr", true);

  write_open_tag(out_A, "tr", "", true);
  for (const auto& column : element_columns) {
    // Sorts a copy of the group. The set delivered its elements in pointer order, which can change
    // from run to run, so without the sort the listing could too.
    auto sorted = groups[static_cast<std::size_t>(column.kind)];
    std::sort(sorted.begin(), sorted.end(), LVCore::lexical_piece_less);
    write_open_tag(out_A, "td", "valign=\"top\"", true);
    for (const auto& element : sorted)
      write_element_line(out_A, element);
    write_close_tag(out_A, "td", true);
  }
  close_table(out_A);
}

void write_word_table(std::ostream& out_A, const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                      const LVCore::WordFamily& family_A) {
  // The pivot is not used below, but a null one still raises before anything is written, even for
  // an empty family.
  LV_REQUIRE_NOT_NULL(write_markup_unit, pivot_A);
  if (family_A.empty()) {
    write_element(out_A, "p", "", "No words added to word family.");
    return;
  }
  Detail::WordGroups groups;
  for (const auto& word_sum : family_A.word_sums())
    Detail::add_word_to_group(groups, result_piece(word_sum));

  open_table(out_A, "border=\"1\" summary=\"word table\"");
  std::size_t cells_in_row = 0;
  for (const auto& [key, spellings] : groups) {
    // The row is broken before a sixth group and not after the fifth, so exactly five groups leave
    // no empty row behind.
    if (cells_in_row == word_groups_per_row) {
      write_close_tag(out_A, "tr", true);
      write_open_tag(out_A, "tr", "", true);
      cells_in_row = 0;
    }
    write_open_tag(out_A, "td", "valign=\"top\"", false);
    for (const auto& spelling : spellings)
      write_bold_word_line(out_A, spelling);
    write_close_tag(out_A, "td", false);
    ++cells_in_row;
  }
  close_table(out_A);
}

} // namespace LVUserLogic
