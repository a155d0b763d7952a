/*
 * Checks the Findings log from its show flags to the exported file. The flags are converted to and
 * from a property tree that names only hidden sections, and they decide which of the seven
 * sections render() puts in the document. The document is searched for one mark per section, which
 * gives a digit string that can be compared with the flags. Further tests cover the file name
 * proposed from the two spellings, and an export that replaces a file or reports why it couldn't.
 */
#include "src/UserLogic/FindingsLog.h"

#include "src/Core/LexicalPiece.h"
#include "src/Exception/BaseException.h"
#include "src/Session/SessionState.h"

#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::findings_log_test {

namespace {

namespace fs = std::filesystem;
using LVUserLogic::FindingsLog;
using LVUserLogic::FindingsLogShowFlags;
using LVUserLogicTest::error_of;
using tree = FindingsLogShowFlags::tree;

// What marks each section in the document, by section index.
const std::vector<std::string> section_marks = {
    "<h1>Lorvane Findings</h1>", "<h2>Word Matrix</h2>", "Specimen word: ",  "Working base: ",
    "<h2>Word Family</h2>",      "<h2>Word Family Sums", "<h2>Your Elements"};

// One digit per section: 1 where the document holds the section.
std::string sections_in(const std::string& html_A) {
  // A mark counts wherever it stands in the document, so this shows which sections are present,
  // not their order.
  std::string found;
  for (const std::string& mark : section_marks)
    found += html_A.find(mark) == std::string::npos ? '0' : '1';
  return found;
}

std::string digits(const FindingsLogShowFlags& flags_A) {
  std::string text;
  for (bool on : flags_A.bits())
    text += on ? '1' : '0';
  return text;
}

// Each path is split at its dots: "show.title" puts a title node below a show node.
tree options(const std::vector<std::pair<std::string, std::string>>& values_A) {
  tree result;
  for (const auto& [path, value] : values_A)
    result.put(path, value);
  return result;
}

std::shared_ptr<LVSession::SessionState> investigation(const std::string& pivot_A,
                                                       const std::string& specimen_A) {
  // The two elements are then assigned through the pointers that the state hands out, so the
  // state's own elements change. Either spelling may be empty.
  auto state = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  *state->pivot_element() =
      LVCore::LexicalPiece(LVCore::Piece(pivot_A, LVCore::PieceCharacter(LVCore::base_kind)));
  *state->anchor_word() =
      LVCore::LexicalPiece(LVCore::Piece(specimen_A, LVCore::PieceCharacter(LVCore::base_kind)));
  return state;
}

TEST(FindingsLogShowFlags, OnlyAnExplicitFalseHidesASection) {
  // Only entries below "show" count, so "hide.title" has no effect. "0" hides a section just as
  // "false" does, while "perhaps", "FALSE" and an empty value leave it shown.
  const std::vector<std::pair<tree, std::string>> cases = {
      {tree(), "1111111"},
      {options({{"hide.title", "false"}}), "1111111"},
      {options({{"show.word_matrix", "false"}, {"show.title", "perhaps"}}), "1011111"},
      {options({{"show.specimen", "0"}, {"show.elements", "1"}, {"show.title", "true"}}),
       "1101111"},
      {options({{"show.title", "false"},
                {"show.word_matrix", "false"},
                {"show.specimen", "false"},
                {"show.pivot_element", "false"},
                {"show.word_table", "false"},
                {"show.word_family_sums", "false"},
                {"show.elements", "false"}}),
       "0000000"},
      {options({{"show.elements", "FALSE"}, {"show.word_table", ""}}), "1111111"},
  };
  for (const auto& [stored, expected] : cases) {
    FindingsLogShowFlags flags;
    // Hidden beforehand to prove that read_tree starts afresh: the first case reads an empty tree
    // and must still end at 1111111.
    flags.set(1, false);
    flags.read_tree(stored);
    EXPECT_EQ(digits(flags), expected);
  }
}

TEST(FindingsLogShowFlags, WrittenChoicesReadBackForEveryCombination) {
  FindingsLogShowFlags flags;
  // With every section shown the tree is empty, so a default choice adds nothing to what is
  // stored.
  EXPECT_TRUE(flags.write_tree().empty());
  flags.set(1, false);
  flags.set(6, false);
  EXPECT_EQ(flags.write_tree(),
            options({{"show.word_matrix", "false"}, {"show.elements", "false"}}));

  // Seven flags give 2 to the power of 7, or 128, combinations, with bit n standing for section n.
  // Combination 5 is binary 0000101: it shows sections 0 and 2 and hides the other five.
  for (unsigned combination = 0; combination < 128; ++combination) {
    FindingsLogShowFlags written;
    for (std::size_t index = 0; index < 7; ++index)
      written.set(index, (combination >> index) & 1);
    FindingsLogShowFlags read;
    // Read into new flags, so that a match can come only from what the tree carries.
    read.read_tree(written.write_tree());
    EXPECT_EQ(read, written) << combination;
  }
  // Sections 1 and 6 are still hidden from above, so reset has something to undo.
  flags.reset();
  EXPECT_EQ(digits(flags), "1111111");
}

TEST(FindingsLog, TheDocumentHoldsTheShownSections) {
  auto log = LVUserLogic::make_findings_log(investigation("act", "react"));
  EXPECT_EQ(sections_in(log->render()), "1111111");
  log->set_show_flag(0, false);
  log->set_show_flag(4, false);
  // Sections 0 and 4 are hidden, which gives zeros at the first and fifth digits.
  EXPECT_EQ(sections_in(log->render()), "0111011");
  for (std::size_t index = 0; index < 7; ++index)
    log->set_show_flag(index, false);
  EXPECT_EQ(sections_in(log->render()), "0000000");
  // All seven sections are hidden at this point, yet a tree that names only the specimen gives
  // 1101111: applying flags replaces the choice and doesn't merge with it.
  log->apply_show_flags(options({{"show.specimen", "false"}}));
  EXPECT_EQ(sections_in(log->render()), "1101111");

  // Neither earlier spelling contains "actor", so finding it shows that render() works from the
  // new findings.
  log->update(investigation("actor", "react"));
  EXPECT_NE(log->render().find("actor"), std::string::npos);

  const std::string refused = "src/UserLogic/FindingsLog: Container index out of range.";
  // Valid indices run from 0 to 6, so 7 is the first one refused; -1 gets the same message.
  EXPECT_EQ(error_of([&] { log->set_show_flag(7, false); }), refused);
  EXPECT_EQ(error_of([&] { log->show_flags().test(-1); }), refused);
  EXPECT_EQ(error_of([&] { log->update(nullptr); }),
            "src/UserLogic/FindingsLog: findings_A is null!");
  // The refused null update has left the previous findings in place.
  EXPECT_NE(log->render().find("actor"), std::string::npos);
  EXPECT_EQ(error_of([] { FindingsLog empty(nullptr); }),
            "src/UserLogic/FindingsLog: findings_A is null!");
}

TEST(FindingsLog, ProposedNamesComeFromTheSpellingsAsPlainNames) {
  struct Case {
    std::string pivot, specimen, name;
  };
  // The name is the pivot, "--" and the specimen; an empty side drops out together with the
  // dashes. Slashes and backslashes go but dots stay, so "../../etc" becomes "....etc". Emptiness
  // is judged after this cleaning: "/" with "\\" leaves nothing and falls back to "findings.html".
  const std::vector<Case> cases = {
      {"act", "react", "act--react.html"},
      {"act", "", "act.html"},
      {"", "react", "react.html"},
      {"", "", "findings.html"},
      {"../../etc", "a/b\\c", "....etc--abc.html"},
      {"a\nb\tc\x7f", "", "abc.html"},
      {"/", "\\", "findings.html"},
      {"caf\xc3\xa9", "x\xc2\x85y", "caf\xc3\xa9--xy.html"},
      // What no spelling may hold goes, whatever else the text rule accepts stays.
      {"\xe2\x80\xaelmth.exe", "1\xc2\xbd\xc2\xa0\xc2\xb0",
       "lmth.exe--1\xc2\xbd\xc2\xa0\xc2\xb0.html"},
      {"a\xe2\x81\xa6"
       "b\xef\xbf\xbf"
       "c",
       "x\xffy", "abc--xy.html"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        LVUserLogic::make_findings_log(investigation(c.pivot, c.specimen))->default_file_name(),
        c.name);
  // The extension and the fallback name are passed in here, so files other than the findings can
  // be named by the same rule.
  EXPECT_EQ(
      LVUserLogic::make_investigation_file_name(*investigation("", ""), ".xlv", "investigation"),
      "investigation.xlv");
}

TEST(FindingsLog, ExportReplacesTheFileWholeOrReportsTheFailure) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "act--react.html";
  // The temporary stream closes at the end of this statement, so the old file is complete before
  // save() runs. Its length matters: if only the start were overwritten, leftover x characters
  // would make the comparison fail.
  std::ofstream(path) << std::string(100000, 'x');
  auto log = LVUserLogic::make_findings_log(investigation("act", "react"));
  log->save(path.string());
  EXPECT_EQ(lvtest::file_text(path), log->render());

  // The folder "missing" is not created, so the file can't be opened for writing.
  const fs::path unwritable = folder / "missing" / "findings.html";
  try {
    log->save(unwritable.string());
    ADD_FAILURE() << "export reported success";
  } catch (const LVException::RuntimeError& error) {
    // The whole message is compared: it has to name the path and give the system's reason, so that
    // the user can tell what went wrong.
    EXPECT_EQ(error.message(), "Error writing Findings log file: couldn't write file \"" +
                                   unwritable.string() + "\": no such file or directory.");
  }
}

} // namespace

} // namespace lvtest_file::findings_log_test
