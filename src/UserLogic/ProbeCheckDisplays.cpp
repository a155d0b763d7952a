/*
 * Writes the Inspect pages, which report what Quillo's lists, ratings and analyses say about an
 * element, a word or a word sum and leave the decision to the user. The constructors check the
 * context before anything is read from it. Each write_body then looks its findings up afresh and
 * gathers them as paragraphs in one piece of markup. The word sum and base pages also hand their
 * base class an action that opens the matching Activate page, which is where their Forward leads.
 * The functions at the end supply the analysis test, table rows and messages that the pages use.
 */
#include "src/UserLogic/ProbeCheckDisplays.h"

#include "kiv/markup.h"
#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LetterModifier.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/RateWordSum.h"
#include "src/Core/RefineWordSum.h"
#include "src/Core/WordSumTerm.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeLink.h"
#include "src/UserLogic/ProbePageAction.h"

#include <algorithm>

namespace LVUserLogic {

namespace {

constexpr const char* probe_check_displays_unit = "src/UserLogic/ProbeCheckDisplays";

// The result is a reference, not a share in ownership, so it may be used only while the analyser's
// language store keeps the lexical store. The pages hold their analyser as a member for that
// reason and fetch the reference anew in each write_body.
const LVCore::LexicalStore& lexical_store(const LVCore::Analyser& analyser_A) {
  return *analyser_A.language_store()->lexical_store();
}

// The footer of the pages that lead nowhere but out of the probe.
std::string close_footer() {
  return paragraph(
      fill_text("Leave or %1% the Ideas Probe to continue.", {make_link("close", "Close")}));
}

// The footer of the pages whose Forward leads to an Activate page.
std::string activate_footer(const char* subject_A) {
  // subject_A follows the word "your", so it must be a noun phrase without an article: "active
  // word sum" gives "make this your active word sum".
  return paragraph(
      fill_text("Press %1% if you wish to make this your %2%; or move %3% to try other ideas.",
                {make_link("forward", "Forward"), subject_A, make_link("backward", "Back")}));
}

// Shared by the word page and the word sum page, so that both give the same advice. The word must
// come as HTML, since it is set into the sentence as it stands.
std::string unknown_word_text(const std::string& word_html_A) {
  return fill_text("The word %1% doesn't match any spelling in Quillo's list. Check your spelling "
                   "in a dictionary; or try a different spelling.",
                   {word_html_A});
}

std::string mark(const char* colour_A, const char* word_A) {
  return italic(kiv::markup("font", kiv::markup("color", colour_A), word_A).str());
}

// A row of three cells, the first two aligned to the top.
void append_table_row(kiv::markup& rows_A, const std::string& first_A, const std::string& second_A,
                      const std::string& third_A) {
  const kiv::markup top("valign", "top");
  kiv::markup row;
  row.append_element("td", top, first_A);
  row.append_element("td", top, second_A);
  row.append_element("td", kiv::markup(), third_A);
  rows_A.append_element_markup("tr", kiv::markup(), row);
}

// rows_A must already hold whole rows, as append_table_row writes them; this adds just the table
// and its body around them.
void append_table(kiv::markup& body_A, const kiv::markup& rows_A) {
  body_A.append_element_markup("table", kiv::markup(),
                               kiv::markup("tbody", kiv::markup(), rows_A.str()));
}

} // namespace

CheckUnknownRoleDisplay::CheckUnknownRoleDisplay(const std::weak_ptr<ProbeDialog>&,
                                                 const ProbeContext& probe_context_A,
                                                 const LVCore::Piece& element_A)
    : element_M(element_A),
      analyser_M(checked_probe_analyser(probe_context_A, probe_check_displays_unit)) {}

// An option id also serves as the key of the page it opens. The prefix differs from page to page,
// so the same element can have an element page, an affix page and a base page side by side.
std::string CheckUnknownRoleDisplay::option_id() {
  return "check_element_" + LVCore::quick_piece_text(element_M);
}

std::string CheckUnknownRoleDisplay::title() {
  return fill_text("Inspect Element %1%", {piece_html(element_M)});
}

std::string CheckUnknownRoleDisplay::label() {
  return title();
}

std::string CheckUnknownRoleDisplay::option_phrase() {
  return fill_text("inspect element %1%", {piece_html(element_M)});
}

std::string CheckUnknownRoleDisplay::intro() {
  return paragraph(
      fill_text("Here are Quillo's findings to help you decide if %1% is a valid element.",
                {piece_html(element_M)}));
}

std::string CheckUnknownRoleDisplay::footer() {
  return close_footer();
}

// The element list is asked first, then the word list, and the first match decides the finding. An
// element in the element list gets no advice about spelling or splitting. The closing paragraph is
// added in each case, because a match in a list does not settle which type the element has.
std::string CheckUnknownRoleDisplay::write_body() {
  const std::string element = piece_html(element_M);
  const LVCore::LexicalStore& store = lexical_store(*analyser_M);
  kiv::markup body;
  if (store.is_known_element(element_M)) {
    append_paragraph(
        body, fill_text("The element %1% matches a spelling in Quillo's element list.", {element}));
  } else {
    if (store.is_in_word_pool(element_M)) {
      append_paragraph(
          body, fill_text("The element %1% matches a spelling in Quillo's word list.", {element}));
    } else {
      append_paragraph(
          body,
          fill_text("The element %1% doesn't match any spelling in Quillo's list.", {element}));
      append_paragraph(body, " Check your spelling in a dictionary; or try a different spelling.");
    }
    // This also applies to an element found in the word list: a whole word may still be built from
    // smaller parts. One syllable is taken as too short for that.
    if (!element_M.is_single_syllable())
      append_paragraph(body,
                       fill_text("Consider if you can analyse %1% into smaller parts.", {element}));
  }
  append_paragraph(body, fill_text("You should decide what type of element %1% is, eg. whether "
                                   "it's a prefix, base or suffix.",
                                   {element}));
  return body.str();
}

CheckAffixDisplay::CheckAffixDisplay(const std::weak_ptr<ProbeDialog>&,
                                     const ProbeContext& probe_context_A,
                                     const LVCore::Piece& element_A)
    : element_M(element_A),
      analyser_M(checked_probe_analyser(probe_context_A, probe_check_displays_unit)) {}

std::string CheckAffixDisplay::option_id() {
  return "check_affix_" + LVCore::quick_piece_text(element_M);
}

// Kinds other than prefix and suffix fall back on the neutral word "Element", so the title stays
// true whatever piece the page is given.
std::string CheckAffixDisplay::title() {
  const char* format = "Inspect Element %1%";
  if (element_M.kind() == LVCore::prefix_kind)
    format = "Inspect Prefix %1%";
  else if (element_M.kind() == LVCore::suffix_kind)
    format = "Inspect Suffix %1%";
  return fill_text(format, {piece_html(element_M)});
}

std::string CheckAffixDisplay::label() {
  return title();
}

std::string CheckAffixDisplay::option_phrase() {
  return fill_text("inspect %1% as a %2%",
                   {piece_html(element_M), LVCore::element_kind_name(element_M.kind())});
}

std::string CheckAffixDisplay::intro() {
  return paragraph(fill_text("Here are Quillo's findings to help you decide if %1% is a valid %2%.",
                             {piece_html(element_M), LVCore::element_kind_name(element_M.kind())}));
}

std::string CheckAffixDisplay::footer() {
  return close_footer();
}

// A listed affix needs one sentence and the method returns at once. The rest is advice for an
// affix that was not found, and its order goes from checking the spelling to splitting the affix.
std::string CheckAffixDisplay::write_body() {
  const std::string element = piece_html(element_M);
  const std::string kind = LVCore::element_kind_name(element_M.kind());
  kiv::markup body;
  if (lexical_store(*analyser_M).is_known_element(element_M)) {
    append_paragraph(
        body, fill_text("The %1% %2% matches a spelling in Quillo's affix list.", {kind, element}));
    return body.str();
  }
  append_paragraph(
      body, fill_text("The element %1% doesn't match any spelling in Quillo's list.", {element}));
  // The plural is made by adding "es" to the kind's name, as in "prefix" and "prefixes". A kind
  // whose plural is formed otherwise would need its own wording.
  append_paragraph(
      body,
      fill_text(" Check your spelling in a dictionary with %1%es; or try a different spelling.",
                {kind}));
  // A join can change the letters around a suffix, as when "hope" and "ing" make "hoping", so the
  // piece the user cut out may not be spelt like the listed suffix. A prefix gets no such hint.
  if (element_M.kind() == LVCore::suffix_kind)
    append_paragraph(body, "Look out for the effects of joins and connecting vowels on spelling.");
  if (!element_M.is_single_syllable())
    append_paragraph(body, fill_text("Consider if you can analyse %1% %2% into smaller parts.",
                                     {kind, element}));
  return body.str();
}

// The page needs nothing of the context; it checks it as every Inspect page does.
CheckConnectorDisplay::CheckConnectorDisplay(const std::weak_ptr<ProbeDialog>&,
                                             const ProbeContext& probe_context_A,
                                             const LVCore::Piece& element_A)
    : element_M(element_A) {
  // The result is dropped on purpose: the call is made for the error it raises on an empty
  // context.
  checked_probe_context(probe_context_A, probe_check_displays_unit);
}

std::string CheckConnectorDisplay::option_id() {
  return "check_connector_" + LVCore::quick_piece_text(element_M);
}

std::string CheckConnectorDisplay::title() {
  return fill_text("Inspect Connector %1%", {piece_html(element_M)});
}

std::string CheckConnectorDisplay::label() {
  return "Inspect Connecting Vowel";
}

std::string CheckConnectorDisplay::option_phrase() {
  return fill_text("inspect %1% as a connecting vowel", {piece_html(element_M)});
}

std::string CheckConnectorDisplay::intro() {
  return paragraph(
      fill_text("Here are Quillo's findings to help you decide if %1% is a valid connecting vowel.",
                {piece_html(element_M)}));
}

std::string CheckConnectorDisplay::footer() {
  return close_footer();
}

// A connecting vowel is a single letter from a fixed list, so the answer here is definite, unlike
// the "probably" of other pages. On failure the whole list is shown, to let the user pick a valid
// one.
std::string CheckConnectorDisplay::write_body() {
  const std::string element = piece_html(element_M);
  const std::string& spelling = element_M.lemma_form();
  kiv::markup body;
  // The length is tested first, because front() must not be called on an empty string. A blank
  // element or one of two letters, such as "io", therefore goes straight to the list below.
  if (spelling.size() == 1 && LVCore::is_connecting_vowel(spelling.front())) {
    append_paragraph(body,
                     fill_text("The element %1% is in Quillo's connecting vowel list.", {element}));
    return body.str();
  }
  append_paragraph(body, fill_text("The element %1% isn't in Quillo's connecting vowel list. It "
                                   "isn't a valid connecting vowel.",
                                   {element}));
  append_paragraph(body, "Here is Quillo's list of connecting vowels:");
  kiv::markup rows;
  // Each letter is made into a piece of connector kind, so that piece_html writes it just as it
  // would write a connector of the user's. The mark needs no lookup, since the letters come from
  // the list itself.
  for (const char letter : LVCore::connecting_vowels())
    append_table_row(rows, known_mark(),
                     piece_html(LVCore::Piece(std::string(1, letter),
                                              LVCore::PieceCharacter(LVCore::connector_kind))),
                     LVCore::element_kind_name(LVCore::connector_kind));
  append_table(body, rows);
  return body.str();
}

// The base class is initialised before the members, so the check of the context sits in the
// argument given to it. By the time probe_language_store reads the context, an empty one has
// already raised its error.
CheckWordSumDisplay::CheckWordSumDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                                         const ProbeContext& probe_context_A,
                                         const LVCore::WordSum& word_sum_A)
    : ProbeConfirmActionDisplay(make_activate_word_sum_action(
          probe_dialog_A, checked_probe_context(probe_context_A, probe_check_displays_unit),
          word_sum_A)),
      word_sum_M(word_sum_A), reference_M(probe_language_store(probe_context_A)) {}

