#include "src/Session/SessionFile.h"

#include "kiv/replace_file.h"
#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveText.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"
#include "tests/support/environment.h"
#include "tests/support/ordinary_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lvtest_file::session_file_test {

namespace {

using namespace LVCore;
using LVSession::SessionState;
using Element = std::shared_ptr<LexicalPiece>;
namespace fs = std::filesystem;

Element element(const std::string& quick_piece_A) {
  return make_lexical_piece(quick_piece(quick_piece_A));
}

WordSumTerm term(const Element& element_A, std::list<LetterModifier> ending_A = {}) {
  return WordSumTerm(element_A, std::move(ending_A));
}

std::string saved(const SessionState& state_A) {
  std::ostringstream out;
  LVSession::save_session(out, state_A);
  return out.str();
}

SessionState loaded(const std::string& text_A) {
  SessionState state;
  std::istringstream in(text_A);
  LVSession::load_session(in, state);
  return state;
}

std::string file_text(const fs::path& path_A) {
  std::ifstream in(path_A, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::string fixture(const std::string& name_A) {
  return file_text(fs::path(LV_FIXTURES_DIR) / "session" / name_A);
}

std::vector<std::string> family_texts(const SessionState& state_A) {
  std::vector<std::string> texts;
  for (const WordSum& member : state_A.word_family()->word_sums())
    texts.push_back(member.text());
  return texts;
}

int uses(const SessionState& state_A, const Element& element_A) {
  return LVSession::SessionQuery(std::make_shared<SessionState>(state_A))
      .count_element_uses(element_A);
}

// The working element act stands in the active word sum, in every sum of the family and as the
// matrix's pivot; re stands in the active word sum, in one family sum and in a matrix cell; ion
// in two family sums and a cell. The terms carry endings of every modifier kind, and the matrix's
// left side has a node of two cells with a child.
struct SavedInvestigation {
  Element re = element("re:P");
  Element act = element("act:B");
  Element ion = element("ion:S");
  SessionState state = LVSession::make_new_session_state();

  SavedInvestigation() {
    state.set_user("Ada");
    state.set_anchor_word(element("reactive:B"));
    state.set_pivot_element(act);
    *state.current_word_sum() =
        WordSum({term(re), term(act, {make_plain_modifier()}), term(element("ive:S"))},
                element("reactive:B"));
    WordFamily& family = *state.word_family();
    family.insert_sorted(
        WordSum({term(act), term(ion, {make_terminator_modifier()})}, element("actione:B")));
    family.insert_sorted(WordSum({term(act, {make_double_modifier('t')}), term(element("or:S"))},
                                 element("acttor:B")));
    family.insert_sorted(
        WordSum({term(re), term(act, {make_remove_modifier('t'), make_replace_modifier('c', 'k')}),
                 term(ion)},
                element("reakion:B")));
    WordMatrix::Body body;
    body.pivot = act;
    MatrixForest child;
    child.push_back({element("un:P")});
    body.left_sub_matrix.push_back({re, element("pro:P")}, child);
    body.right_sub_matrix.push_back({ion});
    *state.word_matrix() = WordMatrix(std::move(body));
  }
};

// What a view could see of a state: the objects behind the handles and their texts.
struct Snapshot {
  std::string user;
  std::vector<const void*> objects;
  std::string anchor_word;
  std::string word_sum;
  std::vector<std::string> family;
  std::string matrix;

  explicit Snapshot(const SessionState& state_A)
      : user(state_A.user()), objects{state_A.anchor_word().get(), state_A.pivot_element().get(),
                                      state_A.current_word_sum().get(), state_A.word_family().get(),
                                      state_A.word_matrix().get()},
        anchor_word(lexical_piece_text(state_A.anchor_word())),
        word_sum(state_A.current_word_sum()->text()), family(family_texts(state_A)),
        matrix(state_A.word_matrix()->to_text()) {}
  bool operator==(const Snapshot&) const = default;
};

TEST(SessionFile, RoundTripKeepsTextsAndSharing) {
  const SavedInvestigation investigation;
  const SessionState& original = investigation.state;
  const std::string text = saved(original);
  const SessionState back = loaded(text);

  EXPECT_EQ(back.user(), "Ada");
  EXPECT_EQ(lexical_piece_text(back.anchor_word()), "reactive:B");
  EXPECT_EQ(lexical_piece_text(back.pivot_element()), "act:B");
  EXPECT_EQ(back.current_word_sum()->text(), "re:P + act:B/no_change + ive:S -> reactive:B");
  EXPECT_EQ(family_texts(back),
            (std::vector<std::string>{
                "act:B + ion:S/final_e -> actione:B", "act:B/double_t + or:S -> acttor:B",
                "re:P + act:B/remove_t/replace_c_by_k + ion:S -> reakion:B"}));
  EXPECT_EQ(family_texts(back), family_texts(original));
  EXPECT_EQ(back.word_matrix()->to_text(), original.word_matrix()->to_text());

  // One object wherever the original had one.
  const Element& act = back.pivot_element();
  EXPECT_EQ(back.current_word_sum()->term(1).element(), act);
  for (const WordSum& member : back.word_family()->word_sums())
    EXPECT_TRUE(member.term(0).element() == act || member.term(1).element() == act);
  EXPECT_EQ(back.word_matrix()->pivot(), act);
  const Element& re = back.current_word_sum()->term(0).element();
  EXPECT_EQ(back.word_family()->at(2).term(0).element(), re);
  EXPECT_EQ(uses(back, act), uses(original, investigation.act));
  EXPECT_EQ(uses(back, act), 5);
  EXPECT_EQ(uses(back, re), uses(original, investigation.re));
  EXPECT_EQ(uses(back, re), 3);
  EXPECT_EQ(uses(back, back.word_family()->at(0).term(1).element()), 3);
  // The specimen word and the results stand alone.
  EXPECT_EQ(uses(back, back.anchor_word()), 0);
  EXPECT_NE(back.anchor_word(), back.current_word_sum()->result());

  EXPECT_EQ(saved(back), text);
}

TEST(SessionFile, NewSessionSharesItsWorkingElementAgain) {
  const SessionState back = loaded(saved(LVSession::make_new_session_state()));
  EXPECT_EQ(back.current_word_sum()->term(1).element(), back.pivot_element());
  EXPECT_EQ(back.word_matrix()->pivot(), back.pivot_element());
  EXPECT_NE(back.current_word_sum()->term(0).element(), back.current_word_sum()->term(2).element());
  EXPECT_TRUE(LVSession::is_default_word_sum(back));
  // Markers are not kept: the specimen word's F flag comes back clear.
  EXPECT_EQ(back.anchor_word()->kind(), base_kind);
  EXPECT_FALSE(back.anchor_word()->piece().role().f_flag());
  EXPECT_TRUE(back.no_user());
}

TEST(SessionFile, WindowsFileWithCrLf) {
  const std::string file = fixture("crlf.xlv");
  const SessionState back = loaded(file);
  EXPECT_EQ(back.user(), "Ada");
  EXPECT_EQ(lexical_piece_text(back.anchor_word()), "hopping:B");
  EXPECT_EQ(back.current_word_sum()->text(), "hop:B/double_p + ing:S -> hopping:B");
  EXPECT_EQ(family_texts(back), (std::vector<std::string>{"hop:B/double_p + ing:S -> hopping:B",
                                                          "hop:B + s:S -> hops:B"}));
  EXPECT_EQ(back.word_matrix()->pivot(), back.pivot_element());
  EXPECT_EQ(uses(back, back.pivot_element()), 4);
  EXPECT_EQ(uses(back, back.current_word_sum()->term(1).element()), 3);

  // The file follows the session file's form to the byte: written again, it differs only in its
  // line ends, its indentation and the archive library's version.
  std::string expected;
  for (std::size_t i = 0; i < file.size(); ++i)
    if (file[i] != '\r' && !(file[i] == '\t' && (expected.empty() || expected.back() == '\n')))
      expected += file[i];
  expected.replace(expected.find("version=\"7\""), 11, "version=\"18\"");
  EXPECT_EQ(saved(back), expected);
}

TEST(SessionFile, OldWindowsFileInWindows1252) {
  const SessionState back = loaded(fixture("windows_1252.xlv"));
  EXPECT_EQ(back.user(), "Jos\xC3\xA9");
  EXPECT_EQ(lexical_piece_text(back.pivot_element()), "caf\xC3\xA9:B");
  // Version 0: terms without endings, the family's sums held directly.
  EXPECT_EQ(back.current_word_sum()->text(), "caf\xC3\xA9:B + s:S -> caf\xC3\xA9s:B");
  EXPECT_EQ(family_texts(back),
            (std::vector<std::string>{"caf\xC3\xA9:B + s:S -> caf\xC3\xA9s:B"}));
  const Element& s = back.current_word_sum()->term(1).element();
  EXPECT_EQ(back.word_family()->at(0).term(1).element(), s);
  EXPECT_EQ(back.word_family()->at(0).result(), back.current_word_sum()->result());
  EXPECT_EQ(uses(back, s), 3);
  EXPECT_EQ(uses(back, back.pivot_element()), 3);
}

std::string replaced(std::string text_A, const std::string& from_A, const std::string& to_A) {
  const std::size_t at = text_A.find(from_A);
  EXPECT_NE(at, std::string::npos) << from_A;
  if (at != std::string::npos)
    text_A.replace(at, from_A.size(), to_A);
  return text_A;
}

std::string reading_message(const std::string& reason_A) {
  return "Error reading session file due to " + reason_A +
         ".\n\nCheck you've chosen a valid input file.";
}

TEST(SessionFile, BadFilesLeaveTheInvestigationAlone) {
  const std::string text = saved(SavedInvestigation().state);
  // A chain of nodes far deeper than any matrix, made by nesting the right side's one node in
  // itself: this program writes no such file.
  std::string deep = text;
  {
    const std::string side = "<right_sub_matrix>\n<sub_tree>\n";
    const std::string one_tree = "<count>1</count>\n<item_version>0</item_version>\n";
    const std::string no_tree = "<count>0</count>\n<item_version>0</item_version>\n";
    const std::size_t start = deep.find(side + one_tree) + side.size() + one_tree.size();
    const std::size_t end = deep.find("\n</sub_tree>\n</right_sub_matrix>", start);
    const std::string node = deep.substr(start, end - start);
    const std::size_t hole = node.find(no_tree);
    ASSERT_NE(hole, std::string::npos) << node;
    std::string chain = node;
    for (int level = 0; level < 200; ++level)
      chain = node.substr(0, hole) + one_tree + chain + "\n" + node.substr(hole + no_tree.size());
    deep.replace(start, end - start, chain);
  }
  // The line of the first element holding text_A.
  const auto line_of = [&](const std::string& text_A) {
    return std::to_string(1 + std::count(text.begin(), text.begin() + text.find(text_A), '\n'));
  };
  struct Case {
    std::string file;
    std::string reason;
  };
  using namespace std::string_literals;
  const std::vector<Case> cases = {
      {"", "no archive element at line 1"},
      {"Lorvane session", "no archive element at line 1"},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration><font/></configuration>\n",
       "no archive element in <configuration> at line 2"},
      {replaced(text, "<session class_id=\"0\" tracking_level=\"0\" version=\"1\">",
                "<session class_id=\"0\" tracking_level=\"0\" version=\"2\">"),
       "class version LVSession::SessionState"},
      {replaced(text, "<item class_id=\"7\" tracking_level=\"0\" version=\"1\">",
                "<item class_id=\"7\" tracking_level=\"0\" version=\"2\">"),
       "class version LVCore::WordSumTerm"},
      {replaced(text, "version=\"18\"", "version=\"19\""), "unsupported version"},
      {replaced(text, "<px class_id=\"5\" tracking_level=\"1\" version=\"0\" object_id=\"_2\">",
                "<px class_id=\"-1\"><x>"),
       "null handle in <px> at line 23"},
      {replaced(text, "<px class_id_reference=\"2\" object_id_reference=\"_1\"></px>",
                "<px class_id_reference=\"2\" object_id_reference=\"_2\"></px>"),
       "reference to an object of another class in <px>"},
      {replaced(text, "<px class_id_reference=\"2\" object_id_reference=\"_1\"></px>",
                "<px class_id_reference=\"2\" object_id_reference=\"_1000\"></px>"),
       "reference to no object in <px>"},
      {replaced(text, "<count>3</count>\n<item_version>0</item_version>",
                "<count>100000000</count>\n<item_version>0</item_version>"),
       "count of 100000000 for 3 items"},
      {deep, "elements nested too deeply"},
      {text.substr(0, text.rfind("</session>")), "unexpected end of file"},
      {replaced(text, "<user>Ada</user>", "<user>" + std::string(257, 'a') + "</user>"),
       "a text of more than 256 characters in <user> at line 5"},
      {replaced(text, "<lemma_form>reactive</lemma_form>",
                "<lemma_form>" + std::string(257, 'a') + "</lemma_form>"),
       "a text of more than 256 characters in <lemma_form>"},
      // What no spelling or name may hold, written or referenced, is named with its line: a zero
      // byte would cut the spelling short, controls show as boxes, a direction control turns the
      // window title around, and U+FFFF would make the file unreadable once saved again.
      {replaced(text, "<lemma_form>act</lemma_form>", "<lemma_form>a\0ct</lemma_form>"s),
       "a control character (U+0000) at line " + line_of("<lemma_form>act</lemma_form>")},
      {replaced(text, "<lemma_form>act</lemma_form>", "<lemma_form>a&#1;ct</lemma_form>"),
       "a control character (U+0001) at line " + line_of("<lemma_form>act</lemma_form>")},
      {replaced(text, "<user>Ada</user>", "<user>Ada\x01</user>"),
       "a control character (U+0001) at line 5"},
      {replaced(text, "<lemma_form>ion</lemma_form>", "<lemma_form>i&#x7F;on</lemma_form>"),
       "a control character (U+007F) at line " + line_of("<lemma_form>ion</lemma_form>")},
      {replaced(text, "<lemma_form>ion</lemma_form>", "<lemma_form>i\xC2\x85on</lemma_form>"),
       "a control character (U+0085) at line " + line_of("<lemma_form>ion</lemma_form>")},
      {replaced(text, "<user>Ada</user>",
                "<user>\xE2\x80\xAE"
                "adA</user>"),
       "a text direction control (U+202E) at line 5"},
      {replaced(text, "<lemma_form>ion</lemma_form>", "<lemma_form>i&#x2066;on</lemma_form>"),
       "a text direction control (U+2066) at line " + line_of("<lemma_form>ion</lemma_form>")},
      {replaced(text, "<lemma_form>act</lemma_form>", "<lemma_form>act\xEF\xBF\xBF</lemma_form>"),
       "a noncharacter (U+FFFF) at line " + line_of("<lemma_form>act</lemma_form>")},
      {replaced(text, "<lemma_form>act</lemma_form>", "<lemma_form>act&#65534;</lemma_form>"),
       "a noncharacter (U+FFFE) at line " + line_of("<lemma_form>act</lemma_form>")},
  };
  for (const Case& case_ : cases) {
    SavedInvestigation investigation;
    const Snapshot before(investigation.state);
    std::istringstream in(case_.file);
    try {
      LVSession::load_session(in, investigation.state);
      ADD_FAILURE() << "read " << case_.reason;
    } catch (const LVException::RuntimeError& error) {
      const std::string message = error.message();
      EXPECT_TRUE(message.starts_with("Error reading session file due to " + case_.reason))
          << message;
      EXPECT_TRUE(message.ends_with(".\n\nCheck you've chosen a valid input file.")) << message;
    }
    EXPECT_EQ(Snapshot(investigation.state), before) << case_.reason;
  }
  EXPECT_THROW(loaded(replaced(text, "version=\"18\"", "version=\"19\"")),
               LVException::RuntimeError);
}

// A session file is UTF-8, or wholly Windows-1252 as the earlier Windows version wrote it. In a
// file that mixes UTF-8 with other bytes no reading keeps every text as it was written: the file
// is refused, naming the line and every byte up to the next character, and nothing changes.
TEST(SessionFile, ReadsUtf8OrWindows1252AndRefusesAMixOfThem) {
  const std::string text = saved(SavedInvestigation().state);
  // The file with the user's name and the working element's spelling written as given.
  const auto file = [&](const std::string& user_A, const std::string& act_A) {
    return replaced(replaced(text, "<user>Ada<", "<user>" + user_A + "<"), ">act<",
                    ">" + act_A + "<");
  };
  const std::string act_line =
      std::to_string(1 + std::count(text.begin(), text.begin() + text.find(">act<"), '\n'));
  const std::string signs = "\xC2\xA3\xC2\xB0\xC2\xBD";
  const struct {
    const char* name;
    std::string file;
    // The texts read, or why the file is refused.
    std::string user, act, reason;
  } cases[] = {
      {"UTF-8", file("Ada" + signs, "act" + signs), "Ada" + signs, "act" + signs, ""},
      {"Windows-1252", file("Ada\xA3", "act\xA3\xB0\xBD\x80"), "Ada\xC2\xA3",
       "act" + signs + "\xE2\x82\xAC", ""},
      {"mixed", file("Ada\xA3", "act" + signs), "", "", "(A3) at line 5"},
      {"overlong", file("Ada\xC0\xAF", "act" + signs), "", "", "(C0 AF) at line 5"},
      {"surrogate", file("Ada" + signs, "act\xED\xA0\x80"), "", "",
       "(ED A0 80) at line " + act_line},
      {"cut", file("Ada" + signs, "act\xE2\x82"), "", "", "(E2 82) at line " + act_line},
      {"beyond U+10FFFF", file("Ada\xF4\x90\x80\x80", "act" + signs), "", "",
       "(F4 90 80 80) at line 5"},
      // A byte that Windows-1252 leaves undefined makes no file of that code page either.
      {"beyond U+10FFFF alone", file("Ada\xF4\x90\x80\x80", "act"), "", "",
       "(F4 90 80 80) at line 5"},
      // A byte order mark says UTF-8.
      {"marked UTF-8, Windows-1252", "\xEF\xBB\xBF" + file("Ada", "act\xA3"), "", "",
       "(A3) at line " + act_line},
      {"a long run", file("Ada" + std::string(9, '\xFF'), "act" + signs), "", "",
       "(FF FF FF FF FF FF FF FF ...) at line 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavedInvestigation investigation;
    const Snapshot before(investigation.state);
    std::istringstream in(c.file);
    try {
      LVSession::load_session(in, investigation.state);
      EXPECT_EQ(c.reason, "");
      EXPECT_EQ(investigation.state.user(), c.user);
      EXPECT_EQ(investigation.state.pivot_element()->spelling(), c.act);
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), reading_message("bytes that are not UTF-8 " + c.reason));
      EXPECT_EQ(Snapshot(investigation.state), before);
    }
  }
}

// Pasted spellings could once hold tabs, line breaks and the line and paragraph separators, and
// files saved then open; so do texts with the signs of Latin-1 that are no controls.
TEST(SessionFile, TabsAndLineBreaksInTextsAreRead) {
  SavedInvestigation investigation;
  investigation.state.set_user("Ada\tLovelace\xC2\xA0\xC2\xA3\xC2\xBD\xC2\xB0\xC2\xBF");
  investigation.state.set_anchor_word(element("re\nact\xE2\x80\xA8ion\xE2\x80\xA9s:B"));
  const SessionState back = loaded(saved(investigation.state));
  EXPECT_EQ(back.user(), "Ada\tLovelace\xC2\xA0\xC2\xA3\xC2\xBD\xC2\xB0\xC2\xBF");
  EXPECT_EQ(back.anchor_word()->spelling(), "re\nact\xE2\x80\xA8ion\xE2\x80\xA9s");
}

// The bound counts characters, not bytes.
TEST(SessionFile, TextsAsLongAsASpellingMayBeRead) {
  std::string e_acute;
  for (int i = 0; i < 256; ++i)
    e_acute += "\xC3\xA9";
  SavedInvestigation investigation;
  investigation.state.set_user(e_acute);
  investigation.state.set_anchor_word(element(std::string(256, 'a') + ":B"));
  const SessionState back = loaded(saved(investigation.state));
  EXPECT_EQ(back.user(), e_acute);
  EXPECT_EQ(back.anchor_word()->spelling(), std::string(256, 'a'));

  investigation.state.set_user(e_acute + "a");
  EXPECT_THROW(saved(investigation.state), LVException::RuntimeError);
}

// Every word sum of a file keeps to the bound, the family's as the active one's.
TEST(SessionFile, WordSumsAsLongAsAWordMayBeRead) {
  SavedInvestigation investigation;
  std::list<WordSumTerm> terms(max_word_sum_terms, term(investigation.ion));
  *investigation.state.current_word_sum() = WordSum(terms, element("long:B"));
  investigation.state.word_family()->insert_sorted(WordSum(terms, element("longer:B")));
  const SessionState back = loaded(saved(investigation.state));
  EXPECT_EQ(back.current_word_sum()->expression().size(), max_word_sum_terms);
  EXPECT_EQ(family_texts(back), family_texts(investigation.state));

  terms.push_back(term(investigation.act));
  investigation.state.word_family()->insert_sorted(WordSum(terms, element("longest:B")));
  try {
    saved(investigation.state);
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_TRUE(error.message().starts_with("Error writing session file due to a word sum of " +
                                            std::to_string(max_word_sum_terms + 1) +
                                            " terms at line "))
        << error.message();
  }
}

// The matrix's bound is as deep as a file nests: a chain of boxes that deep, each a new element
// written out whole, saves and opens on either side; one box more would not open again.
TEST(SessionFile, WordMatricesAsDeepAsTheBoundSaveAndOpen) {
  for (unsigned side : {0u, 1u}) {
    SCOPED_TRACE(side);
    SavedInvestigation investigation;
    WordMatrix matrix(investigation.act);
    for (std::size_t box = 0; box < LVSession::max_word_matrix_depth; ++box)
      matrix.add_blank_cell_at_pivot(side);
    *investigation.state.word_matrix() = matrix;
    EXPECT_EQ(loaded(saved(investigation.state)).word_matrix()->to_text(), matrix.to_text());

    matrix.add_blank_cell_at_pivot(side);
    *investigation.state.word_matrix() = matrix;
    try {
      saved(investigation.state);
      ADD_FAILURE();
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), "Error writing session file due to elements nested too deeply "
                                 "to be opened again.");
    }
  }
}

