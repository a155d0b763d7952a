// Undo and redo give back exactly what was there: walks through the history of an investigation
// (fuzz/undo_walk.h says what each step checks), one seeded and random, and the walks that once
// broke something, kept as rows.
#include "fuzz/undo_walk.h"

#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace lvtest_file::undo_walk_test {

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

// What a header of the program declares, read from its text without its comments: each name that
// declaration_A matches (its name first, its parameters second), and each of its bool parameters
// as a flag named both ways, name:flag and name:!flag, as UndoWalk::reached names them. A header
// that cannot be read, or that declares nothing, fails the test.
struct Declared {
  std::set<std::string> names;
  std::set<std::string> flags;
};

Declared declared(const char* header_A, const std::regex& declaration_A) {
  Declared found;
  std::ifstream in(std::filesystem::path(LV_SOURCE_DIR) / header_A);
  if (!in) {
    ADD_FAILURE() << header_A << " cannot be read";
    return found;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  text = std::regex_replace(text, std::regex("//[^\n]*"), "");
  static const std::regex flag(R"(\bbool\s+(\w+)_A\b)");
  for (std::sregex_iterator match(text.begin(), text.end(), declaration_A), end; match != end;
       ++match) {
    const std::string name = (*match)[1];
    const std::string parameters = (*match)[2];
    found.names.insert(name);
    for (std::sregex_iterator value(parameters.begin(), parameters.end(), flag); value != end;
         ++value)
      found.flags.insert({name + ":" + (*value)[1].str(), name + ":!" + (*value)[1].str()});
  }
  if (found.names.empty())
    ADD_FAILURE() << header_A << " declares nothing that the walk must reach";
  return found;
}

std::set<std::string> names_of(std::span<const std::string_view> list_A) {
  return {list_A.begin(), list_A.end()};
}

// The requests of the main window's listener as its one list declares them: each name with its
// parameters as written, each bool parameter a flag as declared() reads it.
Declared declared_requests() {
  using LVUserLogic::Detail::MainWindowListener;
  static_assert(MainWindowListener::request_names.size() ==
                MainWindowListener::request_parameters.size());
  Declared found;
  static const std::regex flag(R"(\bbool\s+(\w+)_A\b)");
  for (std::size_t at = 0; at < MainWindowListener::request_names.size(); ++at) {
    const std::string name(MainWindowListener::request_names[at]);
    const std::string parameters(MainWindowListener::request_parameters[at]);
    found.names.insert(name);
    for (std::sregex_iterator value(parameters.begin(), parameters.end(), flag), end; value != end;
         ++value)
      found.flags.insert({name + ":" + (*value)[1].str(), name + ":!" + (*value)[1].str()});
  }
  return found;
}

// The program lists what the walk must reach: the requests of the main window's listener, which
// are declared from their list, and the command makers of a cell's element and of the word
// matrix, listed beside what declares them. Each list of makers holds what its header declares,
// whatever the form of the declaration (a maker is known by its name), and the walk draws every
// name of every list, each flag of a request or maker both ways. The names that the walk asks for
// are checked against the lists while it compiles.
TEST(UndoWalk, DrawsEveryRequestOfTheMainWindowAndEveryCommandOfACellOrTheMatrix) {
  const std::regex maker(R"(\b(make_\w+)\s*\(([^)]*)\))");
  // The headers' makers of other things than commands.
  const std::set<std::string> not_commands = {"make_block_matrix", "make_block"};
  const auto makers = [&](const char* header_A) {
    Declared found = declared(header_A, maker);
    std::erase_if(found.names,
                  [&](const std::string& name_A) { return not_commands.count(name_A) == 1; });
    return found;
  };
  const std::vector<std::pair<Declared, std::set<std::string>>> sources = {
      {declared_requests(), names_of(LVUserLogic::Detail::MainWindowListener::request_names)},
      {makers("src/UserLogic/BlockEdit.h"), names_of(LVUserLogic::block_edit_command_makers)},
      {makers("src/UserLogic/BlockMatrix.h"), names_of(LVUserLogic::BlockMatrix::command_makers)},
  };
  for (const auto& [header, list] : sources)
    EXPECT_EQ(header.names, list);
  const std::set<std::string> reached = lvfuzz::UndoWalk::reached();
  for (const std::span<const std::string_view> list : lvfuzz::UndoWalk::lists()) {
    EXPECT_FALSE(list.empty());
    for (const std::string_view name : list)
      EXPECT_EQ(reached.count(std::string(name)), 1u) << name << " is not drawn by the walk";
  }
  for (const auto& [header, list] : sources)
    for (const std::string& flag : header.flags)
      EXPECT_EQ(reached.count(flag), 1u) << flag << " is not drawn by the walk";
}

// A whole number from the environment variable name_A, else fallback_A; a text that is not one
// fails the test.
std::uint64_t from_environment(const char* name_A, std::uint64_t fallback_A) {
  const char* text = std::getenv(name_A);
  if (!text || !*text)
    return fallback_A;
  std::uint64_t value = 0;
  const char* end = text + std::strlen(text);
  if (const auto [rest, fault] = std::from_chars(text, end, value);
      fault != std::errc() || rest != end) {
    ADD_FAILURE() << name_A << "=\"" << text << "\" is not a whole number";
    return fallback_A;
  }
  return value;
}

// The walk that every run of the tests takes: its seed and length. Only this walk is known to ask
// for everything that the steps claim to reach; a walk from another seed, or shorter, may miss
// some, and that is no fault of the history, which only a divergence is.
constexpr std::uint64_t kept_seed = 20240601;
constexpr std::uint64_t kept_steps = 1000;

// What a seeded walk found: the steps up to the first that broke something, with what broke, or
// ""; and whether it checked that it had asked for everything, each flag both ways.
struct SeededWalk {
  std::string fault;
  bool reach_checked = false;
};

// Walks steps_A steps drawn from seed_A, each checked, then undoes and redoes everything. Only
// the kept walk checks its reach.
SeededWalk seeded_walk(std::uint64_t seed_A, std::uint64_t steps_A) {
  const lvtest::TemporaryFolder folder;
  lvfuzz::UndoWalk walk(lvtest::fixture_folders("lexical", "complete"), folder.path());
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed_A));
  const auto choose = [&random](std::size_t count_A) {
    return std::uniform_int_distribution<std::size_t>(0, count_A - 1)(random);
  };
  std::string done;
  for (std::uint64_t step = 0; step < steps_A; ++step) {
    const std::string next = walk.draw(choose);
    done += next + "; ";
    if (const std::string fault = walk.run(next); !fault.empty())
      return {done + "-> " + fault};
  }
  if (const std::string fault = walk.unwind(); !fault.empty())
    return {done + "unwound -> " + fault};
  SeededWalk result;
  if (seed_A == kept_seed && steps_A == kept_steps) {
    result.reach_checked = true;
    for (const std::string& name : lvfuzz::UndoWalk::reached())
      if (walk.asked().count(name) == 0)
        result.fault += name + " is never asked for\n";
  }
  return result;
}