std::string CheckWordSumDisplay::option_id() {
  return "check_" + word_sum_M.text();
}

std::string CheckWordSumDisplay::title() {
  return fill_text("Inspect %1%", {word_sum_html(word_sum_M)});
}

std::string CheckWordSumDisplay::label() {
  return "Inspect Word Sum Structure";
}

// The sum is rated each time the phrase is asked for, and without a diagnosis, because the phrase
// shows the level alone.
std::string CheckWordSumDisplay::option_phrase() {
  const int level = LVCore::rate_word_sum(word_sum_M, reference_M, nullptr);
  return "inspect the structure of word sum:" + rated_word_sum_html(word_sum_M, level);
}

std::string CheckWordSumDisplay::intro() {
  return paragraph("Use this to help to check your word sum.");
}

std::string CheckWordSumDisplay::footer() {
  return activate_footer("active word sum");
}

// One rating call yields both the level and the diagnosis, and the page is chosen from the two. A
// valid sum at level 5 gets the praise, the rating and the table of elements. A valid sum at level
// 4 gets the praise, the rating and the diagnosis messages, with the table waiting for show-all.
// An invalid sum is told that it does not fit, whatever its level.
std::string CheckWordSumDisplay::write_body() {
  LVCore::RefineWordSumDiagnosis diagnosis;
  const int level = LVCore::rate_word_sum(word_sum_M, reference_M, &diagnosis);
  const bool valid = diagnosis.is_valid();
  // A sum that fits every pattern Quillo knows needs no list of problems.
  const bool fits_all = valid && level == 5;
  const char* fits = "This word sum fits in with the spelling patterns that Quillo knows about.";
  kiv::markup body;
  // Validity comes before the level, so the sentences for levels 5, 4, 3 and below are reached
  // only by a valid sum.
  if (!valid) {
    append_paragraph(body, "This word sum doesn't fit in with the spelling patterns that Quillo "
                           "knows about:");
  } else if (level == 5) {
    append_paragraph(body, fits);
    append_paragraph(body, "All the elements match spellings in Quillo's list.");
  } else if (level == 4) {
    append_paragraph(body, fits);
  } else if (level == 3) {
    append_paragraph(body, "This word sum fits in with the spelling patterns that Quillo knows "
                           "about; but Quillo finds it hard to work with this particular kind of "
                           "sum, so you may wish to double-check it.");
  } else {
    append_paragraph(body, "This word sum fits in with some basic spelling patterns that Quillo "
                           "knows about, but may need more thought.");
  }
  body << rating_paragraph(word_sum_M, level);
  if (!valid)
    append_paragraph(body, "The word sum may be unfinished.");
  // The messages are not limited to invalid sums: a valid one below level 5 may carry remarks that
  // explain why it was not rated higher.
  if (!fits_all)
    for (const LVCore::DiagnosisMessage& message : diagnosis.messages())
      append_diagnosis_message(body, message);

  // At level 5 the table backs up the claim that all the elements are listed, so it appears
  // unasked. For other sums it would lengthen a page that already has messages, so it depends on
  // shows_all().
  if (fits_all || shows_all()) {
    append_paragraph(body, "The suggested word sum has elements:");
    kiv::markup rows;
    for (const LVCore::WordSumTerm& term : word_sum_M.expression())
      append_term_row(rows, term, reference_M);
    append_table(body, rows);
    append_paragraph(body,
                     fill_text("The elements marked %1% are in Quillo's list.", {known_mark()}));
  }

  // The finished word is looked up apart from the rating, so this advice can follow any of the
  // openings above. A sum with a blank result has no word to look up and is passed over.
  const LVCore::Piece target = word_sum_M.result()->piece();
  if (!target.lemma_form().empty() && !reference_M->lexical_store()->is_in_word_pool(target))
    append_paragraph(body, unknown_word_text(piece_html(target)));
  if (word_sum_M.has_several_bases())
    append_paragraph(body, "The target is a compound word.");
  append_paragraph(body, italic("Don't forget to check the meanings add up!"));
  return body.str();
}

