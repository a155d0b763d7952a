/*
 * Drives a ProbePageHistory through short scripted steps and checks the path it keeps, the current
 * place in that path, the choice a page gets back and the index of registered pages. In the table
 * test, run() turns a step into a call on the history, and render() afterwards writes the path,
 * the current place and Forward's option as one string to compare. Pages hands out the same object
 * for a key throughout a case, which lets a case put one object twice in the path. The later tests
 * look at the order of the index and at the refusal of a null page.
 */
#include "src/UserLogic/ProbeDialog.h"

#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::probe_history_test {

namespace {

using LVUserLogic::ProbePage;
using LVUserLogic::ProbePageHistory;
using LVUserLogicTest::error_of;

// Four choice pages a, b, c, d, each offering x, y and z; the history starts on a.
struct Pages {
  // Gives the same object for a key on repeated calls, so identity comparisons in the history hold
  // within a case. The key "null" stands for an empty pointer; a key outside a to d throws from
  // map::at.
  std::shared_ptr<ProbePage> operator[](const std::string& key_A) const {
    return key_A == "null" ? nullptr : pages.at(key_A);
  }
  std::map<std::string, std::shared_ptr<ProbePage>> pages = {
      {"a", LVProbeTest::choice_page("a")},
      {"b", LVProbeTest::choice_page("b")},
      {"c", LVProbeTest::choice_page("c")},
      {"d", LVProbeTest::choice_page("d")},
  };
};

// The path with the current page in brackets, then what Forward would run on the current page.
std::string render(const ProbePageHistory& history_A) {
  std::string text;
  const auto pages = history_A.path_pages();
  for (std::size_t place = 0; place < pages.size(); ++place) {
    const bool current = place == history_A.path_position();
    // With b current in the path a, b, c the loop builds "a [b] c ", and the bar and the option id
    // follow.
    text.append(current ? "[" : "").append(pages[place]->page_key()).append(current ? "] " : " ");
  }
  // The action is dereferenced unchecked, so the current page must offer at least one option.
  return text + "| " + history_A.current_page()->action()->option_id();
}

// Runs "to <key>" (registered first, as page actions do), "choose <id>", "back", "forward",
// "path <n>", "index <n>" and "clear"; answers whether the last step changed the current page.
bool run(ProbePageHistory& history_A, const Pages& pages_A, const std::string& step_A) {
  std::istringstream words(step_A);
  // The argument stays empty for "back", "forward" and "clear", which do not read it.
  std::string verb, argument;
  words >> verb >> argument;
  if (verb == "to") {
    // A null page is not registered, so the null reaches go_to and it is go_to's own check that
    // the case sees.
    if (pages_A[argument])
      history_A.register_page(pages_A[argument]);
    return history_A.go_to(pages_A[argument]);
  }
  if (verb == "choose") {
    // Choosing acts on the page and not on the history, so the step answers false.
    history_A.current_page()->choose_option(argument, true);
    return false;
  }
  if (verb == "back")
    return history_A.go_back();
  if (verb == "forward")
    return history_A.go_forward();
  if (verb == "path")
    return history_A.go_to_path(static_cast<std::uint32_t>(std::stoul(argument)));
  if (verb == "index")
    return history_A.go_to_index(static_cast<std::uint32_t>(std::stoul(argument)));
  // No verb is compared here: a step that matches none of the above also clears.
  history_A.clear();
  return false;
}

// Each move leaves the path in order and gives every page back the choice it had when it was
// left, also when the page left and the page reached are one object.
TEST(ProbePageHistory, MovesKeepThePathAndTheChoiceEachPageHadWhenLeft) {
  // Two rules show best in a trace. From a [b] c d, "to c" names the next page of the path, so the
  // place moves on and d stays; from a [b] c, "to d" names another page, so c is cut and d added.
  // In "choose y, to b, to a, choose z, path 0" both ends are the same object a: place 0 gets y
  // back although z was chosen later, and changed is false because the page object is the same.
  struct Case {
    std::vector<std::string> steps;
    std::string path;
    bool changed;
    // A case that leaves this out expects that no step throws.
    std::string error = "nothing thrown";
  } cases[] = {
      {{"back"}, "[a] | x", false},
      {{"forward"}, "[a] | x", false},
      {{"to b", "choose y", "to c", "back"}, "a [b] c | y", true},
      {{"to b", "choose y", "to c", "back", "choose z", "forward", "back"}, "a [b] c | z", true},
      {{"to b", "to c", "to d", "back", "back", "to c"}, "a b [c] d | x", true},
      {{"to b", "to c", "back", "to d"}, "a b [d] | x", true},
      {{"to b", "to b"}, "a b [b] | x", false},
      {{"to b", "index 1"}, "a b [b] | x", false},
      {{"to b", "to c", "to d", "path 0"}, "[a] b c d | x", true},
      {{"to b", "choose y", "to c", "to d", "path 0", "path 1"}, "a [b] c d | y", true},
      {{"choose y", "to b", "to c", "to d", "path 3", "path 0"}, "[a] b c d | y", true},
      {{"to b", "path 1"}, "a [b] | x", false},
      // One page object twice in the path.
      {{"choose y", "to b", "to a", "choose z", "path 0"}, "[a] b a | y", false},
      {{"choose y", "to b", "to a", "choose z", "path 0", "path 2"}, "a b [a] | z", false},
      {{"choose y", "to a", "choose z", "back", "forward"}, "a [a] | z", false},
      {{"choose y", "to a", "choose z", "back"}, "[a] a | y", false},
      {{"to b", "to c", "back", "clear"}, "[b] | x", false},
      {{"to b", "index 2"},
       "a [b] | x",
       true,
       "src/UserLogic/ProbeDialog: Container index out of range."},
      {{"to b", "path 2"},
       "a [b] | x",
       true,
       "src/UserLogic/ProbeDialog: Container index out of range."},
      {{"to b", "to null"}, "a [b] | x", true, "src/UserLogic/ProbeDialog: page_A is null!"},
  };
  for (const Case& c : cases) {
    // Choices live in the page objects, so each case needs new pages or it would start with the
    // choices of the case before.
    const Pages pages;
    ProbePageHistory history(pages["a"]);
    bool changed = false;
    std::string where;
    const std::string error = error_of([&] {
      // The step joins the failure text before it runs, so after an exception the text ends with
      // the step that threw.
      for (const std::string& step : c.steps) {
        where += step + "; ";
        // A step that throws skips this assignment. The error cases therefore expect true, left by
        // the "to b" before the failing step.
        changed = run(history, pages, step);
      }
    });
    EXPECT_EQ(render(history), c.path) << where;
    EXPECT_EQ(changed, c.changed) << where;
    EXPECT_EQ(error, c.error) << where;
  }
}

TEST(ProbePageHistory, IndexListsOnePagePerKeyInByteOrder) {
  const auto a = LVProbeTest::choice_page("check_base_act:B");
  // The starting page is indexed by the constructor; it is not registered separately, yet its key
  // is expected in the list below.
  ProbePageHistory history(a);
  for (const std::string key : {"analyse_act", "Zed", "explore_\xc3\xa9t\xc3\xa9", "explore_z"})
    history.register_page(LVProbeTest::info_page(key));
  const auto replacement = LVProbeTest::info_page("Zed");
  // A second page under the key "Zed" replaces the first, so six pages leave five entries.
  history.register_page(replacement);

  std::vector<std::string> keys;
  for (const auto& page : history.index_pages())
    keys.push_back(page->page_key());
  // Plain byte comparison puts "Z" (0x5A) before the lower case letters, and the byte 0xC3 after
  // "z" (0x7A). The starting page thus comes third, at position 2.
  EXPECT_EQ(keys, (std::vector<std::string>{"Zed", "analyse_act", "check_base_act:B", "explore_z",
                                            "explore_\xc3\xa9t\xc3\xa9"}));
  EXPECT_EQ(history.index_position(), 2u);
  EXPECT_EQ(history.find_page("Zed"), replacement);
  EXPECT_FALSE(history.find_page("zed"));

  // go_to adds to the path but not to the index. A current page without an entry gives the
  // position one past the end, here 5 for the entries 0 to 4.
  history.go_to(LVProbeTest::info_page("unregistered"));
  EXPECT_EQ(history.index_position(), 5u);
}

TEST(ProbePageHistory, AHistoryNeedsAPage) {
  EXPECT_EQ(error_of([] { ProbePageHistory history(nullptr); }),
            "src/UserLogic/ProbeDialog: page_A is null!");
  const auto a = LVProbeTest::choice_page("a");
  ProbePageHistory history(a);
  // A second page in the path gives reset something to lose: the size of 2 below shows that the
  // null is refused before the path is touched.
  history.go_to(LVProbeTest::choice_page("b"));
  EXPECT_EQ(error_of([&] { history.reset(nullptr); }),
            "src/UserLogic/ProbeDialog: page_A is null!");
  EXPECT_EQ(history.path_pages().size(), 2u);
}

} // namespace

} // namespace lvtest_file::probe_history_test
