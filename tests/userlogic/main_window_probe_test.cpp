#include "src/UserLogic/MainWindow.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"

#include "probe_test_support.h"
#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvtest_file::main_window_probe_test {

namespace {

namespace fs = std::filesystem;

// A main window whose data folder is a copy of the small lexical data of a fixture, whose files a
// test may take away; the Ideas Probe dialog has a recording view.
struct ProbeRig {
  struct Layout {
    explicit Layout(const fs::path& root_A) {
      fs::copy(lvtest::fixture_data("lexical", "complete"), root_A / "data");
    }
  };

  std::vector<std::string> path() const {
    std::vector<std::string> keys;
    for (const auto& page : probe.dialog->path_pages())
      keys.push_back(page->page_key());
    return keys;
  }

  lvtest::TemporaryFolder folder;
  Layout layout{folder.path()};
  LVProbeTest::DialogRig probe;
  std::shared_ptr<LVUserLogic::MainWindow> window =
      std::make_shared<LVUserLogic::MainWindow>(LVUserLogic::make_main_window_context(
          probe.dialog, std::make_shared<LVUserLogic::UserConfiguration>(),
          std::make_shared<const ProgramFolders>(lvtest::folders_with_data(folder / "data"))));
};

TEST(MainWindowProbe, InspectsTheActiveWordSumWithoutItsBlankCells) {
  ProbeRig rig;
  auto& active = *rig.window->session_state()->current_word_sum();
  const LVCore::WordSum react = LVCore::quick_word_sum("re:P + act:B -> react:B");
  auto terms = react.expression();
  terms.push_back(LVCore::WordSumTerm());
  active = LVCore::WordSum(terms, react.result());
  rig.window->inspect_active_word_sum();
  ASSERT_FALSE(rig.path().empty());
  EXPECT_EQ(rig.path().front(), "explore_" + react.text());
  EXPECT_EQ(active.expression().size(), 3u);
  EXPECT_EQ(rig.probe.take_log().back(), "show");

  // A word sum of blank cells only reaches the probe as one without terms.
  rig.window->session_state()->current_word_sum()->set_expression({{}, {}});
  rig.window->inspect_active_word_sum();
  EXPECT_EQ(rig.path().front(), "explore_" + LVCore::WordSum({}, react.result()).text());
  EXPECT_FALSE(rig.window->session_manager()->can_undo());
}

// The example words are read at the first opening and kept; an opening that cannot read them
// opens nothing, and the next one reads again.
TEST(MainWindowProbe, OpensOnTheSignpostPageReadingTheExampleWordsOnce) {
  ProbeRig rig;
  const fs::path examples = rig.folder / "data/example_pool_BR.txt";
  const fs::path aside = rig.folder / "examples.txt";
  fs::rename(examples, aside);
  try {
    rig.window->view_ideas_probe();
    ADD_FAILURE() << "opened without the example words";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Error opening Example Word Pool: "))
        << error.what();
  }
  EXPECT_TRUE(rig.probe.take_log().empty());

  fs::rename(aside, examples);
  rig.window->view_ideas_probe();
  EXPECT_EQ(rig.path(), std::vector<std::string>{"opening_page"});
  EXPECT_EQ(rig.probe.take_log().back(), "show");

  fs::remove(examples);
  rig.window->view_ideas_probe();
  EXPECT_EQ(rig.path(), std::vector<std::string>{"opening_page"});
  EXPECT_FALSE(rig.window->session_manager()->can_undo());
}

} // namespace

} // namespace lvtest_file::main_window_probe_test
