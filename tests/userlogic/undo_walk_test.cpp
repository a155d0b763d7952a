// Undo and redo give back exactly what was there: walks through the history of an investigation
// (fuzz/undo_walk.h says what each step checks), one seeded and random, and the walks that once
// broke something, kept as rows.
#include "fuzz/undo_walk.h"

#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

// Runs the steps, then undoes and redoes everything; answers the steps up to the first that broke
// something, with what broke, or "".
std::string walk(const Steps& steps_A) {
  const lvtest::TemporaryFolder folder;
  lvfuzz::UndoWalk walk(lvtest::fixture_folders("lexical", "complete"), folder.path());
  std::string done;
  for (const std::string& step : steps_A) {
    done += step + "; ";
    if (const std::string fault = walk.run(step); !fault.empty())
      return done + "-> " + fault;
  }
  if (const std::string fault = walk.unwind(); !fault.empty())
    return done + "unwound -> " + fault;
  return "";
}

// Each command that replaces or rebuilds the investigation (or a part of it), with an edit before
// and after it, undone and redone across it, then saved.
TEST(UndoWalk, CommandsThatReplaceTheInvestigationRedoTheirOwnObjects) {
  const std::vector<Steps> cases = {
      // The working base edited after a new session: redone, it is the new session's own.
      {"edit s1 act:B share", "new", "edit s1 run:B share", "undo 3", "redo 3", "save as a.xlv"},
      {"edit s1 act:B own", "new", "edit s1 run:B own", "undo 2", "redo 2", "save as a.xlv"},
      {"sign on Jo", "edit s1 act:B share", "sign off", "edit s1 run:B share", "undo 3", "redo 3",
       "save as a.xlv"},
      {"edit s1 act:B share", "save as a.xlv", "new", "edit s1 run:B share", "load a.xlv",
       "edit s1 ion:S share", "undo 4", "redo 4", "save as b.xlv"},
      {"edit s1 act:B share", "edit s0 re:P own", "post add", "family move 0",
       "edit s1 run:B share", "undo 2", "redo 2", "save as a.xlv"},
      {"edit s1 act:B share", "edit s0 re:P own", "clear sum", "edit s0 un:P share", "undo 2",
       "redo 2", "save as a.xlv"},
      {"edit s1 act:B share", "edit s0 re:P own", "post add", "matrix clear", "edit m0 run:B share",
       "undo 2", "redo 2", "save as a.xlv"},
      {"automatic off", "edit s1 act:B share", "edit s0 re:P own", "matrix add", "matrix isolate",
       "edit m1 un:P own", "matrix simplify", "matrix update", "edit m0 run:B share", "undo 5",
       "redo 5", "save as a.xlv"},
      {"edit s1 act:B share", "edit s2 ion:S own", "post add", "edit s1 re:P own", "post add",
       "edit m0 run:B share", "undo 3", "redo 3", "save as a.xlv"},
      {"edit s1 act:B share", "specimen react", "new", "specimen running", "undo 2", "redo 2",
       "save as a.xlv"},
  };
  for (const Steps& steps : cases)
    EXPECT_EQ(walk(steps), "");
}

// A new session, a sign-off or a load, undone, gives back the file of the investigation it
// replaced, clean where that file was saved, and done again, the file it left: the title names it
// and Save writes to it without a question.
TEST(UndoWalk, CommandsThatReplaceTheInvestigationTakeTheirFileAlong) {
  const std::vector<Steps> cases = {
      {"edit s1 act:B share", "save as a.xlv", "new", "undo 1", "save", "redo 1", "undo 1"},
      {"edit s1 act:B share", "load a.xlv", "new", "undo 1"},
      {"sign on Jo", "edit s1 act:B share", "save as a.xlv", "sign off", "undo 1", "save", "redo 1",
       "undo 1"},
      {"edit s1 act:B share", "save as a.xlv", "new", "edit s1 run:B share", "save as b.xlv",
       "load a.xlv", "undo 1", "save", "undo 3", "redo 4", "new", "undo 1"},
  };
  for (const Steps& steps : cases)
    EXPECT_EQ(walk(steps), "");
}

