#pragma once

#include "src/Core/Analyser.h"
#include "src/Core/LexicalData.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/ProbeContext.h"

#include "tests/support/shipped_data.h"

#include <memory>
#include <string>

// The probe's pages on the British English data that ships with the program.
namespace LVProbeTest {

// Made once for the test program: reading the data is the slow part.
inline const std::shared_ptr<LVCore::Analyser>& british_analyser() {
  static const std::shared_ptr<LVCore::Analyser> analyser = [] {
    return LVCore::make_analyser("en-BR", lvtest::shipped_data());
  }();
  return analyser;
}

inline const std::shared_ptr<LVCore::PieceList>& british_example_pool() {
  static const std::shared_ptr<LVCore::PieceList> pool = [] {
    return LVCore::load_example_pool(lvtest::shipped_data());
  }();
  return pool;
}

// A probe context on the British analyser; the investigation's objects from quick notations.
inline LVUserLogic::ProbeContext british_context(const std::string& word_sum_A = "act:B -> act:B",
                                                 const std::string& anchor_A = "act:B",
                                                 const std::string& pivot_A = "act:B") {
  return LVUserLogic::make_probe_context(
      british_analyser(), LVCore::quick_lexical_piece(anchor_A),
      LVCore::quick_lexical_piece(pivot_A),
      std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum(word_sum_A)));
}

// A paragraph of a page's markup, as the pages write it.
inline std::string p(const std::string& html_A) {
  return "<p>" + html_A + "</p>";
}

} // namespace LVProbeTest
