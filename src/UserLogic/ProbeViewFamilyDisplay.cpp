/*
 * Builds the page that lists possible family members of one element. The constructor does all the
 * searching and keeps both results; the other methods only format, so write_body can run again
 * after the show-all choice changes and take the other list without asking the analyser. The
 * title, the option phrase and the body show the element through piece_html, while option_id uses
 * its bare spelling.
 */
#include "src/UserLogic/ProbeViewFamilyDisplay.h"

#include "kiv/markup.h"

namespace LVUserLogic {

namespace {

constexpr const char* probe_view_family_display_unit = "src/UserLogic/ProbeViewFamilyDisplay";

} // namespace

// The searches use element_M and analyser_M, and members are initialised in the order of their
// declaration, so family_words_M must stay declared after both.
ViewFamilyDisplay::ViewFamilyDisplay(const std::weak_ptr<ProbeDialog>&,
                                     const ProbeContext& probe_context_A,
                                     const LVCore::Piece& element_A)
    : element_M(element_A),
      analyser_M(checked_probe_analyser(probe_context_A, probe_view_family_display_unit)),
      family_words_M{analyser_M->find_family_words(element_M.lemma_form(), false),
                     analyser_M->find_family_words(element_M.lemma_form(), true)} {
  // Only the counts are compared: 3 nearer words and 3 in all give no choice, 3 and 12 give one.
  if (family_words_M[0].size() == family_words_M[1].size())
    clear_show_all_choice();
  else
    set_show_all_choice(false);
}

std::string ViewFamilyDisplay::option_id() {
  return "view_family_" + element_M.lemma_form();
}

std::string ViewFamilyDisplay::title() {
  return fill_text("Search family for %1%", {piece_html(element_M)});
}

std::string ViewFamilyDisplay::label() {
  return "Word Family Search";
}

std::string ViewFamilyDisplay::option_phrase() {
  return fill_text("search for a word family built from %1%", {piece_html(element_M)});
}

std::string ViewFamilyDisplay::intro() {
  return {};
}

std::string ViewFamilyDisplay::footer() {
  return paragraph(write_navigation());
}

std::string ViewFamilyDisplay::write_body() {
  const std::string element = piece_html(element_M);
  const LVCore::PieceRange& words = family_words_M[shows_all() ? 1 : 0];
  kiv::markup body;
  if (words.empty()) {
    append_paragraph(
        body, fill_text("Quillo can't find any other family members built from %1%.", {element}));
    append_paragraph(body, fill_text("If you're looking for a base, you probably need to try "
                                     "something else; or try to analyse %1% further.",
                                     {element}));
  } else {
    const std::size_t count = words.size();
    // Short lists go without a count: 4 words add nothing, 12 add " (12 words)" between the
    // element and the colon.
    const std::string count_text =
        count >= 5 ? fill_text(" (%1% words)", {std::to_string(count)}) : std::string();
    append_paragraph(body, fill_text("Quillo suggests looking in this list for family members "
                                     "built from %1%%2%:",
                                     {element, count_text}));
    body << "<br><br>";
    // The words come from the word pool, a data file: they are written as text, not as HTML.
    for (const LVCore::Piece& word : words)
      body << kiv::html_escape(word.lemma_form()) << "<br>";
    append_paragraph(body, "Use this list to help you find new word sums or to check that the "
                           "base makes sense.");
  }
  // Stands outside both branches, so the reminder also closes a page that found no words.
  append_paragraph(
      body,
      fill_text("Remember to look for words whose meaning is connected with %1%.", {element}));
  return body.str();
}

} // namespace LVUserLogic
