/*
 * Writes two confirmation pages, one for a word sum and one for a working base, that list what the
 * user should check before making the change by hand. The constructors check the context and offer
 * the show-all choice switched off. The body is put together when write_body runs, so it follows
 * the show-all choice and the state of the investigation at that moment. Neither page changes the
 * investigation itself.
 */
#include "src/UserLogic/ProbeActivateDisplays.h"

#include "kiv/markup.h"
#include "src/Core/PieceCharacter.h"

namespace LVUserLogic {

namespace {

constexpr const char* probe_activate_displays_unit = "src/UserLogic/ProbeActivateDisplays";

std::string base_name() {
  return LVCore::element_kind_name(LVCore::base_kind);
}

// Both pages hang this note on their item about meaning. It ends without punctuation because
// append_list_item adds the semicolon.
std::string etymology_note() {
  return fill_text("(a dictionary with etymologies will help show you the historical meaning of a "
                   "%1%)",
                   {base_name()});
}

} // namespace

// The context is checked while the members are initialised, so an empty one raises its error
// before the page exists. The word sum is copied, so the page keeps its subject whatever happens
// to the caller's object.
ActivateWordSumDisplay::ActivateWordSumDisplay(const std::weak_ptr<ProbeDialog>&,
                                               const ProbeContext& probe_context_A,
                                               const LVCore::WordSum& word_sum_A)
    : probe_context_M(checked_probe_context(probe_context_A, probe_activate_displays_unit)),
      word_sum_M(word_sum_A) {
  set_show_all_choice(false);
}

// The id rests on the text form alone, so two word sums with the same text share one id.
std::string ActivateWordSumDisplay::option_id() {
  return "activate_" + word_sum_M.text();
}

std::string ActivateWordSumDisplay::title() {
  return fill_text("Activate %1%", {word_sum_html(word_sum_M)});
}

std::string ActivateWordSumDisplay::label() {
  return "Activate Word Sum";
}

std::string ActivateWordSumDisplay::option_phrase() {
  return "make this the active word sum:" + paragraph(word_sum_html(word_sum_M));
}

std::string ActivateWordSumDisplay::intro() {
  return paragraph("You've chosen to make this your active word sum:<br>" +
                   word_sum_html(word_sum_M));
}

std::string ActivateWordSumDisplay::footer() {
  return paragraph(write_navigation());
}

std::string ActivateWordSumDisplay::write_body() {
  kiv::markup body;
  append_paragraph(body, "Before you do, try to be sure:");
  kiv::markup list;
  // Items without a note are written straight into the list; those with one go through
  // append_list_item, which decides whether the note shows.
  list.append_element("li", kiv::markup(),
                      fill_text("you recognise the working base as a valid %1%;", {base_name()}));
  append_list_item(list,
                   "the meaning of the finished word is related to its separate parts, especially "
                   "the base",
                   etymology_note(), shows_all());
  append_list_item(list,
                   "there is a believable word family built from the base, with related meanings",
                   "(a simple test is to try to create a new, related word by replacing a prefix "
                   "or suffix, or use the Ideas Probe)",
                   shows_all());
  list.append_element("li", kiv::markup(), "you recognise all the prefixes and suffixes;");
  // Written directly because it closes the list with a full stop, where append_list_item would end
  // it with a semicolon.
  list.append_element("li", kiv::markup(), "the joins fit in with expected suffixing patterns.");
  body.append_element_markup("ul", kiv::markup(), list);
  // The active word sum is read from the context here, not in the constructor. If it already
  // equals this one, there is nothing left to edit and the advice is left out.
  if (!(word_sum_M == probe_current_word_sum(probe_context_M))) {
    append_paragraph(body, "You'll need to edit the active word sum in the main Lorvane screen.");
    append_paragraph(body, "When you do, don't forget to check if any other word sums in your "
                           "Word Sum Family are affected by the changes.");
  }
  return body.str();
}

ActivateBaseDisplay::ActivateBaseDisplay(const std::weak_ptr<ProbeDialog>&,
                                         const ProbeContext& probe_context_A,
                                         const LVCore::Piece& element_A)
    : probe_context_M(checked_probe_context(probe_context_A, probe_activate_displays_unit)),
      element_M(element_A) {
  set_show_all_choice(false);
}

std::string ActivateBaseDisplay::option_id() {
  return "activate_" + LVCore::quick_piece_text(element_M);
}

std::string ActivateBaseDisplay::title() {
  return fill_text("Activate Base %1%", {piece_html(element_M)});
}

std::string ActivateBaseDisplay::label() {
  return "Activate Working Base";
}

std::string ActivateBaseDisplay::option_phrase() {
  return "make this the working base:" + paragraph(piece_html(element_M));
}

std::string ActivateBaseDisplay::intro() {
  return paragraph(
      fill_text("You've chosen to make %1% your working base.", {piece_html(element_M)}));
}

std::string ActivateBaseDisplay::footer() {
  return paragraph(write_navigation());
}

std::string ActivateBaseDisplay::write_body() {
  // Kept as a string of its own, so it does not depend on how long the returned piece lives.
  const std::string specimen = probe_anchor_piece(probe_context_M).lemma_form();
  const std::string element = piece_html(element_M);
  kiv::markup body;
  append_paragraph(body, "Before you do this, try to be sure:");
  kiv::markup list;
  list.append_element("li", kiv::markup(),
                      fill_text("you recognise %1% as a valid %2%;", {element, base_name()}));
  // The item needs a specimen that differs from the element. With no specimen there is nothing to
  // compare, and a specimen spelt like the base, say "play" and "play", would be compared with
  // itself.
  if (!specimen.empty() && specimen != element_M.lemma_form())
    append_list_item(list, "the meaning of the specimen word is related to this as the base",
                     etymology_note(), shows_all());
  append_list_item(list,
                   "there is a believable word family built from the base, with related meanings",
                   "(a simple test is to try to create a new, related word by adding a prefix or "
                   "suffix, or use the Ideas Probe)",
                   shows_all());
  body.append_element_markup("ul", kiv::markup(), list);
  // As on the word sum page, the editing advice is dropped once the element is already the working
  // one.
  if (!(element_M == probe_pivot_element(probe_context_M))) {
    append_paragraph(body, "You'll need to edit the working base in the main Lorvane screen.");
    append_paragraph(body, "When you do, don't forget to check if any word sums in your Word Sum "
                           "Family are affected by the changes.");
  }
  return body.str();
}

// With text "a" and note "(b)" the item reads "a<br>(b);" when the note is shown and "a;" when it
// is not. The break goes in as markup, so text and note must be ready for HTML too.
void append_list_item(kiv::markup& list_A, const std::string& text_A, const std::string& note_A,
                      bool show_note_A) {
  list_A.append_element("li", kiv::markup(),
                        show_note_A ? text_A + "<br>" + note_A + ";" : text_A + ";");
}

} // namespace LVUserLogic