CheckWordDisplay::CheckWordDisplay(const std::weak_ptr<ProbeDialog>&,
                                   const ProbeContext& probe_context_A, const LVCore::Piece& word_A)
    : word_M(word_A),
      analyser_M(checked_probe_analyser(probe_context_A, probe_check_displays_unit)) {}

std::string CheckWordDisplay::option_id() {
  return "check_word_" + LVCore::quick_piece_text(word_M);
}

std::string CheckWordDisplay::title() {
  return fill_text("Inspect Word %1%", {piece_html(word_M)});
}

std::string CheckWordDisplay::label() {
  return "Inspect Whole Word";
}

std::string CheckWordDisplay::option_phrase() {
  return fill_text("inspect %1% as a whole word", {piece_html(word_M)});
}

std::string CheckWordDisplay::intro() {
  return paragraph(
      fill_text("Here are Quillo's findings to help you decide if %1% is a valid word.",
                {piece_html(word_M)}));
}

std::string CheckWordDisplay::footer() {
  return paragraph(write_navigation());
}

// Two separate questions are answered in turn: whether the spelling is in the word list, and
// whether the word can be split. Neither answer affects the other, so a word missing from the list
// may still be reported as having analyses.
std::string CheckWordDisplay::write_body() {
  const std::string word = piece_html(word_M);
  const LVCore::LexicalStore& store = lexical_store(*analyser_M);
  kiv::markup body;
  if (store.is_in_word_pool(word_M))
    append_paragraph(body,
                     fill_text("The word %1% matches a spelling in Quillo's word list.", {word}));
  else
    append_paragraph(body, unknown_word_text(word));
  // A likely analysis outweighs the signs of a base. Without one, a known element or a single
  // syllable points to a base morpheme, and a longer word that is not a known element is left
  // open, because a bound base may have been missed.
  if (has_likely_analysis(analyser_M, word_M.lemma_form())) {
    append_paragraph(body, "Quillo can suggest one or more possible analyses.");
  } else if (store.is_known_element(word_M) || word_M.is_single_syllable()) {
    append_paragraph(body, "No likely analysis found.");
    append_paragraph(body, fill_text("The word %1% is probably a base morpheme.", {word}));
  } else {
    append_paragraph(body,
                     "No analysis found, but Quillo can often miss analyses with bound bases.");
    append_paragraph(
        body,
        fill_text("The word %1% may be a free base or may contain a smaller, bound base.", {word}));
  }
  return body.str();
}

