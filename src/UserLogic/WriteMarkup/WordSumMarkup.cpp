/*
 * Holds the small writers that the tables and the Findings page are built from: tags, framed
 * lines, spellings and word sums, along with a few helpers for single elements. A spelling is
 * first escaped and, for a base, set in bold; then it is framed as a table line or a word-sum
 * piece and sent to the stream. The tag and line writers do not escape anything, so text must be
 * ready as markup before it reaches them.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "kiv/markup.h"
#include "src/Exception/LocatedError.h"

namespace LVUserLogic {

namespace {

using Detail::write_markup_unit;

constexpr std::string_view line_margin = " &nbsp; ";
constexpr std::string_view line_end = "<br>\n";
constexpr std::string_view piece_margin = "&nbsp;";
constexpr std::string_view plus_sign = "&nbsp;<font size=\"+1\" color=\"blue\">+</font>&nbsp;";
constexpr std::string_view arrow_sign = "&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;";

// The text goes out unchanged, so callers pass it already escaped.
void write_table_line(std::ostream& out_A, std::string_view text_A) {
  out_A << line_margin << text_A << line_margin << line_end;
}

// The element's plain spelling, escaped: bold for a base, "???" in place of an empty one.
std::string spelling_text(const LVCore::LexicalPiece& element_A) {
  const std::string spelling = element_A.spelling();
  if (element_A.kind() == LVCore::base_kind)
    return bold_text(spelling, unknown_spelling_text);
  if (spelling.empty())
    return std::string(unknown_spelling_text);
  return kiv::html_escape(spelling);
}

} // namespace

namespace Detail {

void write_open_tag(std::ostream& out_A, std::string_view name_A, std::string_view attributes_A,
                    bool newline_A) {
  out_A << '<' << name_A;
  // Attributes are copied as given, so the caller supplies the quotes and any escaping.
  if (!attributes_A.empty())
    out_A << ' ' << attributes_A;
  out_A << '>';
  if (newline_A)
    out_A << '\n';
}

void write_close_tag(std::ostream& out_A, std::string_view name_A, bool newline_A) {
  out_A << "</" << name_A << '>';
  if (newline_A)
    out_A << '\n';
}

void write_element(std::ostream& out_A, std::string_view name_A, std::string_view attributes_A,
                   std::string_view content_A) {
  // No line feed follows the opening tag, which keeps the content free of extra white space at its
  // start; the content itself is taken as markup.
  write_open_tag(out_A, name_A, attributes_A, false);
  out_A << content_A;
  write_close_tag(out_A, name_A, true);
}

std::string decimal(std::uint64_t number_A) {
  return std::to_string(number_A);
}

} // namespace Detail

std::string bold_text(std::string_view text_A, std::string_view fallback_A) {
  std::string bold = "<b>";
  // The choice depends on the raw text. The fallback is not escaped, so it must be text that is
  // valid as markup.
  if (text_A.empty())
    bold.append(fallback_A);
  else
    bold.append(kiv::html_escape(text_A));
  bold.append("</b>");
  return bold;
}

void write_element_line(std::ostream& out_A,
                        const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  LV_REQUIRE_NOT_NULL(write_markup_unit, element_A);
  // Escaping comes before the bold tags are added; the other way round the tags themselves would
  // show up as text.
  const std::string hyphenated = kiv::html_escape(element_A->piece().hyphenated_spelling());
  if (element_A->kind() == LVCore::base_kind)
    write_table_line(out_A, "<b>" + hyphenated + "</b>");
  else
    write_table_line(out_A, hyphenated);
}

void write_bold_word_line(std::ostream& out_A, const std::string& word_A) {
  write_table_line(out_A, bold_text(word_A, unknown_spelling_text));
}

void write_spelling_line(std::ostream& out_A,
                         const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  LV_REQUIRE_NOT_NULL(write_markup_unit, element_A);
  write_table_line(out_A, spelling_text(*element_A));
}

void write_word_sum_piece(std::ostream& out_A, const LVCore::LexicalPiece& element_A) {
  out_A << piece_margin << spelling_text(element_A) << piece_margin;
}

void write_word_sum_term(std::ostream& out_A, const LVCore::WordSumTerm& term_A,
                         bool& first_term_A) {
  // The flag belongs to the caller and carries over from term to term, so three terms get two plus
  // signs, and none stands before the first.
  if (first_term_A)
    first_term_A = false;
  else
    out_A << plus_sign;
  write_word_sum_piece(out_A, *term_A.element());
}

void word_sum_markup(std::ostream& out_A, const LVCore::WordSum& word_sum_A) {
  // A fresh flag for each word sum keeps a plus sign from leading the next one.
  bool first_term = true;
  for (const auto& term : word_sum_A.expression())
    write_word_sum_term(out_A, term, first_term);
  // The arrow and the result are written whatever the number of terms; an empty expression gives
  // just these two.
  out_A << arrow_sign;
  write_word_sum_piece(out_A, *word_sum_A.result());
}

void write_word_sum_line(std::ostream& out_A, const LVCore::WordSum& word_sum_A) {
  word_sum_markup(out_A, word_sum_A);
  // The break is added here because word_sum_markup leaves it out, so that a sum can also stand
  // within other text.
  out_A << line_end;
}

void write_family_word_sums(std::ostream& out_A, const LVCore::WordFamily& family_A) {
  if (family_A.empty()) {
    Detail::write_element(out_A, "p", "", "No word sums added to word family.");
    return;
  }
  for (const auto& word_sum : family_A.word_sums())
    write_word_sum_line(out_A, word_sum);
}

bool copy_pivot_element(const std::shared_ptr<LVCore::LexicalPiece>& pivot_copy_A,
                        const std::shared_ptr<LVCore::LexicalPiece>& pivot_A) {
  LV_REQUIRE_NOT_NULL(write_markup_unit, pivot_A);
  LV_REQUIRE_NOT_NULL(write_markup_unit, pivot_copy_A);
  // The copy is made first and then swapped in, so a copy that throws leaves the kept piece as it
  // was. The swap changes the object and not the pointer, so every copy of the walk record sees
  // the new pivot.
  LVCore::LexicalPiece copy(*pivot_A);
  pivot_copy_A->swap(copy);
  return true;
}

void add_row_span(const std::shared_ptr<Detail::TableCell>& cell_A, std::uint32_t count_A) {
  LV_REQUIRE_NOT_NULL(write_markup_unit, cell_A);
  // Adds to the span the walk has worked out, so it belongs after the walk; a count of 0 changes
  // nothing.
  cell_A->row_span += count_A;
}

bool is_blank_element(const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  // A null element raises and is not treated as blank, so it cannot be dropped unnoticed from the
  // list of elements.
  LV_REQUIRE_NOT_NULL(write_markup_unit, element_A);
  return element_A->is_blank();
}

LVCore::Piece result_piece(const LVCore::WordSum& word_sum_A) {
  return word_sum_A.result()->piece();
}

void piece_markup(std::ostream& out_A, const LVCore::Piece& piece_A) {
  kiv::markup html;
  if (piece_A.lemma_form().empty())
    html << "&lt;" << unknown_spelling_text << "&gt;";
  else if (piece_A.kind() == LVCore::base_kind)
    html.append_element("b", kiv::markup(),
                        "&lt;" + kiv::html_escape(piece_A.lemma_form()) + "&gt;");
  else
    html << "&lt;" << kiv::html_escape(piece_A.hyphenated_spelling()) << "&gt;";
  out_A << html;
}

} // namespace LVUserLogic