// The bound on a spread-out matrix counts each of its boxes at the least a box takes: one cell,
// written before, as the saver writes it. The second of two boxes of the working element is such
// a box (the first names the classes of what it holds).
TEST(SessionFile, TheSmallestBoxOfTheSpreadMatrixBoundIsWhatTheSaverWrites) {
  SessionState state = LVSession::make_new_session_state();
  WordMatrix matrix(state.pivot_element());
  matrix.add_terms({}, {state.pivot_element()});
  matrix.add_terms({}, {state.pivot_element()});
  state.set_word_matrix(std::make_shared<WordMatrix>(matrix));
  EXPECT_NE(saved(state).find(LVSession::Detail::smallest_matrix_box), std::string::npos);
  EXPECT_EQ(LVSession::max_isolated_word_matrix_cells,
            LVSession::max_session_file_size / LVSession::Detail::smallest_matrix_box.size());
}

// A command weighs the session it would leave before it runs: the weight is what saving writes,
// no more is counted than asked for, and a session that saving refuses for its nesting is refused
// as saving refuses it.
TEST(SessionFile, ASessionIsWeighedAsItIsSaved) {
  SavedInvestigation investigation;
  const std::size_t size = saved(investigation.state).size();
  EXPECT_EQ(LVSession::session_file_size(investigation.state), size);
  EXPECT_EQ(LVSession::session_file_size(investigation.state, size), size);
  EXPECT_EQ(LVSession::session_file_size(investigation.state, size - 1), std::nullopt);

  WordMatrix matrix(investigation.act);
  for (std::size_t box = 0; box <= LVSession::max_word_matrix_depth; ++box)
    matrix.add_blank_cell_at_pivot(1);
  *investigation.state.word_matrix() = matrix;
  try {
    LVSession::session_file_size(investigation.state);
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Error writing session file due to elements nested too deeply "
                               "to be opened again.");
  }
}