// The context is checked in the base class's argument, which runs first, so the plain copy into
// probe_context_M is of a context that passed. The analyser is then taken from that copy, so the
// class must declare the context before the analyser.
CheckBaseDisplay::CheckBaseDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                                   const ProbeContext& probe_context_A,
                                   const LVCore::Piece& element_A)
    : ProbeConfirmActionDisplay(make_activate_base_action(
          probe_dialog_A, checked_probe_context(probe_context_A, probe_check_displays_unit),
          element_A)),
      probe_context_M(probe_context_A), element_M(element_A),
      analyser_M(checked_probe_analyser(probe_context_M, probe_check_displays_unit)) {}

std::string CheckBaseDisplay::option_id() {
  return "check_base_" + LVCore::quick_piece_text(element_M);
}

std::string CheckBaseDisplay::title() {
  return fill_text("Inspect Base %1%", {piece_html(element_M)});
}

std::string CheckBaseDisplay::label() {
  return "Inspect Base";
}

std::string CheckBaseDisplay::option_phrase() {
  return fill_text("inspect %1% as a base", {piece_html(element_M)});
}

std::string CheckBaseDisplay::intro() {
  return paragraph(fill_text("Here are Quillo's findings to help you decide if %1% is a base.",
                             {piece_html(element_M)}));
}

