// Reads any text as a quick piece, as the clipboard and the data files hand it over. Bad texts
// must fail with the notation's own message; good ones must write back what reads again, and the
// forms and the piece search must stay within the texts they are given.
#include "fuzz/fuzz_support.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/Piece.h"
#include "src/Exception/BaseException.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  const std::string text(reinterpret_cast<const char*>(data_A), size_A);
  LVCore::Piece piece;
  try {
    piece = LVCore::quick_piece(text);
  } catch (const LVException::LogicError& error) {
    lvfuzz::require(lvfuzz::is_quick_piece_error(error.message()));
    return 0;
  }

  // A blank lemma form writes as ":code", which reads back as a lemma form; every other piece
  // reads back exactly, markers included.
  const std::string written = LVCore::quick_piece_text(piece);
  const LVCore::Piece again = LVCore::quick_piece(written);
  if (!piece.lemma_form().empty()) {
    lvfuzz::require(again.lemma_form() == piece.lemma_form());
    lvfuzz::require(again.role().state() == piece.role().state());
    lvfuzz::require(LVCore::quick_piece_text(again) == written);
  }

  const LVCore::Piece resolved = LVCore::resolved_quick_piece(text);
  lvfuzz::require(resolved.kind() == piece.kind());
  lvfuzz::require(resolved.comparison_form().size() <= piece.lemma_form().size());
  lvfuzz::require(piece.spelling_without_final_e().size() <= piece.lemma_form().size());
  (void)piece.hyphenated_spelling();
  (void)piece.is_single_syllable();

  // Look for the piece inside itself and inside a longer word made from it, and for a slice of it
  // inside the piece.
  const LVCore::Piece word(piece.lemma_form() + "ings", LVCore::PieceCharacter());
  for (const LVCore::Piece* element : {&std::as_const(piece), &resolved}) {
    for (const LVCore::Piece* host : {&std::as_const(piece), &resolved, &word}) {
      if (const auto split = LVCore::find_piece_in_spelling(*element, *host)) {
        lvfuzz::require(split->head.size() + split->tail.size() <= host->lemma_form().size());
        lvfuzz::require(host->lemma_form().starts_with(split->head));
        lvfuzz::require(host->lemma_form().ends_with(split->tail));
      }
    }
  }
  const std::string& lemma = piece.lemma_form();
  const LVCore::Piece slice(lemma.substr(lemma.size() / 2), resolved.role());
  (void)LVCore::find_piece_in_spelling(slice, piece);

  const auto element = LVCore::make_lexical_piece(resolved);
  lvfuzz::require(element->piece() == resolved);
  return 0;
}