TEST(SessionFile, ExactMessages) {
  const std::string text = saved(SavedInvestigation().state);
  try {
    loaded(replaced(text, "version=\"18\"", "version=\"19\""));
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), reading_message("unsupported version"));
  }
  try {
    loaded(replaced(text, "<removed>t</removed>", "<removed></removed>"));
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), reading_message("Unexpected error in setting state for joins."));
  }
}

// A folder of its own for each test, removed afterwards.
class SessionFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    folder_M = fs::temp_directory_path() /
               ("lv_session_file_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_M);
    fs::create_directories(folder_M);
  }
  void TearDown() override {
    fs::permissions(folder_M, fs::perms::owner_all);
    fs::remove_all(folder_M);
  }

  std::vector<std::string> folder_entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_M))
      names.push_back(entry.path().filename().string());
    return names;
  }

  void write(const fs::path& path_A, const std::string& text_A) {
    std::ofstream(path_A, std::ios::binary) << text_A;
  }

  // The message of a failed save; access_failure_M tells whether the file could not be made or
  // named at all, which the main window words differently.
  std::string write_failure(const fs::path& path_A) {
    access_failure_M = false;
    try {
      LVSession::save_session_file(path_A, SavedInvestigation().state);
    } catch (const kiv::file_access_error& error) {
      access_failure_M = true;
      return error.message();
    } catch (const LVException::RuntimeError& error) {
      return error.message();
    }
    return "";
  }

  bool access_failure_M = false;

  fs::path folder_M;
};

