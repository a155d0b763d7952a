/*
 * Builds the opening page of the probe: fixed texts and a list of options worked out from the
 * probe context. make_signpost_page puts a new SignpostDisplay into a choice page; make_options
 * reads the specimen and the active word sum, pushes the options in the order in which they are
 * written, and hands over the finished list through set_options. The flag nothing_offered tracks
 * whether the specimen, the target or the word sum gave an option, and so decides whether words
 * drawn by pick_random fill in.
 */
#include "src/UserLogic/ProbeSignpostDisplay.h"

#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/ValidateWordSum.h"
#include "src/Core/WordSum.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeLink.h"
#include "src/UserLogic/ProbeOpeningDisplay.h"
#include "src/UserLogic/ProbePageAction.h"

#include <iterator>

namespace LVUserLogic {

namespace {

constexpr const char* probe_signpost_display_unit = "src/UserLogic/ProbeSignpostDisplay";

// The piece explored as a target word, under the format's phrase filled with its HTML.
std::shared_ptr<ProbeAction> explore_word_option(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                 const ProbeContext& context_A,
                                                 const std::string& format_A,
                                                 const LVCore::Piece& piece_A) {
  return make_wrapper_action(make_explore_word_action(dialog_A, context_A, piece_A),
                             fill_text(format_A, {piece_html(piece_A)}));
}

// A word drawn from a list, offered as a base explored as a target word.
std::shared_ptr<ProbeAction> random_word_option(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                const ProbeContext& context_A,
                                                const std::string& format_A,
                                                const std::string& word_A) {
  // A list yields only a spelling here, so the piece is built anew, as a base whatever kind the
  // drawn piece had.
  return explore_word_option(dialog_A, context_A, format_A,
                             LVCore::Piece(word_A, LVCore::PieceCharacter(LVCore::base_kind)));
}

} // namespace

// Stores its arguments unchecked: a null context or generator is noticed only in make_options,
// where a null example pool just means that no example word is offered.
SignpostDisplay::SignpostDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                                 const std::shared_ptr<const LVCore::PieceList>& example_pool_A,
                                 const ProbeContext& probe_context_A,
                                 const std::shared_ptr<ProbeRandom>& random_A)
    : probe_dialog_M(probe_dialog_A), example_pool_M(example_pool_A),
      probe_context_M(probe_context_A), random_M(random_A) {}

std::string SignpostDisplay::option_id() {
  return opening_page_key;
}

std::string SignpostDisplay::title() {
  return opening_page_title;
}

std::string SignpostDisplay::label() {
  return opening_page_title;
}

std::string SignpostDisplay::option_phrase() {
  return {};
}

std::string SignpostDisplay::intro() {
  return paragraph(fill_text("Quillo can help you find new ideas for building word sums. Press %1% "
                             "to learn more.",
                             {make_link("help", "Help")}));
}

std::string SignpostDisplay::footer() {
  return paragraph(write_instruction());
}

std::string SignpostDisplay::write_body() {
  return paragraph("What would you like to do next?");
}

std::string SignpostDisplay::after_options() {
  return {};
}

void SignpostDisplay::make_options() {
  LV_REQUIRE_NOT_NULL(probe_signpost_display_unit, probe_context_M);
  LV_REQUIRE_NOT_NULL(probe_signpost_display_unit, random_M);
  const std::shared_ptr<LVCore::Analyser> analyser = probe_analyser(probe_context_M);
  const LVCore::Piece specimen = probe_anchor_word(probe_context_M)->piece();
  LVCore::WordSum word_sum = probe_current_word_sum(probe_context_M);
  // Blank terms go before anything is read from the sum, so the target, the bases and the
  // validation below all work on the same trimmed sum.
  word_sum.remove_blank_terms();
  auto options = std::make_shared<ProbeActionList>();

  const std::string& specimen_spelling = specimen.lemma_form();
  // True only while none of specimen, target and word sum has been offered; a specimen with a
  // spelling makes it false from the start, which rules out both random words.
  bool nothing_offered = specimen_spelling.empty();
  if (!specimen_spelling.empty())
    options->push_back(explore_word_option(probe_dialog_M, probe_context_M,
                                           "explore specimen word %1%", specimen));

  const LVCore::Piece target = word_sum.result()->piece();
  // Compared by spelling alone, so a target spelt like the specimen is not offered a second time.
  // With an empty specimen a target that has a spelling passes both tests.
  if (!target.lemma_form().empty() && target.lemma_form() != specimen_spelling) {
    options->push_back(explore_word_option(probe_dialog_M, probe_context_M,
                                           "explore active word sum target %1%", target));
    nothing_offered = false;
  }

  // Bases leave nothing_offered as it is: a sum that gives only base options still gets the random
  // words after them.
  for (const LVCore::WordSumTerm& term : word_sum.expression())
    if (term.kind() == LVCore::base_kind && !term.lemma_form().empty())
      options->push_back(make_explore_base_action(probe_dialog_M, probe_context_M, term.piece()));

  if (LVCore::validate_word_sum(word_sum, nullptr)) {
    options->push_back(make_explore_word_sum_action(probe_dialog_M, probe_context_M, word_sum));
    // Clearing the flag here matters for the pool word below; the example word is already ruled
    // out by the else.
    nothing_offered = false;
  } else if (nothing_offered && example_pool_M && !example_pool_M->empty()) {
    options->push_back(random_word_option(probe_dialog_M, probe_context_M,
                                          "explore the safe example word %1%",
                                          pick_random(example_pool_M, *random_M)));
  }

  const std::shared_ptr<const LVCore::PieceList>& pool =
      analyser->language_store()->lexical_store()->word_pool();
  // The example word does not clear the flag, so with no specimen, no target and an invalid sum
  // the page offers both draws, the example first, provided neither list is empty.
  if (nothing_offered && pool && !pool->empty())
    options->push_back(random_word_option(probe_dialog_M, probe_context_M,
                                          "explore the dangerously random word %1%",
                                          pick_random(pool, *random_M)));
  // Handed over last, so an error raised while the options are being gathered leaves no half-built
  // list on the display.
  set_options(options);
}

std::shared_ptr<ProbePage>
make_signpost_page(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                   const std::shared_ptr<const LVCore::PieceList>& example_pool_A,
                   const ProbeContext& probe_context_A,
                   const std::shared_ptr<ProbeRandom>& random_A) {
  const auto display =
      std::make_shared<SignpostDisplay>(probe_dialog_A, example_pool_A, probe_context_A, random_A);
  return make_probe_choice_page(display->option_id(), display);
}

// Draws a uniform position and returns the spelling found there. The generator comes by reference,
// so each draw moves the shared state on; a copy would give the next draw the same numbers again.
std::string pick_random(const std::shared_ptr<const LVCore::PieceList>& list_A,
                        ProbeRandom& random_A) {
  LV_REQUIRE_NOT_NULL(probe_signpost_display_unit, list_A);
  LV_REQUIRE(probe_signpost_display_unit, !list_A->empty());
  // Both bounds are included: a list of 4 draws from 0 to 3. For an empty list size() - 1 would
  // wrap round to the largest std::size_t, hence the check above.
  std::uniform_int_distribution<std::size_t> position(0, list_A->size() - 1);
  return std::next(list_A->begin(), static_cast<std::ptrdiff_t>(position(random_A)))->lemma_form();
}

} // namespace LVUserLogic
