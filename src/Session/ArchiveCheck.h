#pragma once

#include <string>
#include <string_view>

namespace LVSession::Detail {

// The classes that a session archive holds, each with its own form in the file.
enum class ArchiveClass {
  session_state,
  lexical_piece_handle,
  lexical_piece,
  piece,
  word_sum_handle,
  word_sum,
  term_list,
  word_sum_term,
  modifier_list,
  letter_modifier,
  word_family_handle,
  word_family,
  word_sums,
  word_sums_handle,
  word_matrix_handle,
  word_matrix,
  matrix_body,
  cell_forest,
  forest_trees,
  forest_tree,
  cell_list,
};

// The archive library reads what it is given on trust: an object reference may name an object of
// another class or none, a count may promise more items than follow, and nesting may go as deep
// as the text allows; neither class versions nor the archive version are compared with its own.
// So the whole text is checked first, against the form of every class it may hold: element names
// and order, class information and versions, object identities and references, counts and
// depth, no text longer than a spelling may be (LVCore::max_spelling_length), no word sum of more
// terms than a word may have (LVCore::max_word_sum_terms) and nothing that a spelling or a name
// may not hold (kiv::find_text_fault), but tabs, line breaks and the line and paragraph
// separators, anywhere. A
// text that is no such archive at all (no archive element, another archive's signature, another
// element inside it than root_name_A) fails with not_an_archive_error (src/Session/ArchiveText.h);
// a class or archive version newer than the program's with the library's own archive_exception;
// every other fault with LVException::RuntimeError naming the fault and its line. Null handles are
// refused: nothing in a session is ever empty.
//
// The answer is the same archive written as this program writes it (the library's archive version,
// layout and escapes, without indentation or comments), so that the library reads only text of
// the form it writes.
std::string checked_archive(std::string_view text_A, std::string_view root_name_A,
                            ArchiveClass root_class_A);

} // namespace LVSession::Detail