TEST_F(SessionFileOnDisk, SaveReplacesTheFileWhole) {
  const fs::path path = folder_M / "act--reactive.xlv";
  write(path, "an older investigation");
  const SavedInvestigation investigation;
  LVSession::save_session_file(path, investigation.state);
  EXPECT_EQ(file_text(path), saved(investigation.state));
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"act--reactive.xlv"});

  SessionState back;
  LVSession::load_session_file(path, back);
  EXPECT_EQ(Snapshot(back).family, Snapshot(investigation.state).family);
}

TEST_F(SessionFileOnDisk, FailedWriteKeepsTheOldFile) {
  const fs::path path = folder_M / "old.xlv";
  write(path, "the old file");
  // A file size limit below the archive's size fails the write half-way, as a full disk does.
  struct rlimit old_limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const std::string message = write_failure(path);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  // One sentence, naming the file and the system's reason.
  EXPECT_EQ(message, "Error writing session file \"" + path.string() + "\": file too large.");
  EXPECT_FALSE(access_failure_M);
  EXPECT_EQ(file_text(path), "the old file");
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"old.xlv"});
}

TEST_F(SessionFileOnDisk, UnwritableFolders) {
  const fs::path missing = folder_M / "missing" / "a.xlv";
  EXPECT_EQ(write_failure(missing),
            "Error writing session file \"" + missing.string() + "\": no such file or directory.");
  EXPECT_TRUE(access_failure_M);

  // A folder that every account may read and search, and none but the superuser write to.
  const fs::path path = folder_M / "old.xlv";
  write(path, "the old file");
  fs::permissions(folder_M, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
  const std::optional<std::string> failure = lvtest::as_ordinary_user([&] {
    const std::string message = write_failure(path);
    return (access_failure_M ? "cannot write: " : "failed: ") + message;
  });
  ASSERT_TRUE(failure) << "no account whose permissions bind could be taken";
  EXPECT_EQ(*failure, "cannot write: Error writing session file \"" + path.string() +
                          "\": permission denied.");
  EXPECT_EQ(file_text(path), "the old file");
}

TEST_F(SessionFileOnDisk, UnreadableFile) {
  const fs::path path = folder_M / "none.xlv";
  SessionState state;
  try {
    LVSession::load_session_file(path, state);
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), reading_message("couldn't open file \"" + path.string() +
                                               "\": no such file or directory"));
  }
}

