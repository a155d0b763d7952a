#include "src/UserLogic/MainWindow.h"

#include "kiv/dynamic_context.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/LVDynamic.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/WordFamilyList.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::main_window_test {

namespace {

ProgramFolders complete_folders() {
  return lvtest::fixture_folders("lexical", "complete");
}

using LVUserLogic::MainWindow;
using LVUserLogicTest::error_of;
using LVUserLogicTest::Journal;
using LVUserLogicTest::JournalControl;
using LVUserLogicTest::MainWindowRig;

TEST(MainWindow, IsMadeWithoutFileViewOrHistory) {
  auto probe_dialog = std::make_shared<LVUserLogic::ProbeDialog>();
  auto user_configuration = std::make_shared<LVUserLogic::UserConfiguration>();
  const auto folders = std::make_shared<const ProgramFolders>(complete_folders());
  const auto context =
      LVUserLogic::make_main_window_context(probe_dialog, user_configuration, folders);
  EXPECT_EQ(context->size(), 3u);
  EXPECT_EQ(context->get<LVUserLogic::LVDynamic::user_configuration_tag>(), user_configuration);

  MainWindow window(context);
  EXPECT_EQ(window.probe_dialog(), probe_dialog);
  EXPECT_EQ(window.program_folders(), folders);
  EXPECT_EQ(window.data_file().pathname, "");
  EXPECT_FALSE(window.data_file().modified);
  EXPECT_EQ(error_of([&] { window.control(); }), "src/UserLogic/ControlOf: result is null!");
  EXPECT_FALSE(window.session_manager()->can_undo());
  EXPECT_FALSE(window.session_manager()->can_redo());
  EXPECT_TRUE(*window.block_matrix()->automatic_update_flag());
  EXPECT_EQ(window.session_state()->user(), "");
  EXPECT_TRUE(LVSession::is_default_word_sum(*window.session_state()));
}

TEST(MainWindow, NeedsAContextWithItsFoldersAndAProbeDialog) {
  EXPECT_EQ(error_of([] { MainWindow window(nullptr); }),
            "src/UserLogic/MainWindow: context_A is null!");
  EXPECT_THROW(MainWindow window(std::make_shared<kiv::dynamic_context>()), std::domain_error);
  EXPECT_EQ(error_of([] {
              MainWindow window(LVUserLogic::make_main_window_context(nullptr, nullptr, nullptr));
            }),
            "src/UserLogic/MainWindow: program_folders_M is null!");
  EXPECT_EQ(error_of([] {
              MainWindow window(LVUserLogic::make_main_window_context(
                  nullptr, nullptr, std::make_shared<const ProgramFolders>(complete_folders())));
            }),
            "src/UserLogic/MainWindow: probe_dialog_M is null!");
}

TEST(MainWindow, FailsAsAWholeWithoutItsLexicalData) {
  const auto context = LVUserLogic::make_main_window_context(
      std::make_shared<LVUserLogic::ProbeDialog>(), nullptr,
      std::make_shared<const ProgramFolders>(lvtest::fixture_folders("lexical", "missing")));
  try {
    MainWindow window(context);
    FAIL() << "made without data";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).ends_with("Re-installing Lorvane should help."))
        << error.what();
  }
}

// The models are made on the session's own objects and every cell on the window's one signal set,
// so what a model's command changes is the investigation itself, and every cell's request reaches
// the handlers connected to that set.
TEST(MainWindow, ModelsShareTheInvestigationAndOneSignalSet) {
  MainWindowRig rig;
  auto& window = *rig.window;
  const LVCore::WordSum posted = LVCore::quick_word_sum("re:P + act:B -> react:B");
  rig.session().execute(window.word_family_list()->make_add_sum_command(posted));
  EXPECT_EQ(rig.state().word_family()->size(), 1u);
  const std::string empty_matrix = rig.state().word_matrix()->to_text();
  rig.session().execute(
      window.block_matrix()->make_automatic_update_command(rig.state().word_family()));
  EXPECT_NE(rig.state().word_matrix()->to_text(), empty_matrix);

  window.update_views();
  const auto& signals = window.block_signals();
  EXPECT_EQ(window.specimen_block()->signals(), signals);
  for (const auto& cell : window.block_sum()->blocks())
    EXPECT_EQ(cell->signals(), signals);
  EXPECT_EQ(window.block_sum()->target_block()->signals(), signals);
  EXPECT_EQ(window.block_matrix()->blocks().pivot->signals(), signals);
  ASSERT_FALSE(window.block_gallery()->blocks().empty());
  EXPECT_EQ(window.block_gallery()->blocks().front()->signals(), signals);
  EXPECT_EQ(window.reference_tree()->selection_block()->signals(), signals);
}

