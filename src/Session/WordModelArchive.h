#pragma once

// How each class of the word model is written in a session file and read back. The forms are
// part of the file format: element names, their order and the class versions must not change
// without a new class version.
//
// Reading relies on the whole text having passed Detail::checked_archive first, which refuses
// empty handles, so every handle read here is set.

#include "src/Core/LetterModifier.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/Piece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordMatrixBody.h"
#include "src/Core/WordSum.h"
#include "src/Core/WordSumTerm.h"
#include "src/Exception/LocatedError.h"

#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

// Version 0 terms held a flag in place of their ending.
BOOST_CLASS_VERSION(LVCore::WordSumTerm, 1)

// The classes that files hold behind pointers carry object ids wherever they occur. The library
// would track them only in a program that happens to write them through a pointer somewhere;
// fixing it keeps the file's form independent of which code is linked in.
BOOST_CLASS_TRACKING(LVCore::LexicalPiece, boost::serialization::track_always)
BOOST_CLASS_TRACKING(LVCore::WordSum, boost::serialization::track_always)
BOOST_CLASS_TRACKING(LVCore::WordFamily, boost::serialization::track_always)
BOOST_CLASS_TRACKING(std::vector<LVCore::WordSum>, boost::serialization::track_always)
BOOST_CLASS_TRACKING(LVCore::WordMatrix, boost::serialization::track_always)
BOOST_CLASS_TRACKING(LVCore::WordMatrix::Body, boost::serialization::track_always)

namespace LVCore {

namespace Detail {
inline constexpr const char* word_model_archive_unit = "src/Session/WordModelArchive";
} // namespace Detail

// A piece keeps its spelling and its kind only; a read piece has its kind's default markers.
template <class Archive>
void save(Archive& archive_A, const Piece& piece_A, unsigned /*version_A*/) {
  const int role = piece_A.kind();
  archive_A << boost::serialization::make_nvp("lemma_form", piece_A.lemma_form());
  archive_A << boost::serialization::make_nvp("role", role);
}

template <class Archive>
void load(Archive& archive_A, Piece& piece_A, unsigned /*version_A*/) {
  std::string lemma_form;
  int role = unknown_kind;
  archive_A >> boost::serialization::make_nvp("lemma_form", lemma_form);
  archive_A >> boost::serialization::make_nvp("role", role);
  piece_A.set_spelling(std::move(lemma_form));
  piece_A.set_character(make_piece_character(role));
}

// The group is not kept: a read element is the default one, in a group of its own, given the
// piece read.
template <class Archive>
void save(Archive& archive_A, const LexicalPiece& element_A, unsigned /*version_A*/) {
  const Piece piece = element_A.piece();
  archive_A << boost::serialization::make_nvp("piece", piece);
}

template <class Archive>
void load(Archive& archive_A, LexicalPiece& element_A, unsigned /*version_A*/) {
  Piece piece;
  archive_A >> boost::serialization::make_nvp("piece", piece);
  // A new element's own group takes any kind.
  const bool taken = element_A.set_piece(piece);
  LV_REQUIRE(Detail::word_model_archive_unit, taken);
}

// The modifier's state record; reading rebuilds the modifier from it, so the description comes
// from the kind and an unknown kind leaves the default modifier.
template <class Archive>
void save(Archive& archive_A, const LetterModifier& modifier_A, unsigned /*version_A*/) {
  const LetterModifier::State state = modifier_A.get_state();
  archive_A << boost::serialization::make_nvp("kind", state.kind);
  archive_A << boost::serialization::make_nvp("marker", state.marker);
  archive_A << boost::serialization::make_nvp("removed", state.removed);
  archive_A << boost::serialization::make_nvp("added", state.added);
}

template <class Archive>
void load(Archive& archive_A, LetterModifier& modifier_A, unsigned /*version_A*/) {
  LetterModifier::State state;
  archive_A >> boost::serialization::make_nvp("kind", state.kind);
  archive_A >> boost::serialization::make_nvp("marker", state.marker);
  archive_A >> boost::serialization::make_nvp("removed", state.removed);
  archive_A >> boost::serialization::make_nvp("added", state.added);
  modifier_A.set_state(state);
}

template <class Archive>
void save(Archive& archive_A, const WordSumTerm& term_A, unsigned /*version_A*/) {
  const std::list<LetterModifier> ending = term_A.ending();
  archive_A << boost::serialization::make_nvp("element", term_A.element());
  archive_A << boost::serialization::make_nvp("ending", ending);
}

template <class Archive>
void load(Archive& archive_A, WordSumTerm& term_A, unsigned version_A) {
  std::shared_ptr<LexicalPiece> element;
  std::list<LetterModifier> ending;
  archive_A >> boost::serialization::make_nvp("element", element);
  if (version_A == 0) {
    bool stub_has_terminator = false;
    archive_A >> boost::serialization::make_nvp("stub_has_terminator", stub_has_terminator);
  } else {
    archive_A >> boost::serialization::make_nvp("ending", ending);
  }
  term_A.set_element(std::move(element));
  term_A.set_ending(std::move(ending));
}

template <class Archive>
void save(Archive& archive_A, const WordSum& word_sum_A, unsigned /*version_A*/) {
  archive_A << boost::serialization::make_nvp("expression", word_sum_A.expression());
  archive_A << boost::serialization::make_nvp("result", word_sum_A.result());
}

template <class Archive>
void load(Archive& archive_A, WordSum& word_sum_A, unsigned /*version_A*/) {
  std::list<WordSumTerm> expression;
  std::shared_ptr<LexicalPiece> result;
  archive_A >> boost::serialization::make_nvp("expression", expression);
  archive_A >> boost::serialization::make_nvp("result", result);
  word_sum_A.set_result(std::move(result));
  word_sum_A.set_expression(std::move(expression));
}

// The members in the family's order; reading keeps the order of the file.
template <class Archive>
void serialize(Archive& archive_A, WordFamily& family_A, unsigned /*version_A*/) {
  archive_A& boost::serialization::make_nvp("contents", family_A.word_sums_M);
}

template <class Archive>
void serialize(Archive& archive_A, Piece& piece_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, piece_A, version_A);
}