// A file that opens but holds no session that this program can read is named in the shown form,
// with what is wrong with it in a learner's words: none of the reader's inner names (an archive
// element, a class), and its line only where the file is a damaged session.
TEST_F(SessionFileOnDisk, AFileWithNoSessionToReadIsNamedWithWhatIsWrongWithIt) {
  using namespace std::string_literals;
  const std::string text = saved(SavedInvestigation().state);
  const std::string cut = text.substr(0, text.rfind("</session>"));
  const std::string not_a_session = "is not a Lorvane session file";
  const std::string newer = "was written by a newer version of Lorvane";
  // A number with a mark in it that no one would see, or a line break, shows what it holds.
  const std::string role = "<role>2</role>";
  const std::string role_line =
      std::to_string(1 + std::count(text.begin(), text.begin() + text.find(role), '\n'));
  const auto bad_role = [&](const std::string& shown_A) {
    return "is damaged: bad number \"" + shown_A + "\" in <role> at line " + role_line;
  };
  const std::string count = "<count>3</count>";
  const std::string count_line =
      std::to_string(1 + std::count(text.begin(), text.begin() + text.find(count), '\n'));
  const struct {
    const char* what;
    std::string file;
    std::string says;
    bool check_choice;
  } cases[] = {
      {"a page", "<!DOCTYPE html>\n<html lang=\"en\"><body>Findings</body></html>\n", not_a_session,
       true},
      {"a picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, not_a_session, true},
      {"an empty file", "", not_a_session, true},
      {"an archive of something else", replaced(text, "<session ", "<settings "), not_a_session,
       true},
      {"a newer session",
       replaced(text, "<session class_id=\"0\" tracking_level=\"0\" version=\"1\">",
                "<session class_id=\"0\" tracking_level=\"0\" version=\"2\">"),
       newer, false},
      {"a newer archive", replaced(text, "version=\"18\"", "version=\"19\""), newer, false},
      {"a file cut short", cut,
       "is damaged: unexpected end of file at line " +
           std::to_string(1 + std::count(cut.begin(), cut.end(), '\n')),
       true},
      {"a letter missing", replaced(text, "<removed>t</removed>", "<removed></removed>"),
       "is damaged: unexpected error in setting state for joins", true},
      {"a number with a right-to-left mark", replaced(text, role, "<role>2\xE2\x80\x8F</role>"),
       bad_role("2\\xE2\\x80\\x8F"), true},
      {"a number with a space of no width and the other direction marks",
       replaced(text, role, "<role>2\xE2\x80\x8B\xD8\x9C\xE2\x80\x8E</role>"),
       bad_role("2\\xE2\\x80\\x8B\\xD8\\x9C\\xE2\\x80\\x8E"), true},
      {"a number broken by a line separator", replaced(text, role, "<role>2\xE2\x80\xA8</role>"),
       bad_role("2\\xE2\\x80\\xA8"), true},
      {"a count with a right-to-left mark", replaced(text, count, "<count>3\xE2\x80\x8F</count>"),
       "is damaged: bad number \"3\\xE2\\x80\\x8F\" in <count> at line " + count_line, true},
      {"a word sum longer than any word", replaced(text, count, "<count>20000</count>"),
       "is damaged: a word sum of 20000 terms at line " + count_line, true},
      // A session one byte longer than the bound, not some other kind of file.
      {"a session larger than a session file may be",
       replaced(text, "</session>",
                std::string(LVSession::max_session_file_size + 1 - text.size(), ' ') +
                    "</session>"),
       "is larger than Lorvane opens: a session file holds at most 16 MiB", true},
  };
  const fs::path path = folder_M / "odd\tname.xlv";
  for (const auto& c : cases) {
    write(path, c.file);
    SavedInvestigation investigation;
    const Snapshot before(investigation.state);
    try {
      LVSession::load_session_file(path, investigation.state);
      ADD_FAILURE() << c.what << ": read";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(),
                "Error reading session file.\n\n\"" + folder_M.string() + "/odd\\x09name.xlv\" " +
                    c.says +
                    (c.check_choice ? ".\n\nCheck you've chosen a valid input file." : "."))
          << c.what;
    }
    EXPECT_EQ(Snapshot(investigation.state), before) << c.what;
  }
}