std::string CheckBaseDisplay::footer() {
  return activate_footer("working base");
}

// Four findings follow one another: the list that holds the element, its type, whether it can be
// split, and its link to the specimen word. The context is kept, not just the analyser, because
// the specimen is read from it when the page is written.
std::string CheckBaseDisplay::write_body() {
  const std::string element = piece_html(element_M);
  const LVCore::LexicalStore& store = lexical_store(*analyser_M);
  const LVCore::ElementKind kind = element_M.kind();
  const bool is_affix = kind == LVCore::prefix_kind || kind == LVCore::suffix_kind;
  kiv::markup body;
  // Set by a match in the base morpheme list alone. A match in the word list does not count, since
  // a word may have parts, nor does one in the affix list, which says nothing for a base. It is
  // weighed below where no likely analysis is found.
  bool listed = false;
  if (kind == LVCore::base_kind && store.is_known_element(element_M)) {
    append_paragraph(body, fill_text("The element %1% matches a spelling in Quillo's base morpheme "
                                     "list.",
                                     {element}));
    listed = true;
  } else if (kind == LVCore::base_kind && store.is_in_word_pool(element_M)) {
    append_paragraph(
        body, fill_text("The element %1% matches a spelling in Quillo's word list.", {element}));
  } else if (is_affix && store.is_known_element(element_M)) {
    // A listed prefix or suffix is in Quillo's lists: say so as the affix page does.
    append_paragraph(body, fill_text("The %1% %2% matches a spelling in Quillo's affix list.",
                                     {LVCore::element_kind_name(kind), element}));
  } else {
    append_paragraph(
        body, fill_text("The element %1% doesn't match any spelling in Quillo's list.", {element}));
  }

  // A base passes both tests silently. An unknown kind is asked to be given a type, while a
  // prefix, suffix or connector is asked whether its type is right.
  if (kind == LVCore::unknown_kind)
    append_paragraph(body, "This has no element type - try to decide if it should be a base.");
  else if (kind != LVCore::base_kind)
    append_paragraph(body, "This element type isn't a base - try to decide if it should be.");

  // This test comes before listed is looked at, so even a listed base is called doubtful when a
  // likely analysis exists.
  if (has_likely_analysis(analyser_M, element_M.lemma_form())) {
    append_paragraph(body, fill_text("Quillo can suggest one or more possible analyses, so %1% may "
                                     "not be a base morpheme.",
                                     {element}));
  } else if (listed || element_M.is_single_syllable()) {
    append_paragraph(body, "No likely analysis found.");
    append_paragraph(body, fill_text("The element %1% is probably a base morpheme.", {element}));
  } else if (LVCore::count_vowel_groups(element_M.lemma_form(),
                                        element_M.role().final_e_marker()) <= 3) {
    // Reached by an element of several syllables that is not a listed base and has at most three
    // vowel groups. With four groups the next branch is taken, which judges it probably not a
    // base.
    append_paragraph(body, "No likely analysis found, but Quillo can often miss analyses with "
                           "bound bases.");
    append_paragraph(body,
                     fill_text("Try to decide if element %1% is a base morpheme.", {element}));
  } else {
    append_paragraph(body,
                     fill_text("The element %1% is probably not a base morpheme.", {element}));
    append_paragraph(body, "No likely analysis found, but Quillo can fail with very complex words "
                           "and word-parts.");
  }

  // The reminder needs a specimen that is not blank, differs from the element and contains it
  // according to find_piece_in_spelling. An element "play" with the specimen "play" gets none,
  // since the word's meaning is then the element's own. The search comes last, after the two
  // cheaper tests.
  const LVCore::Piece specimen = probe_anchor_piece(probe_context_M);
  if (!specimen.lemma_form().empty() && specimen.lemma_form() != element_M.lemma_form() &&
      LVCore::find_piece_in_spelling(element_M, specimen))
    append_paragraph(body, italic("Don't forget to check that the meaning is related to your "
                                  "target word!"));
  return body.str();
}