template <class Archive>
void serialize(Archive& archive_A, LexicalPiece& element_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, element_A, version_A);
}

template <class Archive>
void serialize(Archive& archive_A, LetterModifier& modifier_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, modifier_A, version_A);
}

template <class Archive>
void serialize(Archive& archive_A, WordSumTerm& term_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, term_A, version_A);
}

template <class Archive>
void serialize(Archive& archive_A, WordSum& word_sum_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, word_sum_A, version_A);
}

// A side of a word matrix: one pair per tree, the node's cells and the node's own sub-forest in
// this same form, so that the nesting follows the trees' depth.
template <class Archive>
void save(Archive& archive_A, const MatrixForest& side_A, unsigned /*version_A*/) {
  MatrixForestPairs trees;
  save_matrix_forest(side_A, trees);
  archive_A << boost::serialization::make_nvp("sub_tree", trees);
}

template <class Archive>
void load(Archive& archive_A, MatrixForest& side_A, unsigned /*version_A*/) {
  MatrixForestPairs trees;
  archive_A >> boost::serialization::make_nvp("sub_tree", trees);
  load_matrix_forest(trees, side_A);
}

template <class Archive>
void serialize(Archive& archive_A, MatrixForest& side_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, side_A, version_A);
}

template <class Archive>
void serialize(Archive& archive_A, WordMatrix::Body& body_A, unsigned /*version_A*/) {
  archive_A& boost::serialization::make_nvp("pivot", body_A.pivot);
  archive_A& boost::serialization::make_nvp("left_sub_matrix", body_A.left_sub_matrix);
  archive_A& boost::serialization::make_nvp("right_sub_matrix", body_A.right_sub_matrix);
}

template <class Archive>
void save(Archive& archive_A, const WordMatrix& matrix_A, unsigned /*version_A*/) {
  const WordMatrix::Body* body = &matrix_A.body();
  archive_A << boost::serialization::make_nvp("body", body);
}

// The read body replaces the one the default matrix made.
template <class Archive>
void load(Archive& archive_A, WordMatrix& matrix_A, unsigned /*version_A*/) {
  WordMatrix::Body* body = nullptr;
  archive_A >> boost::serialization::make_nvp("body", body);
  const std::unique_ptr<WordMatrix::Body> read_body(body);
  WordMatrix read(std::move(*read_body));
  matrix_A.swap(read);
}

template <class Archive>
void serialize(Archive& archive_A, WordMatrix& matrix_A, unsigned version_A) {
  boost::serialization::split_free(archive_A, matrix_A, version_A);
}

} // namespace LVCore