// The times at which something written from start_A to now could have been written, as a learner
// reads them in the local time: "17 December 2026 at 08:36:11".
std::vector<std::string> times_since(std::time_t start_A) {
  std::vector<std::string> times;
  for (std::time_t second = start_A; second <= std::time(nullptr); ++second) {
    std::tm local{};
    ::localtime_r(&second, &local);
    char text[64];
    std::strftime(text, sizeof text, "%B %Y at %H:%M:%S", &local);
    times.push_back(std::to_string(local.tm_mday) + " " + text);
  }
  return times;
}

// Saves of the file path_A cut short by a kill, each while it wrote into the file, count_A times:
// each leaves a copy of the text the file held before beside it, and the file torn another way.
void cut_short_saves(const fs::path& path_A, int count_A) {
  for (int save = 0; save < count_A; ++save) {
    SavedInvestigation longer;
    longer.state.set_user(std::string(100 + 30 * static_cast<std::size_t>(save), 'A'));
    const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
      const kiv::scoped_kill_mid_write kill;
      LVSession::save_session_file(path_A, longer.state);
      return std::string("not killed");
    });
    ASSERT_TRUE(end && end->status == -1) << (end ? end->answer : "no child");
  }
}

// A file that saves of it left torn when they were cut short is damaged, and the message names the
// copies of the text it held before, the newest first with when each was written: all of a few,
// the newest of many and how many more, so that the box that shows it fits the screen. It no
// longer bids the learner choose another file, as it does where no copy stands. The oldest copy,
// of the whole file, opens as the file did.
TEST_F(SessionFileOnDisk, ADamagedFileNamesTheCopiesOfItsOldTextNewestFirst) {
  lvtest::Environment environment;
  environment.set("XDG_DATA_HOME", (folder_M / "data").c_str());
  const std::string text = saved(SavedInvestigation().state);
  const fs::path path = folder_M / "torn.xlv";
  const auto copy = [&](int number_A) {
    return folder_M / ("torn (old text " + std::to_string(number_A) + ").xlv");
  };
  const auto named = [&](int number_A) { return "\"" + copy(number_A).string() + "\", written "; };
  const struct {
    int saves;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"Check you've chosen a valid input file."}},
      {1, {"A save of it was cut short; the text it held before is kept in " + named(1)}},
      {3,
       {"Saves of it were cut short; the texts it held before are kept in these copies, the newest "
        "first:",
        named(3), named(2), named(1)}},
      {5,
       {"Saves of it were cut short; the texts it held before are kept in these copies, the newest "
        "first:",
        named(5), named(4), named(3), "and 2 more."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saves);
    for (const auto& entry : fs::directory_iterator(folder_M))
      fs::remove_all(entry.path());
    write(path, c.saves == 0 ? text.substr(0, text.size() / 2) : text);
    // A file with another name is written into itself, where a kill can tear it.
    fs::create_hard_link(path, folder_M / "link.xlv");
    const std::time_t start = std::time(nullptr);
    cut_short_saves(path, c.saves);
    const std::vector<std::string> times = times_since(start);
    SavedInvestigation investigation;
    try {
      LVSession::load_session_file(path, investigation.state);
      ADD_FAILURE() << "read";
    } catch (const LVSession::damaged_file_error& error) {
      const std::string message = error.message();
      ASSERT_TRUE(message.starts_with("Error reading session file.\n\n\"" + path.string() +
                                      "\" is damaged: "))
          << message;
      std::vector<std::string> lines;
      std::istringstream rest(
          message.substr(message.find(".\n\n", message.find(" is damaged: ")) + 3));
      for (std::string line; std::getline(rest, line);)
        lines.push_back(line);
      ASSERT_EQ(lines.size(), c.lines.size()) << message;
      for (std::size_t at = 0; at < lines.size(); ++at) {
        if (!c.lines[at].ends_with(", written ")) {
          EXPECT_EQ(lines[at], c.lines[at]);
          continue;
        }
        ASSERT_TRUE(lines[at].starts_with(c.lines[at])) << lines[at];
        std::string time = lines[at].substr(c.lines[at].size());
        if (at + 1 == lines.size())
          time.pop_back();
        EXPECT_NE(std::find(times.begin(), times.end(), time), times.end()) << lines[at];
      }
      std::vector<fs::path> copies;
      for (const kiv::kept_copy& kept : error.copies())
        copies.push_back(kept.path);
      std::vector<fs::path> newest_first;
      for (int number = c.saves; number > 0; --number)
        newest_first.push_back(copy(number));
      EXPECT_EQ(copies, newest_first);
    }
  }
  SavedInvestigation investigation;
  LVSession::load_session_file(copy(1), investigation.state);
}