TEST(MainWindow, RefreshesEveryViewInItsOrderAndTheWindowLast) {
  MainWindowRig rig;
  auto& window = *rig.window;
  auto journal = std::make_shared<Journal>();
  const std::vector<std::shared_ptr<JournalControl>> views = {
      JournalControl::attach(*window.specimen_block(), journal, "specimen"),
      JournalControl::attach(*window.block_sum(), journal, "word sum"),
      JournalControl::attach(*window.word_family_list(), journal, "word family"),
      JournalControl::attach(*window.block_matrix(), journal, "word matrix"),
      JournalControl::attach(*window.findings_log(), journal, "findings log"),
      JournalControl::attach(*window.block_gallery(), journal, "gallery")};
  rig.renderer->journal = journal;

  window.update_views();
  EXPECT_EQ(*journal, (Journal{"specimen", "word sum", "word family", "word matrix", "findings log",
                               "gallery", "window"}));

  // Without a view of its own the window still brings every model up to date.
  journal->clear();
  rig.renderer.reset();
  window.update_views();
  EXPECT_EQ(*journal, (Journal{"specimen", "word sum", "word family", "word matrix", "findings log",
                               "gallery"}));
  // A refresh shows the investigation; it changes nothing in it.
  EXPECT_FALSE(window.data_file().modified);
}

// A view that fails in its update: the refresh stops there, and neither the later views nor the
// mark change.
class FailingControl final : public LVUserLogic::BasicControl {
public:
  void update() override { throw std::runtime_error("view failed"); }
};

TEST(MainWindow, AFailingViewEndsTheRefreshThere) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.update_views();
  auto journal = std::make_shared<Journal>();
  const auto word_sum = JournalControl::attach(*window.block_sum(), journal, "word sum");
  const auto family = std::make_shared<FailingControl>();
  window.word_family_list()->attach_control(family);
  const auto matrix = JournalControl::attach(*window.block_matrix(), journal, "word matrix");
  rig.renderer->journal = journal;

  EXPECT_THROW(window.update_views(), std::runtime_error);
  EXPECT_EQ(*journal, (Journal{"word sum"}));
  EXPECT_FALSE(window.data_file().modified);
}

TEST(MainWindow, TheSpecimenCellShowsTheSpecimenWordWithoutEnding) {
  MainWindowRig rig;
  auto& window = *rig.window;
  for (const std::string spelling : {"", "signature"}) {
    window.set_specimen_word(spelling);
    window.update_views();
    const LVCore::WordSumTerm& shown = window.specimen_block()->current_state().term();
    EXPECT_EQ(shown.element(), rig.state().anchor_word()) << spelling;
    EXPECT_EQ(shown.lemma_form(), spelling);
    EXPECT_TRUE(shown.ending().empty());
  }
}

// The Findings log and the gallery are given the state object itself, so they see a load or a
// new session through it without being made again.
TEST(MainWindow, TheFindingsLogAndGalleryFollowTheStateObject) {
  MainWindowRig rig;
  auto& window = *rig.window;
  rig.set_pivot("sign:B");
  window.update_views();
  EXPECT_EQ(window.block_gallery()->pivot_element()->spelling(), "sign");
  EXPECT_NE(window.findings_log()->render().find("sign"), std::string::npos);

  window.new_session();
  window.update_views();
  EXPECT_EQ(window.block_gallery()->pivot_element(), rig.state().pivot_element());
  EXPECT_EQ(window.findings_log()->render().find("sign"), std::string::npos);
}

