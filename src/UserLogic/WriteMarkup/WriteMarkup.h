#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/Piece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Core/WordSumTerm.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LVCore {
class WordMatrix;
} // namespace LVCore

namespace LVSession {
class SessionState;
} // namespace LVSession

// HTML of word structures for the program's panes and the Findings page. Every writer appends to
// the caller's stream. Spellings and names come from the learner or from files, so each writer
// escapes them; the program's own texts and tags are written as they stand.
namespace LVUserLogic {

namespace Detail {
struct TableCell;
} // namespace Detail

// Written where a spelling is empty.
inline constexpr std::string_view unknown_spelling_text = "???";
// Written where the specimen word or the working element has no spelling yet.
inline constexpr std::string_view none_recorded_text = "-none recorded-";

// "<b>", the text escaped (or, when the text is empty, the fallback as it stands), "</b>".
std::string bold_text(std::string_view text_A, std::string_view fallback_A);

// Table lines: " &nbsp; ", the text, " &nbsp; <br>\n".
// The element's hyphenated spelling, in bold for a base; nothing for an empty spelling.
void write_element_line(std::ostream& out_A,
                        const std::shared_ptr<LVCore::LexicalPiece>& element_A);
// The word in bold, "???" when it is empty.
void write_bold_word_line(std::ostream& out_A, const std::string& word_A);
// The element's plain spelling, in bold for a base, "???" when it is empty.
void write_spelling_line(std::ostream& out_A,
                         const std::shared_ptr<LVCore::LexicalPiece>& element_A);

// "&nbsp;", the spelling as in write_spelling_line, "&nbsp;".
void write_word_sum_piece(std::ostream& out_A, const LVCore::LexicalPiece& element_A);
// The blue plus sign before every term but the first (the flag says which, and is cleared), then
// the term's element. The ending is not shown: the element's own spelling is written.
void write_word_sum_term(std::ostream& out_A, const LVCore::WordSumTerm& term_A,
                         bool& first_term_A);
// The whole word sum on one line, without a line end: the terms, a blue arrow and the result.
void word_sum_markup(std::ostream& out_A, const LVCore::WordSum& word_sum_A);
void write_word_sum_line(std::ostream& out_A, const LVCore::WordSum& word_sum_A);
// One word-sum line per member, or the paragraph "No word sums added to word family.".
void write_family_word_sums(std::ostream& out_A, const LVCore::WordFamily& family_A);

// The pivot visit of the matrix-table walk: the kept piece takes a copy of the pivot's piece and
// joins its group; answers true so that both sides are walked. A null pivot raises
// "pivot_A is null!".
bool copy_pivot_element(const std::shared_ptr<LVCore::LexicalPiece>& pivot_copy_A,
                        const std::shared_ptr<LVCore::LexicalPiece>& pivot_A);
void add_row_span(const std::shared_ptr<Detail::TableCell>& cell_A, std::uint32_t count_A);
bool is_blank_element(const std::shared_ptr<LVCore::LexicalPiece>& element_A);
LVCore::Piece result_piece(const LVCore::WordSum& word_sum_A);

// The elements in one table, a column per kind (final silent e has none), or the paragraph
// "No elements found.". The set is ordered by identity; each column is sorted by spelling.
void write_element_table(std::ostream& out_A,
                         const std::set<std::shared_ptr<LVCore::LexicalPiece>>& elements_A);
// The family's result words grouped by their first three letters, five groups to a row, or the
// paragraph "No words added to word family.". The pivot takes no part in the output.
void write_word_table(std::ostream& out_A, const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                      const LVCore::WordFamily& family_A);
// The left side, the pivot and the right side of the matrix side by side, with row and column
// spans following the shape of the two side forests; or the paragraph "No matrix found.". A
// matrix without a pivot raises "pivot_A is null!" before anything is written.
void write_matrix_table(std::ostream& out_A, const LVCore::WordMatrix& matrix_A);
// The piece between "&lt;" and "&gt;": hyphenated, or in bold for a base; "???" when empty.
void piece_markup(std::ostream& out_A, const LVCore::Piece& piece_A);

// The sections of the Findings document, by the index of their show flag.
enum FindingsSection : std::size_t {
  title_section,
  word_matrix_section,
  specimen_section,
  pivot_element_section,
  word_table_section,
  word_family_sums_section,
  elements_section,
  findings_section_count
};

// The Findings page of the investigation as one HTML 4.01 document, with the sections whose flag
// is set and always the closing line. Show flags of any size but seven raise
// "show_flags_A.size() == findings_section_count failed!" before anything is written.
void write_findings_document(std::ostream& out_A, const LVSession::SessionState& state_A,
                             const std::vector<bool>& show_flags_A);
// Today's local date in English whatever the locale, as "Thursday 12 December 2013".
std::string today_text();

} // namespace LVUserLogic