// A null analyser raises an error here before it is used. Joined and direct analyses count alike,
// and one likely analysis of either sort is enough.
bool has_likely_analysis(const std::shared_ptr<LVCore::Analyser>& analyser_A,
                         const std::string& word_A) {
  LV_REQUIRE_NOT_NULL(probe_check_displays_unit, analyser_A);
  const LVCore::WordSumRange joined = analyser_A->joined_analyses(word_A);
  const LVCore::WordSumRange direct = analyser_A->direct_analyses(word_A);
  const std::shared_ptr<const LVCore::LanguageStore> store = analyser_A->language_store();
  // A level above 2 means 3 or more, the same level at which the Analyse page counts an analysis
  // as possible. The two must change together, or this page would speak of possible analyses that
  // the other one treats as weak. The null argument leaves out the diagnosis.
  const auto likely = [&](const LVCore::WordSum& analysis_A) {
    return LVCore::rate_word_sum(analysis_A, store, nullptr) > 2;
  };
  // any_of answers false for an empty range, so a word without analyses is not likely to have one
  // and needs no special case.
  const bool joined_likely = std::any_of(joined.begin(), joined.end(), likely);
  const bool direct_likely = std::any_of(direct.begin(), direct.end(), likely);
  return joined_likely || direct_likely;
}