// Cells and boxes added above a cell of the matrix the user changes by hand, and the Ideas Probe
// opened on the word sum, between edits, undone and redone across.
TEST(UndoWalk, AddingAboveAndInspectingKeepTheHistoryExact) {
  const std::vector<Steps> cases = {
      {"automatic off", "edit s1 act:B share", "edit s0 re:P own", "matrix add", "above m1 cell",
       "above m1 box", "edit m2 un:P own", "undo 3", "redo 3", "save as a.xlv"},
      {"edit s1 act:B share", "inspect sum", "edit s0 re:P own", "undo 2", "redo 2",
       "save as a.xlv"},
  };
  for (const Steps& steps : cases)
    EXPECT_EQ(walk(steps), "");
}

// The program's own list of what changes an investigation, read from where the program declares
// it: the requests of the main window's listener, and the command makers of a cell's element and
// of the word matrix. A flag is named with each value, as UndoWalk::reached names them.
std::set<std::string> declared(const char* header_A, const std::regex& declaration_A,
                               const char* from_A = nullptr, const char* to_A = nullptr) {
  std::ifstream in(std::filesystem::path(LV_SOURCE_DIR) / header_A);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (from_A) {
    const std::size_t from = text.find(from_A);
    const std::size_t to = text.find(to_A, from);
    if (from == std::string::npos || to == std::string::npos)
      return {};
    text = text.substr(from, to - from);
  }
  static const std::regex flag(R"(bool\s+(\w+)_A)");
  std::set<std::string> names;
  for (std::sregex_iterator match(text.begin(), text.end(), declaration_A), end; match != end;
       ++match) {
    const std::string name = (*match)[1];
    const std::string parameters = (*match)[2];
    names.insert(name);
    for (std::sregex_iterator value(parameters.begin(), parameters.end(), flag); value != end;
         ++value)
      names.insert({name + ":" + (*value)[1].str(), name + ":!" + (*value)[1].str()});
  }
  return names;
}

// The requests of the main window's listener, each flag named both ways.
std::set<std::string> listener_requests() {
  const std::regex request(R"(void\s+(\w+)\(([^)]*)\))");
  return declared("src/UserLogic/MainWindowListener.h", request,
                  "// The menu, tool and pane requests.", "edit_gate()");
}

// A request or a command that the walk does not know fails here, so that the walk checks undo
// and redo of every one.
TEST(UndoWalk, DrawsEveryRequestOfTheMainWindowAndEveryCommandOfACellOrTheMatrix) {
  const std::regex command_maker(R"(std::unique_ptr<LVSession::Command>\s+(\w+)\(([^)]*)\))");
  const std::set<std::string> requests = listener_requests();
  ASSERT_GT(requests.size(), 10u);
  std::set<std::string> program = requests;
  for (const char* header : {"src/UserLogic/BlockEdit.h", "src/UserLogic/BlockMatrix.h"})
    program.merge(declared(header, command_maker));
  const std::set<std::string> reached = lvfuzz::UndoWalk::reached();
  for (const std::string& name : program)
    EXPECT_EQ(reached.count(name), 1u) << name << " is not drawn by the walk";
}

// The walk through every request with the same seed each run: a thousand steps, each checked.
TEST(UndoWalk, ASeededRandomWalkKeepsTheHistoryExact) {
  const lvtest::TemporaryFolder folder;
  lvfuzz::UndoWalk walk(lvtest::fixture_folders("lexical", "complete"), folder.path());
  std::mt19937 random(20240601);
  const auto choose = [&random](std::size_t count_A) {
    return std::uniform_int_distribution<std::size_t>(0, count_A - 1)(random);
  };
  std::string done;
  for (int step = 0; step < 1000; ++step) {
    const std::string next = walk.draw(choose);
    done += next + "; ";
    const std::string fault = walk.run(next);
    ASSERT_EQ(fault, "") << done;
  }
  EXPECT_EQ(walk.unwind(), "") << done;
  // And it asked for what its steps claim to reach: every request of the listener, and each flag
  // of what it asked for both ways.
  const std::set<std::string>& asked = walk.asked();
  for (const std::string& name : listener_requests())
    EXPECT_EQ(asked.count(name), 1u) << name << " is never asked for";
  for (const std::string& name : lvfuzz::UndoWalk::reached())
    if (const std::size_t flag = name.find(':');
        flag != std::string::npos && asked.count(name.substr(0, flag)) == 1) {
      EXPECT_EQ(asked.count(name), 1u) << name << " is never asked for";
    }
}

} // namespace