// The modified mark after each step of a script. It is a place in the history: the session is
// unmodified where the history stands where its file was last loaded or written (without a file,
// where it was last started anew, as at the start), modified anywhere else, and for good once a
// change has dropped that place with the undone steps. So Close, New or Open ask to save exactly
// when the mark is set; a refresh changes nothing.
TEST(MainWindow, KeepsTheModifiedMarkStepByStep) {
  using Script = std::vector<std::pair<std::string, bool>>;
  const std::vector<Script> scripts = {
      {{"refresh", false}, {"refresh", false}},
      {{"command", true}, {"refresh", true}, {"save as", false}, {"command", true}},
      {{"command", true}, {"save as", false}, {"undo", true}, {"redo", false}},
      {{"save as", false}, {"command", true}, {"save copy", true}, {"save", false}},
      {{"command", true},
       {"load", false},
       {"refresh", false},
       {"refresh", false},
       {"command", true},
       {"undo", false},
       {"undo", true},
       {"redo", false}},
      {{"command", true},
       {"new", false},
       {"refresh", false},
       {"undo", true},
       {"redo", false},
       {"command", true}},
      {{"sign on", true}, {"refresh", true}, {"undo", false}},
      // The work that an undone sign-off brings back has its file again, which holds it.
      {{"load", false}, {"sign off", true}, {"refresh", true}, {"undo", false}},
      // Undone to where it was saved, the session is what its file holds.
      {{"save as", false}, {"command", true}, {"command", true}, {"undo", true}, {"undo", false}},
      {{"command", true}, {"save copy", true}, {"undo", false}},
      // A copy holds what was on screen when it was written, over the session's own file or over
      // one that a redo gives back.
      {{"save as", false}, {"command", true}, {"copy over own", false}, {"undo", true}},
      {{"save as", false}, {"command", true}, {"copy over own, spelt otherwise", false}},
      {{"load", false},
       {"save as", false},
       {"command", true},
       {"copy over loaded", true},
       {"undo", false},
       {"undo", false},
       {"redo", true},
       {"redo", false}},
      // A load done again after this program wrote the loaded file is not what the file holds;
      // undone, the session is new again.
      {{"load", false},
       {"command", true},
       {"save", false},
       {"undo", true},
       {"undo", false},
       {"redo", true},
       {"redo", false}},
      // A change made where the saved place had been undone drops that place for good.
      {{"command", true},
       {"save as", false},
       {"undo", true},
       {"command", true},
       {"undo", true},
       {"redo", true},
       {"save", false}},
  };
  lvtest::TemporaryFolder folder;
  const std::string saved = (folder / "saved.xlv").string();
  {
    MainWindowRig first;
    first.window->save_session_as(saved, false);
  }
  for (const Script& script : scripts) {
    LVUserLogicTest::ListenerRig rig;
    auto& window = *rig.window;
    const std::map<std::string, std::function<void()>> steps = {
        {"refresh", [&] { window.update_views(); }},
        {"command", [&] { window.set_specimen_word("sign"); }},
        {"undo", [&] { window.undo(); }},
        {"redo", [&] { window.redo(); }},
        {"save", [&] { window.save_session(); }},
        {"save as", [&] { window.save_session_as((folder / "as.xlv").string(), true); }},
        {"save copy", [&] { window.save_session_as((folder / "copy.xlv").string(), false); }},
        {"copy over own", [&] { window.save_session_as((folder / "as.xlv").string(), false); }},
        {"copy over own, spelt otherwise",
         [&] { window.save_session_as((folder / "." / "as.xlv").string(), false); }},
        {"copy over loaded", [&] { window.save_session_as(saved, false); }},
        {"load", [&] { window.load_session(saved); }},
        {"new", [&] { window.new_session(); }},
        {"sign on", [&] { window.set_user("Jo"); }},
        {"sign off", [&] { window.set_user(""); }},
    };
    std::string done;
    for (const auto& [step, modified] : script) {
      done += step + "; ";
      steps.at(step)();
      EXPECT_EQ(window.data_file().modified, modified) << done;
      EXPECT_EQ(rig.control().has_unsaved_changes(), modified) << done;
    }
  }
}

} // namespace

} // namespace lvtest_file::main_window_test