// Used both in the table rows and in the sentence that explains them, so the mark looks the same
// in each.
std::string known_mark() {
  return mark("green", "known");
}

// The row shows the piece, its mark and a description. The mark is looked up for a blank piece as
// well, so such a row still has three cells and the table keeps its columns.
void append_term_row(kiv::markup& rows_A, const LVCore::WordSumTerm& term_A,
                     const std::shared_ptr<LVCore::LanguageStore>& language_store_A) {
  LV_REQUIRE_NOT_NULL(probe_check_displays_unit, language_store_A);
  const LVCore::Piece piece = term_A.piece();
  const std::string known =
      language_store_A->lexical_store()->is_known(piece) ? known_mark() : mark("red", "unknown");
  // This text stands for a blank term, whatever its kind. A term with a spelling has it replaced
  // by the name of its kind, with a hint added when the kind is unknown.
  std::string description = "blank - remove it or fill in the correct element";
  if (!piece.lemma_form().empty()) {
    description = LVCore::element_kind_name(term_A.kind());
    if (term_A.kind() == LVCore::unknown_kind)
      description += " - try to decide what it should be";
  }
  // Only the description is escaped, being plain text. The piece and the mark are HTML already,
  // and escaping them would show their tags to the user.
  append_table_row(rows_A, piece_html(piece), known, kiv::html_escape(description));
}

// The two parts are joined with a space and escaped as one plain text, so that a "<" or "&" in a
// message is shown and not read as markup.
void append_diagnosis_message(kiv::markup& body_A, const LVCore::DiagnosisMessage& message_A) {
  append_paragraph(body_A, kiv::html_escape(message_A.explanation + " " + message_A.advice));
}

} // namespace LVUserLogic