// A file that cut-short saves left torn is damaged, and the message names the copies of the text
// it held before that those saves left, the newest first, which open as the session did; a name
// that only looks like a copy's is no save's, and is not named.
TEST_F(SessionFileOnDisk, ADamagedFileNamesTheCopiesOfItsOldText) {
  lvtest::Environment environment;
  environment.set("XDG_DATA_HOME", (folder_M / "data").c_str());
  const std::string text = saved(SavedInvestigation().state);
  const fs::path path = folder_M / "torn.xlv";
  write(path, text);
  // A second name has a save write into the file itself, beside a copy of its old text.
  fs::create_hard_link(path, folder_M / "torn too.xlv");
  for (int cut = 0; cut < 2; ++cut) {
    const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
      const kiv::scoped_kill_mid_write kill;
      // Killed once half the new text stands: the file's start is still a session's.
      kiv::replace_file(path, text.substr(0, text.size() / 2) + std::string(text.size(), 'x'));
      return std::string("not killed");
    });
    ASSERT_TRUE(end);
    ASSERT_EQ(end->signal, SIGKILL) << end->answer;
  }
  write(folder_M / "torn (old text 3).xlv", text);
  SavedInvestigation investigation;
  try {
    LVSession::load_session_file(path, investigation.state);
    ADD_FAILURE() << "read";
  } catch (const LVException::RuntimeError& error) {
    const std::string message = error.message();
    const std::size_t copies = message.find("\" is damaged: ");
    EXPECT_NE(copies, std::string::npos) << message;
    const std::size_t newest = message.find(
        ".\n\nSaves of it were cut short; the texts it held before are kept in these copies, the "
        "newest first:\n\"" +
            (folder_M / "torn (old text 2).xlv").string() + "\", written ",
        copies);
    EXPECT_NE(newest, std::string::npos) << message;
    EXPECT_NE(message.find("\n\"" + (folder_M / "torn (old text 1).xlv").string() + "\", written ",
                           newest),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("old text 3"), std::string::npos) << message;
    EXPECT_EQ(message.find("Check you've chosen"), std::string::npos) << message;
  }
  LVSession::load_session_file(folder_M / "torn (old text 1).xlv", investigation.state);
}

// A classmate's save into the learner's file, in a folder that takes no new file from the
// classmate, was cut short: the copy of the old text lies in the classmate's own folder, which the
// learner cannot open, and the message that the classmate reads says so and what to do. Where the
// file is the saver's own, the copy in their own folder is within the owner's reach: the message
// says nothing of another user.
TEST_F(SessionFileOnDisk, ACopyBeyondTheFileOwnersReachSaysWhatToDo) {
  ASSERT_EQ(::geteuid(), 0u) << "the test gives files to another account";
  const fs::path shared = folder_M / "shared";
  const fs::path own = folder_M / "own";
  fs::create_directories(shared);
  fs::create_directories(own);
  ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
  const struct {
    const char* name;
    uid_t owner;
    bool beyond_reach;
  } cases[] = {{"group.xlv", 0, true}, {"mine.xlv", 65534, false}};
  for (const auto& c : cases) {
    const fs::path path = shared / c.name;
    write(path, saved(SavedInvestigation().state));
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    lvtest::Environment environment;
    environment.set("XDG_DATA_HOME", own.c_str());
    SavedInvestigation longer;
    longer.state.set_user(std::string(100, 'A'));
    const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
          ::setresuid(65534, 65534, 65534) != 0)
        return std::string("not the classmate");
      const kiv::scoped_kill_mid_write kill;
      LVSession::save_session_file(path, longer.state);
      return std::string("not killed");
    });
    ASSERT_TRUE(end && end->status == -1) << (end ? end->answer : "no child");
    const std::optional<std::string> message = lvtest::as_ordinary_user([&] {
      SavedInvestigation investigation;
      try {
        LVSession::load_session_file(path, investigation.state);
      } catch (const LVSession::damaged_file_error& error) {
        return (error.copies().size() == 1 &&
                        error.copies()[0].path.string().starts_with(own.string())
                    ? std::string()
                    : std::string("not the one copy in the saver's folder: ")) +
               error.message();
      }
      return std::string("read");
    });
    ASSERT_TRUE(message) << c.name;
    if (c.beyond_reach) {
      EXPECT_TRUE(
          message->ends_with("\n\nThe newest copy is in a folder of your own, which root, whose "
                             "file it is, cannot open: to give the file its text back, open "
                             "the copy and save it as \"" +
                             path.string() + "\"."))
          << *message;
    } else {
      EXPECT_TRUE(message->starts_with("Error reading session file.")) << *message;
      EXPECT_NE(message->find("A save of it was cut short"), std::string::npos) << *message;
      EXPECT_EQ(message->find("whose file it is"), std::string::npos) << *message;
    }
  }
}

// Word sums of one of 100 prefixes, the working element and one of 100 suffixes, each with a
// result of its own, in the family's order.
WordFamily::WordSums family_sums(const Element& base_A, std::size_t count_A) {
  std::vector<Element> prefixes;
  std::vector<Element> suffixes;
  for (int i = 0; i < 100; ++i) {
    prefixes.push_back(element("pre" + std::to_string(i) + ":P"));
    suffixes.push_back(element("ion" + std::to_string(i) + ":S"));
  }
  WordFamily::WordSums sums;
  for (std::size_t i = 0; i < count_A; ++i)
    sums.emplace_back(std::list<WordSumTerm>{term(prefixes[i % 100]), term(base_A),
                                             term(suffixes[i / 100 % 100])},
                      element("w" + std::to_string(1000000 + i) + ":B"));
  return sums;
}

std::string save_failure(const fs::path& path_A, const SessionState& state_A) {
  try {
    LVSession::save_session_file(path_A, state_A);
  } catch (const LVException::RuntimeError& error) {
    return error.message();
  }
  return "";
}

// The size the text would take laid out as the archive library writes it, with a tab per level
// of nesting, as files were saved before.
std::size_t indented_size(const std::string& text_A) {
  std::size_t size = text_A.size();
  std::size_t depth = 0;
  std::istringstream lines(text_A);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("<?") || line.starts_with("<!") ||
        line.find("boost_serialization") != std::string::npos)
      continue;
    if (line.starts_with("</"))
      --depth;
    size += depth;
    if (line.find("</") == std::string::npos)
      ++depth;
  }
  return size;
}

