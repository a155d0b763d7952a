// Undo and redo give back exactly what was there: walks through the history of an investigation
// (fuzz/undo_walk.h says what each step checks), one seeded and random, and the walks that once
// broke something, kept as rows.
#include "fuzz/undo_walk.h"

#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <random>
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

// The walk through every request with the same seed each run: a few hundred steps, each checked.
TEST(UndoWalk, ASeededRandomWalkKeepsTheHistoryExact) {
  const lvtest::TemporaryFolder folder;
  lvfuzz::UndoWalk walk(lvtest::fixture_folders("lexical", "complete"), folder.path());
  std::mt19937 random(20240601);
  const auto choose = [&random](std::size_t count_A) {
    return std::uniform_int_distribution<std::size_t>(0, count_A - 1)(random);
  };
  std::string done;
  for (int step = 0; step < 300; ++step) {
    const std::string next = walk.draw(choose);
    done += next + "; ";
    const std::string fault = walk.run(next);
    ASSERT_EQ(fault, "") << done;
  }
  EXPECT_EQ(walk.unwind(), "") << done;
}

} // namespace