// The walk through every request with the same seed each run: a thousand steps, each checked.
// LV_UNDO_WALK_SEED and LV_UNDO_WALK_STEPS give another seed and length, to explore further.
TEST(UndoWalk, ASeededRandomWalkKeepsTheHistoryExact) {
  const std::uint64_t seed = from_environment("LV_UNDO_WALK_SEED", kept_seed);
  const std::uint64_t steps = from_environment("LV_UNDO_WALK_STEPS", kept_steps);
  ASSERT_FALSE(HasFailure());
  ASSERT_LE(seed, std::mt19937::max()) << "LV_UNDO_WALK_SEED is beyond the generator's seeds";
  const SeededWalk walked = seeded_walk(seed, steps);
  EXPECT_EQ(walked.fault, "") << "a walk of " << steps << " steps from seed " << seed
                              << " (LV_UNDO_WALK_STEPS, LV_UNDO_WALK_SEED)";
  // The walk of every run, with neither variable set, is the one that must reach everything.
  if (std::getenv("LV_UNDO_WALK_SEED") == nullptr && std::getenv("LV_UNDO_WALK_STEPS") == nullptr) {
    EXPECT_TRUE(walked.reach_checked) << "the walk of every run did not check what it asked for";
  }
}

// Walks from another seed, or shorter, miss some of what the steps reach, as exploring walks do:
// they pass wherever the history held, and their reach is not held against them.
TEST(UndoWalk, AnotherSeedOrLengthFailsOnlyOnADivergence) {
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> walks = {
      {198, 200},
      {kept_seed, 100},
  };
  for (const auto& [seed, steps] : walks) {
    const SeededWalk walked = seeded_walk(seed, steps);
    EXPECT_EQ(walked.fault, "") << "a walk of " << steps << " steps from seed " << seed;
    EXPECT_FALSE(walked.reach_checked) << "a walk of " << steps << " steps from seed " << seed;
  }
}

} // namespace

} // namespace lvtest_file::undo_walk_test
