/*
 * Builds advice as HTML paragraphs chosen from the state of the window and of the user's words.
 * write_main_guide joins the sections of the shown pages under their own headings, while the hints
 * methods return one section for a pop-up; both use the same private writers, told apart by
 * in_main_guide_A. Those writers question the enquirer base class and pass the chosen sentences to
 * the helpers at the top, which fill in links and pictures and wrap the paragraphs. Many choices
 * rest on limits for word_family_size(), and some of their ranges overlap on purpose of the
 * conditions as written.
 */
#include "src/UserLogic/MainGuideAuthor.h"

#include "kiv/markup.h"
#include "src/Core/Piece.h"
#include "src/Core/PieceCharacter.h"
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include <boost/format.hpp>

#include <sstream>

namespace LVUserLogic {

using namespace LVLayout;

namespace {

const std::string menu_link_prefix = "lv://command/menu/";

kiv::markup image(const char* source_A, const char* alternative_A) {
  kiv::markup attributes("src", source_A);
  attributes.add_attribute("alt", alternative_A);
  return kiv::markup("img", attributes);
}

// Pictures are named within the help folder, which the windows that show the guide take as the
// base of their pages.
const kiv::markup ideas_pointer_image = image("ideas-arrow-16.png", "Ideas pointer");
const kiv::markup analyst_image = image("quillo-16.png", "Quillo image");
const kiv::markup ideas_heading("em", kiv::markup(), "Ideas on what to do next");

// The texts given are the guide's own HTML: they go in as they stand.
std::string write_menu_command_link(const std::string& id_A, const std::string& text_A) {
  return kiv::markup("a", kiv::markup("href", menu_link_prefix + id_A), text_A).str();
}

// The two flags are independent, which lets several paragraphs share one page of a pop-up: the
// image marks where a piece of advice opens, and the class "pause" marks where the page ends. A
// paragraph with neither runs on into the next.
kiv::markup guide_paragraph_markup(const std::string& text_A, bool with_analyst_image_A,
                                   bool pause_A) {
  const kiv::markup attributes = pause_A ? kiv::markup("class", "pause") : kiv::markup();
  std::string content;
  if (with_analyst_image_A)
    content = analyst_image.str() + ": ";
  content += text_A;
  kiv::markup paragraph("p", attributes, content);
  paragraph << '\n';
  return paragraph;
}

// The word as a base element; its spelling is escaped by the piece writer.
kiv::markup base_piece_markup(const std::string& spelling_A) {
  std::ostringstream out;
  piece_markup(out, LVCore::Piece(spelling_A, LVCore::PieceCharacter(LVCore::base_kind)));
  kiv::markup result;
  result << out.str();
  return result;
}

// Gives the icon and the label a link each to the same command, so a click on either works. The
// non-breaking space keeps the two from being split at a line end, and the command id doubles as
// the picture's alternative text.
std::string write_help_image(const std::string& icon_A, const std::string& id_A,
                             const std::string& label_A) {
  kiv::markup source("src", icon_A);
  source.add_attribute("alt", id_A.c_str());
  const kiv::markup link("href", menu_link_prefix + id_A);
  kiv::markup result;
  result.append_element_markup("a", link, kiv::markup("img", source));
  result << "&nbsp;";
  result.append_element("a", link, label_A);
  return result.str();
}

// Boost.Format throws when the number of arguments differs from the placeholders in the text, so a
// sentence with one placeholder needs this overload and one with two needs the next. A literal
// percent sign in text_A has to be doubled; one inside first_A is inserted untouched.
std::string formatted(const char* text_A, const std::string& first_A) {
  return (boost::format(text_A) % first_A).str();
}

// The numbers pick the argument, not the position: %1% is first_A and %2% is second_A wherever
// they stand, and either may be repeated.
std::string formatted(const char* text_A, const std::string& first_A, const std::string& second_A) {
  return (boost::format(text_A) % first_A % second_A).str();
}

// Most advice opens with the analyst's image and ends a page of a pop-up.
void add_advice(kiv::markup& out_A, const std::string& text_A) {
  out_A.append(guide_paragraph_markup(text_A, true, true));
}

// Without the pause a heading stays on the same pop-up page as the first advice after it.
void add_heading(kiv::markup& out_A, const std::string& text_A) {
  out_A.append(guide_paragraph_markup(text_A, false, false));
}

// Shared by the active word sum, family and matrix guides for the case where there is no specimen.
// Both paragraphs carry the pause, so in a pop-up they make two pages.
kiv::markup write_getting_started_guide() {
  kiv::markup out;
  add_advice(out, "To begin, choose a specimen word to explore, perhaps by using a base you "
                  "already recognise.");
  add_advice(out, "You can then create word sums for your specimen and related words.");
  return out;
}

// Does not look at the layout itself: both callers first check that the Findings log layout is not
// the current one, since the advice would otherwise send the user to where they already are.
kiv::markup write_findings_layout_guide() {
  kiv::markup out;
  add_advice(out, formatted("Switch to the %1% layout to view your results so far.",
                            write_help_image("findings-layout.png", "ID_VIEW_FINDINGS_LAYOUT_ITEM",
                                             "Findings Log")));
  return out;
}

std::string ideas_probe_image() {
  return write_help_image("ideas-16.png", "ID_VIEW_PROBE_ITEM", "Ideas Probe");
}

std::string building_word_sum_image() {
  return write_help_image("analysis-layout.png", "ID_VIEW_ANALYSIS_LAYOUT_ITEM",
                          "Building Word Sum");
}

std::string building_word_matrix_image() {
  return write_help_image("word-matrix-layout.png", "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM",
                          "Building Word Matrix");
}

// The sentences that use this link add "on the web" after it themselves, so the link text must
// read well before those words.
std::string introduction_link() {
  return write_menu_command_link("ID_HELP_INTRODUCTION", "Introduction to Lorvane");
}

} // namespace

MainGuideAuthor::MainGuideAuthor(const std::shared_ptr<AbstractMainStateEnquirer>& delegate_A)
    : MainStateEnquirer(delegate_A) {}

MainGuideAuthor::~MainGuideAuthor() = default;

// The conditions are tested one by one and not as alternatives, so the opening block and several
// sections can appear together, in this fixed order. With another layout and none of these pages
// shown the result is empty. The gallery has no section here; its advice is reached through
// reference_hints alone.
std::string MainGuideAuthor::write_main_guide() const {
  kiv::markup out;
  if (is_current_layout(initial_layout)) {
    add_heading(out, "<strong>Getting Started</strong>");
    out << write_building_word_sum_layout_guide();
  }
  if (page_shown(specimen_page)) {
    add_heading(out, "<strong>Specimen Word</strong>");
    // The second argument tells the writer that it is inside the main guide, which leaves out the
    // ideas heading, as the section already has one, and the notes on using a pop-up.
    out << write_specimen_guide(true, true);
  }
  if (page_shown(word_sum_page)) {
    add_heading(out, "<strong>Active Word Sum</strong>");
    out << write_active_word_sum_guide(true);
  }
  if (page_shown(word_sum_family_page)) {
    add_heading(out, "<strong>Word Family Sums</strong>");
    out << write_word_family_sums_guide(true);
  }
  if (page_shown(word_matrix_page)) {
    add_heading(out, "<strong>Word Matrix</strong>");
    out << write_word_matrix_guide(true);
  }
  if (page_shown(findings_log_page)) {
    add_heading(out, "<strong>Findings Log</strong>");
    out << write_findings_log_guide(true);
  }
  return out.str();
}

std::string MainGuideAuthor::specimen_hints() const {
  return write_specimen_guide(true, false);
}

std::string MainGuideAuthor::reference_hints() const {
  return write_gallery_guide(false);
}

std::string MainGuideAuthor::word_sum_hints() const {
  return write_active_word_sum_guide(false);
}

std::string MainGuideAuthor::word_sum_family_hints() const {
  return write_word_family_sums_guide(false);
}

std::string MainGuideAuthor::word_matrix_hints() const {
  return write_word_matrix_guide(false);
}

// The argument makes no difference here: the Findings log writer ignores it and gives the same
// text as in the main guide.
std::string MainGuideAuthor::findings_log_hints() const {
  return write_findings_log_guide(false);
}

bool MainGuideAuthor::needs_ideas_heading(bool in_main_guide_A) const {
  if (in_main_guide_A)
    return false;
  return is_current_layout(initial_layout) || is_current_layout(building_word_sum);
}

// None of this advice depends on the user's words; the state of the window decides the heading and
// nothing else.
std::string MainGuideAuthor::write_gallery_guide(bool in_main_guide_A) const {
  kiv::markup out;
  if (needs_ideas_heading(in_main_guide_A))
    add_heading(out, ideas_heading.str());
  add_advice(out, "Click on a plus to open a branch for Bases, Prefixes, Connecting Vowels or "
                  "Suffixes.");
  add_advice(out, "When you find an element you want to use, click on it to select it.");
  add_advice(out, "You can then drag from the top cell into your active word sum.");
  add_advice(out, "A small number of Quillo's elements are built from more than one morpheme.");
  add_advice(out, "That's because you might prefer to use units of more than one morpheme in "
                  "your word sums, especially if you're unsure of the full structure.");
  add_advice(out, "Always remember that Quillo can make mistakes, just like any reference you "
                  "use.");
  add_advice(out, "Please tell us if you can prove that Quillo isn't right about an element!");
  return out.str();
}

// for_specimen_A chooses both the word used in the sentences and the questions asked. An empty
// cell gets the steps for entering a word and an early return; a filled one gets advice by layout.
// For example, a filled specimen that is not yet in the family, seen in the building layout, gets
// the meaning check, the spelling check and the call to find its word sum.
std::string MainGuideAuthor::write_specimen_guide(bool for_specimen_A, bool in_main_guide_A) const {
  const std::string word = for_specimen_A ? "specimen" : "target";
  kiv::markup out;
  if (needs_ideas_heading(in_main_guide_A))
    add_heading(out, ideas_heading.str());

  const bool filled = for_specimen_A ? has_specimen() : has_target();
  if (!filled) {
    add_advice(out, "Choose a word that you are interested in, or you are having trouble with, "
                    "or which has been given to you to explore.");
    add_advice(
        out,
        formatted("Double-click on the %1% cell to write the word you want to investigate.", word));
    add_advice(out, formatted("When you've written your word in the %1% cell, close the cell "
                              "editor by pressing ENTER.",
                              word));
    add_advice(out, formatted("To see some of Quillo's suggested words to explore, click the %1%.",
                              ideas_probe_image()));
    add_advice(out,
               formatted("Find out more about Specimen Words and Word Sums in the %1% on the web.",
                         introduction_link()));
    // These two paragraphs explain the pointer button and how to close the box, which makes sense
    // only in a pop-up.
    if (!in_main_guide_A) {
      add_advice(out, formatted("For Quillo's suggestions on what to do at any time, click the "
                                "nearest %1%&nbsp;Next Steps Pointer.",
                                ideas_pointer_image.str()));
      add_advice(out, "You can close the Next Steps text by clicking outside this box or by "
                      "pressing the Escape key.");
    }
    return out.str();
  }

  // The word counts as dealt with on different grounds: a specimen by being in the word family, a
  // target by the active word sum having a refinement. When this is true, the calls to analyse the
  // word are left out.
  const bool known = for_specimen_A ? specimen_in_word_family() : active_word_sum_has_refinement();
  const bool initial = is_current_layout(initial_layout);
  const bool building = is_current_layout(building_word_sum);
  if (initial || building) {
    // The program has no command that looks a word up on the web, so the phrase is plain text.
    add_advice(out, formatted("Make sure that you know the meaning of your %1% word. If you're "
                              "not sure, then look it up in a dictionary or check it %2%.",
                              word, "on the web"));
    add_advice(out, formatted("Make sure that your %1% word is spelled correctly. (Look out for "
                              "homophones - words which you say the same way, but spell "
                              "differently.)",
                              word));
  }
  if (for_specimen_A && !known && building)
    add_advice(out, "Try to analyse the specimen word, by finding its word sum.");
  // The initial layout counts as not building, so it gets this paragraph after the two checks
  // above. In the building layout a specimen gets the shorter call instead, and a target gets
  // neither, because its advice comes from write_word_sum_advice_guide.
  if (!known && !building)
    add_advice(out, formatted("Try to analyse the %1% word, by first switching to the %2% layout.",
                              word, building_word_sum_image()));
  // The other layouts get one short reminder in place of the two full checks, so the meaning and
  // spelling advice is not given twice.
  if (!initial && !building) {
    add_advice(out, formatted("Remember that you need to be sure of the meaning and spelling of "
                              "your %1% word before you carry on.",
                              word));
    add_advice(out, formatted("To see Quillo's ideas for exploring your %1% word, click the %2%.",
                              word, ideas_probe_image()));
  }
  return out.str();
}

std::string MainGuideAuthor::write_active_word_sum_guide(bool in_main_guide_A) const {
  kiv::markup out;
  if (needs_ideas_heading(in_main_guide_A))
    add_heading(out, ideas_heading.str());
  // One of the three is enough to leave the beginner's text behind. A family without a specimen or
  // target still counts, as there is work to advise on.
  if (has_specimen() || has_target() || word_family_size() != 0) {
    out << write_word_sum_advice_guide();
  } else {
    out.append(write_getting_started_guide());
    // There is no target on this branch, so the call takes its empty-cell path and gives five
    // paragraphs, seven with the two above. Passing true, even from a pop-up, keeps out a second
    // ideas heading and the notes on closing the box.
    out << write_specimen_guide(false, true);
  }
  return out.str();
}

// The parameter is unnamed because the text is the same in both places; unlike the other sections,
// this one has no ideas heading in a pop-up.
std::string MainGuideAuthor::write_findings_log_guide(bool) const {
  kiv::markup out;
  add_advice(out, "Tick or untick the Show boxes to select what to include in your log.");
  add_advice(out, formatted("Press %1% to write the findings log to a file that you can then view "
                            "with your web browser.",
                            write_menu_command_link("ID_EXPORT_FINDINGS_ITEM", "Export...")));
  add_advice(out, formatted("Press %1% to print the findings log.",
                            write_menu_command_link("wxID_PRINT", "Print...")));
  return out.str();
}

// The advice changes as the family grows: up to two sums ask for more, three and four ask again in
// fewer words, and from five on that call stops. With a specimen, two sums and the building
// layout, the text holds six pieces of advice: two on building the list, Adapt, Replace, the
// matrix layout and the Findings log.
std::string MainGuideAuthor::write_word_family_sums_guide(bool in_main_guide_A) const {
  kiv::markup out;
  const unsigned n = word_family_size();
  if (needs_ideas_heading(in_main_guide_A))
    add_heading(out, ideas_heading.str());
  if (!has_specimen())
    out.append(write_getting_started_guide());
  if (n <= 2) {
    add_advice(out, "Try to build up your list of word sums by filling in the Active Word Sum "
                    "with a new target word and posting to Word Family Sums.");
    add_advice(out, formatted("The %1%&nbsp;Next Steps Pointer for the Active Word Sum can help "
                              "you work with your word sum.",
                              ideas_pointer_image.str()));
  }
  if (n > 2 && n <= 4)
    add_advice(out, "Try to build up your list of Word Family Sums even more.");
  // Both commands act on a selected sum, so an empty family gets neither.
  if (n != 0) {
    add_advice(out, formatted("Select a word sum and press %1% to copy it to the Active Word Sum "
                              "for editing into a new sum.",
                              write_menu_command_link("ID_COPY_WORD_SUM", "Adapt")));
    add_advice(out,
               formatted("Select a word sum and press %1% to replace it by the Active Word Sum.",
                         write_menu_command_link("ID_REPLACE_FAMILY_MEMBER", "Replace")));
  }
  // Two sums are the least for this suggestion, and a specimen must be set; it is dropped when the
  // matrix layout is already current.
  if (!is_current_layout(word_matrix) && has_specimen() && n >= 2)
    add_advice(out, formatted("Switch to the %1% layout to see how your word family is looking. "
                              "The word matrix can also help you find new words in your word "
                              "family.",
                              building_word_matrix_image()));
  if (n >= 3) {
    // One page of a pop-up: the second paragraph ends it.
    out.append(guide_paragraph_markup(
        formatted("You can press %1% to remove all family sums.",
                  write_menu_command_link("ID_REMOVE_FAMILY_ALL", "Remove All")),
        true, false));
    // Carries no image, since it continues the paragraph before it, and takes the pause that the
    // first one left out. Changing one flag without its partner would split the page or run it
    // into the next advice.
    out.append(guide_paragraph_markup(
        formatted(" But usually, you will want to choose the %1% menu command to start a "
                  "completely new investigation.",
                  write_menu_command_link("wxID_NEW", "File | New")),
        false, true));
  }
  if (!is_current_layout(findings_log))
    out.append(write_findings_layout_guide());
  return out.str();
}

// The limits meet at three sums, where both sides apply. With a specimen, three sums, the
// automatic matrix off and a layout other than the Findings log, five paragraphs appear: the use
// of the matrix, direct editing, Update, the Findings layout and the introduction.
std::string MainGuideAuthor::write_word_matrix_guide(bool in_main_guide_A) const {
  kiv::markup out;
  const unsigned n = word_family_size();
  if (needs_ideas_heading(in_main_guide_A))
    add_heading(out, ideas_heading.str());
  const bool specimen = has_specimen();
  if (!specimen)
    out.append(write_getting_started_guide());
  if (specimen)
    add_advice(out, "Use the word matrix to help you see how to build new words from the "
                    "elements you already have.");
  // When automatic_matrix_on() is true, this paragraph and the one on Update are both left out.
  if (specimen && !automatic_matrix_on() && n <= 3)
    add_advice(out, "You can also edit your word matrix directly by adding and removing cells.");
  if (!automatic_matrix_on() && specimen && n >= 3)
    add_advice(out, formatted("Whenever you've added to your word family sums, you can press the "
                              "%1% button to copy the word sums into your matrix.",
                              write_menu_command_link("ID_UPDATE_MATRIX", "Update")));
  if (n >= 3 && !is_current_layout(findings_log))
    out.append(write_findings_layout_guide());
  if (n <= 3)
    add_advice(out, formatted("Find out more about the Word Matrices in the %1% on the web.",
                              introduction_link()));
  return out.str();
}

// Used for the main guide's opening block, which appears in the initial layout, so the advice to
// switch layout needs no check of its own.
std::string MainGuideAuthor::write_building_word_sum_layout_guide() const {
  kiv::markup out;
  add_advice(out, formatted("Choose your specimen word or your working base, by first switching "
                            "to the %1% layout.",
                            building_word_sum_image()));
  return out.str();
}

// Works through the state of the active word sum from blank to ready for posting. The conditions
// are separate tests, so several stages can add text. For example, a target without a pivot
// element, not initial, not validated and without refinement, in the building layout with no
// family, gets four paragraphs: the base, an easier word, the warning button and the probe.
std::string MainGuideAuthor::write_word_sum_advice_guide() const {
  kiv::markup out;
  const unsigned n = word_family_size();
  // Each answer may run an analysis of the active word sum: asked once for the whole text.
  const bool target = has_target();
  const bool pivot = has_pivot_element();
  const bool initial = active_word_sum_is_initial();
  const bool refines = active_word_sum_has_refinement();
  // Validation is asked for only when there is a target, which spares a possible analysis; without
  // a target the answer counts as false.
  const bool validates = target && active_word_sum_validates();
  if (has_specimen() && !target && n == 0)
    add_advice(out, "Try to analyse your specimen word by finding its word sum.");
  // The caller comes here with a specimen, a target or a family, so with n at 0 one of the first
  // two is present. This block can therefore follow the specimen advice above.
  if (active_word_sum_blank() && n == 0) {
    add_advice(out, "Double-click a cell to edit it.");
    add_advice(out, "Build up your word sum by filling in your target word and then finding "
                    "which morphemes it's made of; or by filling in the morpheme cells first and "
                    "then finishing with the resulting target word.");
    add_advice(out, formatted("Find out more about Word Sums in the %1% on the web.",
                              introduction_link()));
  }
  if (target && !pivot) {
    add_advice(out, "Try to work out the base for your target word by looking for any prefixes "
                    "or suffixes that you recognise.");
    add_advice(out, formatted("If your target word is too hard, try to analyse an easier word. "
                              "Choose one that's obviously related to it in both meaning and "
                              "spelling. Eg. try to analyse %1% instead of %2%. You can then "
                              "come back to your specimen later.",
                              base_piece_markup("computer").str(),
                              base_piece_markup("computation").str()));
  }
  // An initial word sum is left out, so the warning button is not mentioned before there is
  // something to warn about.
  if (!initial && !refines)
    add_advice(out, formatted("The %1%&nbsp;Warning Button shows if there could be a basic "
                              "problem with your word sum. Press it to see the details.",
                              kiv::markup("font", kiv::markup("color", "red"), "*").str()));
  // This test and the next exclude each other through validates. A target that validates but has
  // no pivot element meets neither, and is served by the advice on finding the base above.
  if (target && !validates)
    add_advice(out, formatted("To see Quillo's ideas for analysing your target word, click the "
                              "%1%.",
                              ideas_probe_image()));
  if (target && pivot && validates) {
    add_advice(out, "Always check that the meaning of your base is related to your target word.");
    add_advice(out,
               formatted("Use the %1% command to help you check a selected element in your "
                         "word sum with the Ideas Probe.",
                         write_help_image("check-cell-16.png", "ID_CHECK_CELL", "Inspect Cell")));
    add_advice(out, formatted("Use the %1% command to help you check your word sum with the Ideas "
                              "Probe.",
                              write_help_image("check-word-sum-16.png", "ID_CHECK_WORD_SUM",
                                               "Inspect Word Sum")));
  }
  if (initial && n != 0 && !is_current_layout(word_matrix))
    add_advice(out, formatted("Switch to the %1% layout to see your word family and word matrix.",
                              building_word_matrix_image()));
  if (initial && pivot && n != 0)
    add_advice(out, "Try to find more word sums to add to your word family.");
  // Unlike the two tests before it, this one does not need a family: a pivot element in an initial
  // sum is enough to start looking for members.
  if (initial && pivot)
    add_advice(out, formatted("To see Quillo's ideas for possible word family members, use the "
                              "%1% to explore the working base.",
                              ideas_probe_image()));
  // A user with three or more sums, or with a refinement, is not sent back to the building layout.
  if (n <= 2 && !is_current_layout(building_word_sum) && !refines)
    add_advice(out, formatted("Switch to the %1% layout for more help in creating your word sum.",
                              building_word_sum_image()));
  // Comes last because posting is the final step for a word sum. The same answer turns off the
  // warning button and the layout advice above, so those do not appear beside the call to post.
  if (refines) {
    add_advice(out, "Don't forget to check your word sum works in both meaning and structure.");
    add_advice(out, formatted("Add your word sum to the Word Family Sums list, with the %1% "
                              "command.",
                              write_help_image("post-16.png", "ID_POST_WORD_SUM",
                                               "Post Active Word Sum")));
  }
  return out.str();
}

} // namespace LVUserLogic