// A session file holds up to the byte what it may: a session one byte longer is not saved, and
// the file saved before stays as it was.
// Word sums fill the session to within about a word sum of the largest file; the user's name,
// the specimen word, the working element and the target word, each written once and at most 256
// characters long, fill it to the byte.
TEST_F(SessionFileOnDisk, ASessionTooLargeToOpenIsNotSaved) {
  const std::size_t largest = LVSession::max_session_file_size;
  SessionState state = LVSession::make_new_session_state();
  const auto size_with = [&](std::size_t count_A) {
    *state.word_family() = WordFamily(family_sums(state.pivot_element(), count_A));
    return saved(state).size();
  };
  const std::size_t small = size_with(1000);
  const std::size_t per_sum = (size_with(2000) - small) / 1000 + 1;
  // Later sums are a few bytes longer, their object ids having more digits: estimate from near the
  // bound, stay below it, and measure.
  const std::size_t near = 1000 + (largest - small) / per_sum - 100;
  const std::size_t near_size = size_with(near);
  std::size_t rest = largest - size_with(near + (largest - near_size - 100) / per_sum);
  ASSERT_LE(rest, 4 * LVCore::max_spelling_length);
  const auto take = [&] {
    const std::size_t part = std::min(rest, LVCore::max_spelling_length);
    rest -= part;
    return Piece(std::string(part, 'u'), make_piece_character(base_kind));
  };
  state.set_user(take().lemma_form());
  state.anchor_word()->set_piece(take());
  state.pivot_element()->set_piece(take());
  state.current_word_sum()->result()->set_piece(take());

  const fs::path path = folder_M / "large.xlv";
  LVSession::save_session_file(path, state);
  const std::string text = file_text(path);
  EXPECT_EQ(text.size(), largest);
  SessionState back;
  LVSession::load_session_file(path, back);
  EXPECT_EQ(family_texts(back), family_texts(state));

  state.word_family()->insert_sorted(family_sums(state.pivot_element(), 1).front());
  EXPECT_EQ(save_failure(path, state), "Error writing session file due to a session larger than "
                                       "16 MiB, which could not be opened again.");
  EXPECT_EQ(file_text(path), text);
}

// The largest family that a session file holds, to within a few hundred sums, opens again.
// Indented, it would have taken more than a file may.
TEST_F(SessionFileOnDisk, TheLargestFamilyOpensAgain) {
  SessionState state = LVSession::make_new_session_state();
  const auto set_family = [&](std::size_t count_A) {
    *state.word_family() = WordFamily(family_sums(state.pivot_element(), count_A));
  };
  set_family(1000);
  const std::size_t small = saved(state).size();
  set_family(2000);
  const std::size_t per_sum = (saved(state).size() - small) / 1000 + 1;
  set_family(1000 + (LVSession::max_session_file_size - small) / per_sum - 100);

  const fs::path path = folder_M / "family.xlv";
  LVSession::save_session_file(path, state);
  const std::string text = file_text(path);
  EXPECT_LE(text.size(), LVSession::max_session_file_size);
  EXPECT_GT(text.size(), LVSession::max_session_file_size - 300 * per_sum);
  EXPECT_GT(indented_size(text), LVSession::max_session_file_size);
  SessionState back;
  LVSession::load_session_file(path, back);
  EXPECT_EQ(family_texts(back), family_texts(state));
}

// A signal that arrives once a save has begun, while the session's text is still being made, takes
// effect when the save is whole: the file holds the session, and the program ends afterwards. The
// signal comes a fiftieth of a second after the save begins, well within the making of a text of
// this size; the save must hold signals by then.
TEST_F(SessionFileOnDisk, ASignalWhileTheTextIsMadeWaitsForTheWholeSave) {
  SessionState state = LVSession::make_new_session_state();
  *state.word_family() = WordFamily(family_sums(state.pivot_element(), 2000));
  const fs::path path = folder_M / "signalled.xlv";
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    std::atomic<bool> saving = false;
    std::thread signaller([&] {
      while (!saving)
        std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      struct sigaction now {};
      ::sigaction(SIGTERM, nullptr, &now);
      if (now.sa_handler == SIG_DFL)
        ::_exit(3); // not held a fiftieth of a second into the save
      ::kill(::getpid(), SIGTERM);
    });
    signaller.detach();
    saving = true;
    LVSession::save_session_file(path, state);
    return std::string("saved, and not ended");
  });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, -1) << "signals were not held once the save began";
  EXPECT_EQ(end->signal, SIGTERM) << end->answer;
  EXPECT_EQ(file_text(path), saved(state));
}

// A matrix nested nearly as deep as a file may hold, with many cells on every level: indented, it
// would have taken more than a file may; saved, it opens again.
TEST_F(SessionFileOnDisk, ADeepMatrixOpensAgain) {
  SessionState state = LVSession::make_new_session_state();
  std::vector<Element> cells;
  for (int i = 0; i < 10; ++i)
    cells.push_back(element('c' + std::to_string(i) + ":P"));
  MatrixForest chain;
  for (int level = 0; level < 150; ++level) {
    MatrixCellList node;
    for (int i = 0; i < 200; ++i)
      node.push_back(cells[(level + i) % cells.size()]);
    MatrixForest above;
    above.push_back(node, chain);
    chain = above;
  }
  WordMatrix::Body body;
  body.pivot = state.pivot_element();
  body.left_sub_matrix = chain;
  *state.word_matrix() = WordMatrix(std::move(body));

  const fs::path path = folder_M / "matrix.xlv";
  LVSession::save_session_file(path, state);
  const std::string text = file_text(path);
  EXPECT_EQ(text.find('\t'), std::string::npos);
  EXPECT_GT(indented_size(text), LVSession::max_session_file_size);
  SessionState back;
  LVSession::load_session_file(path, back);
  EXPECT_EQ(back.word_matrix()->to_text(), state.word_matrix()->to_text());
  EXPECT_EQ(saved(back), text);
}

TEST(SessionFile, StreamFailures) {
  // A full device fails when the archive reaches it, at the latest when it is flushed.
  std::ofstream full("/dev/full", std::ios::binary);
  ASSERT_TRUE(full.is_open());
  try {
    LVSession::save_session(full, SavedInvestigation().state);
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Error writing session file due to output stream error.");
  }

  // A failure without words still says something.
  struct SilentFailure : std::streambuf {
    int overflow(int) override { throw std::runtime_error(""); }
  } buffer;
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  try {
    LVSession::save_session(out, SavedInvestigation().state);
    ADD_FAILURE();
  } catch (const LVException::RuntimeError& error) {
    EXPECT_EQ(error.message(), "Error writing session file due to unknown failure.");
  }
}

} // namespace

} // namespace lvtest_file::session_file_test
