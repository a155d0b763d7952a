#include "src/UserLogic/ElementProbes.h"

#include "src/Core/LexicalPiece.h"
#include "src/UserLogic/ProbeDialog.h"

#include "british_probe.h"
#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::element_probes_test {

namespace {

using LVProbeTest::british_context;
using LVProbeTest::DialogRig;
using LVUserLogicTest::error_of;

std::vector<std::string> path_keys(const LVUserLogic::ProbeDialog& dialog_A) {
  std::vector<std::string> keys;
  for (const auto& page : dialog_A.path_pages())
    keys.push_back(page->page_key());
  return keys;
}

// Where Inspect on a cell opens the probe, by the element's kind: the page shown last, with the
// Explore page behind it for a base.
TEST(ProbeCheckElement, OpensTheInspectPageOfTheElementsKindOnAFreshHistory) {
  struct Case {
    std::string element;
    std::vector<std::string> path;
  } cases[] = {
      {"act:U", {"check_element_act:U"}},
      {"re:P", {"check_affix_re:P"}},
      {"ing:S", {"check_affix_ing:S"}},
      {"o:C", {"check_connector_o:C"}},
      {"act:B", {"explore_act:B", "check_base_act:B"}},
      // A final silent e has no page of its own: a new opening page, never the pages of an
      // earlier probe.
      {"e:T", {"opening_page"}},
  };
  for (const Case& c : cases) {
    DialogRig rig;
    LVUserLogic::probe_explore_word_sum(rig.dialog, british_context(),
                                        LVCore::quick_word_sum("re:P + act:B -> react:B"));
    rig.take_log();
    LVUserLogic::probe_check_element(rig.dialog, british_context(),
                                     LVCore::quick_lexical_piece_as_written(c.element));
    EXPECT_EQ(path_keys(*rig.dialog), c.path) << c.element;
    EXPECT_EQ(rig.dialog->index_pages().size(), c.path.size()) << c.element;
    EXPECT_EQ(rig.dialog->can_go_back(), c.path.size() > 1) << c.element;
    EXPECT_EQ(rig.dialog->can_clear_history(), c.path.size() > 1) << c.element;
    const LVProbeTest::Log log = rig.take_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "show") << c.element;
  }
}

TEST(ProbeCheckElement, BackFromTheInspectBasePageReachesItsExplorePage) {
  DialogRig rig;
  LVUserLogic::probe_check_element(rig.dialog, british_context(),
                                   LVCore::quick_lexical_piece_as_written("act:B"));
  const auto inspect = rig.dialog->current_page();
  rig.dialog->go_back();
  EXPECT_EQ(rig.dialog->current_page()->page_key(), "explore_act:B");
  rig.dialog->go_forward(); // the Explore page's first option: found, not made again
  EXPECT_EQ(rig.dialog->current_page(), inspect);
}

TEST(ProbeExplore, OpensTheWholeWordAndTheWordSumInspectionsBehindTheirExplorePages) {
  DialogRig rig;
  const auto word = LVCore::quick_lexical_piece_as_written("reacting:B");
  LVUserLogic::probe_explore_element(rig.dialog, british_context(), word);
  EXPECT_EQ(path_keys(*rig.dialog),
            (std::vector<std::string>{"explore_reacting:B", "check_word_reacting:B"}));
  word->set_piece(LVCore::quick_piece("acting:B")); // the page works on its own copy
  EXPECT_EQ(rig.dialog->current_page()->title(), "Inspect Word <b>&lt;reacting&gt;</b>");

  LVUserLogic::probe_explore_word_sum(rig.dialog, british_context(),
                                      LVCore::quick_word_sum("re:P + act:B -> react:B"));
  EXPECT_EQ(path_keys(*rig.dialog),
            (std::vector<std::string>{"explore_re:P1 + act:B1$ -> react:B1$",
                                      "check_re:P1 + act:B1$ -> react:B1$"}));
  EXPECT_EQ(rig.take_log().back(), "show");
}

// Empty arguments and a first page that cannot be made change nothing; a page behind the first
// that cannot be made leaves a new opening page, not a half-opened probe.
TEST(ElementProbes, FailuresLeaveTheDialogOnAWholePage) {
  DialogRig rig;
  LVUserLogic::probe_check_element(rig.dialog, british_context(),
                                   LVCore::quick_lexical_piece_as_written("re:P"));
  const auto before = rig.dialog->current_page();
  rig.take_log();
  const auto act = LVCore::quick_lexical_piece_as_written("act:B");
  const std::string unit = "src/UserLogic/ElementProbes: ";
  EXPECT_EQ(error_of([&] { LVUserLogic::probe_check_element(nullptr, british_context(), act); }),
            unit + "probe_dialog_A is null!");
  EXPECT_EQ(error_of([&] { LVUserLogic::probe_check_element(rig.dialog, nullptr, act); }),
            unit + "probe_context_A is null!");
  EXPECT_EQ(
      error_of([&] { LVUserLogic::probe_explore_element(rig.dialog, british_context(), nullptr); }),
      unit + "element_A is null!");
  EXPECT_EQ(error_of([&] {
              LVUserLogic::probe_explore_word_sum(rig.dialog, nullptr, LVCore::WordSum());
            }),
            unit + "probe_context_A is null!");
  const auto no_analyser = LVUserLogic::make_probe_context(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(error_of([&] {
              LVUserLogic::probe_check_element(rig.dialog, no_analyser,
                                               LVCore::quick_lexical_piece_as_written("re:P"));
            }),
            "src/UserLogic/ProbeContext: result is null!");
  EXPECT_EQ(rig.dialog->current_page(), before);
  EXPECT_TRUE(rig.take_log().empty());

  // The Explore page of a base needs no analyser; its Inspect Base page does.
  EXPECT_EQ(error_of([&] { LVUserLogic::probe_check_element(rig.dialog, no_analyser, act); }),
            "src/UserLogic/ProbeContext: result is null!");
  EXPECT_EQ(path_keys(*rig.dialog), std::vector<std::string>{"opening_page"});
  EXPECT_EQ(rig.dialog->index_pages().size(), 1u);
}

} // namespace

} // namespace lvtest_file::element_probes_test
