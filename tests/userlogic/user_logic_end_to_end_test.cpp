// The whole user logic without a toolkit: started from a command line in a program folder of its
// own with the data that ships with the program, driven only through the views' requests and
// signals as the toolkit would drive it, and read back through what every view was given to show.

#include "kiv/program_directory.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"
#include "src/General/ProgramFolders.h"
#include "src/General/SettingsLocations.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/CommandHandler.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/EditBlockOverlayControl.h"
#include "src/UserLogic/MainGuideAuthor.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/ProbeAction.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserLogicContext.h"

#include "main_window_support.h"
#include "probe_test_support.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvtest_file::user_logic_end_to_end_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

bool holds(const Lines& lines_A, const std::string& line_A) {
  return std::find(lines_A.begin(), lines_A.end(), line_A) != lines_A.end();
}
bool contains(const std::string& text_A, const std::string& part_A) {
  return text_A.find(part_A) != std::string::npos;
}

// The program's folders in a temporary folder: bin/ (found through LORVANE_DIR, as start-up finds
// it) beside a link to the shipped data/, and the user's settings under config/ (through
// XDG_CONFIG_HOME), so that nothing of the developer's own is read or written.
struct Installation {
  Installation() {
    fs::create_directories(folder / "bin");
    fs::create_directory_symlink(fs::path(LV_SOURCE_DIR) / "data", folder / "data");
    environment.set("LORVANE_DIR", (folder / "bin").c_str());
    environment.set("XDG_CONFIG_HOME", (folder / "config").c_str());
  }

  lvtest::TemporaryFolder folder;
  lvtest::Environment environment;
};

// One run of the program: its folders found from the program folder, the context made first;
// the toolkit's side built around it, the reference tree loaded and every handler wired; then
// initialise and start.
struct EndToEndRun {
  explicit EndToEndRun(const Lines& arguments_A)
      : program_folder(
            kiv::find_program_directory("lorvane", fs::current_path().string(), "LORVANE_DIR")),
        context(LVUserLogic::create_user_logic_context(program_folders(program_folder))),
        toolkit(*context), probe_control(std::make_shared<LVProbeTest::RecordingDialogControl>(
                               context->probe_dialog(), probe_factory, probe_log)) {
    context->probe_dialog()->attach_control(probe_control);
    LVUserLogic::wire_user_logic(*context, toolkit);
    toolkit.window_control->load_reference_tree();
    context->initialise(arguments_A, user_settings_folder());
    context->start();
    window().start();
  }

  LVUserLogic::MainWindow& window() const { return *toolkit.window; }
  LVUserLogic::MainWindowControl& control() const { return *toolkit.window_control; }
  // The toolkit delivers the refresh requests once the current event is handled.
  void settle() { toolkit.handle_refresh_requests(); }
  void drop(const std::shared_ptr<LVUserLogic::Block>& cell_A, const std::string& quick_A) {
    window().block_signals()->drop_term(cell_A, LVCore::WordSumTerm(LVCore::quick_piece(quick_A)));
    settle();
  }
  std::shared_ptr<LVUserLogic::Block> sum_cell(std::size_t index_A) const {
    return *std::next(window().block_sum()->blocks().begin(), index_A);
  }
  std::string specimen_shown() const {
    return LVUserLogicTest::shown_cell(window().specimen_block());
  }

  std::string program_folder;
  std::shared_ptr<LVUserLogic::UserLogicContext> context;
  LVUserLogicTest::HeadlessToolkit toolkit;
  std::shared_ptr<LVProbeTest::Log> probe_log = std::make_shared<LVProbeTest::Log>();
  std::shared_ptr<LVProbeTest::RecordingPageControlFactory> probe_factory =
      std::make_shared<LVProbeTest::RecordingPageControlFactory>(probe_log);
  std::shared_ptr<LVProbeTest::RecordingDialogControl> probe_control;
};

// The id of the last option that the probe's current page offers.
std::string last_option(const LVUserLogic::ProbeDialog& dialog_A) {
  const auto page =
      std::dynamic_pointer_cast<LVUserLogic::ProbeChoicePage>(dialog_A.current_page());
  if (!page || page->options()->empty())
    return "";
  return page->options()->back()->option_id();
}

TEST(UserLogicEndToEnd, AnInvestigationFromStartToSavedAndBack) {
  Installation installation;
  const std::string session_file = (installation.folder / "act--reaction.xlv").string();
  std::string matrix_shown, gallery_shown;
  {
    EndToEndRun run({});
    auto& window = run.window();
    auto& toolkit = run.toolkit;
    window.update_views();
    EXPECT_EQ(toolkit.window_control->title, "Lorvane");
    EXPECT_GT(toolkit.tree_view->items, 100u);
    EXPECT_TRUE(window.main_layout()->is_current_layout(LVUserLogic::LVLayout::initial_layout));

    window.set_user("Jo");
    run.settle();
    window.set_specimen_word("reaction");
    run.settle();
    EXPECT_EQ(run.specimen_shown(), "reaction");

    // The word sum, cell by cell: the working element first, then the terms around it.
    run.drop(run.sum_cell(1), "act:B");
    run.drop(run.sum_cell(0), "re:P");
    run.drop(run.sum_cell(2), "ion:S");
    run.drop(window.block_sum()->target_block(), "reaction:B");
    EXPECT_EQ(toolkit.word_sum_view->shown, "re + act + ion -> reaction");
    EXPECT_EQ(toolkit.window_control->title, "act : reaction : Lorvane [Jo]");
    EXPECT_EQ(toolkit.window_control->file_name, "act--reaction.xlv");

    // Posted while the word matrix follows the family: Quillo rebuilds it, so nothing is asked.
    run.control().post_active_word_sum();
    run.settle();
    EXPECT_TRUE(toolkit.message->shown.empty());
    ASSERT_EQ(toolkit.family_view->lines.size(), 1u);
    EXPECT_TRUE(contains(toolkit.family_view->lines[0], "reaction"));
    for (const std::string cell : {"act", "re", "ion"})
      EXPECT_TRUE(holds(toolkit.matrix_view->cells, cell)) << cell;
    EXPECT_TRUE(holds(toolkit.gallery_view->cells, "re"));
    EXPECT_FALSE(holds(toolkit.gallery_view->cells, "act"));
    EXPECT_EQ(toolkit.word_sum_view->shown, "_ + act + _ -> _");
    EXPECT_TRUE(window.main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix));
    EXPECT_EQ(toolkit.window_control->undo_text, "Undo adding word family sum");

    // Back into the active word sum, and the Ideas Probe on it; the user takes the first idea.
    run.control().copy_family_sum_to_active(0, true);
    run.settle();
    EXPECT_EQ(toolkit.word_sum_view->shown, "re + act + ion -> reaction");
    run.control().inspect_active_word_sum();
    const auto dialog = run.context->probe_dialog();
    EXPECT_TRUE(dialog->current_page()->page_key().starts_with("check_re:P"));
    // Back on the Explore page of the word sum, with its ideas as options.
    dialog->go_back();
    const std::string explore_page = dialog->current_page()->page_key();
    EXPECT_TRUE(explore_page.starts_with("explore_re:P")) << explore_page;
    const std::string option = last_option(*dialog);
    ASSERT_FALSE(option.empty());
    dialog->choose_option(option, true);
    dialog->go_forward();
    EXPECT_EQ(dialog->current_page()->page_key(), option);
    EXPECT_FALSE(run.window().session_manager()->can_redo());

    // The guide and the Findings page follow the investigation.
    const std::string guide =
        LVUserLogic::MainGuideAuthor(run.control().main_state_enquirer()).write_main_guide();
    EXPECT_TRUE(contains(guide, "lv://command/menu/")) << guide;
    EXPECT_TRUE(contains(toolkit.findings_view->html, "reaction"));
    EXPECT_TRUE(contains(toolkit.findings_view->html, "Jo"));

    window.save_session_as(session_file, true);
    EXPECT_EQ(toolkit.window_control->title, "act : reaction : Lorvane [Jo: act--reaction.xlv]");
    EXPECT_FALSE(toolkit.window_control->modified);
    matrix_shown = testing::PrintToString(toolkit.matrix_view->cells);
    gallery_shown = testing::PrintToString(toolkit.gallery_view->cells);

    const Lines& lines = toolkit.log->lines;
    EXPECT_TRUE(holds(lines, "  Try to post active word sum."));
    EXPECT_TRUE(holds(lines, "  Add active word sum to word family sums."));
    EXPECT_TRUE(holds(lines, "  Inspect active word sum."));
  }

  // The next run opens the saved file as start-up does with a file named on its command line.
  EndToEndRun run({});
  auto& toolkit = run.toolkit;
  run.window().load_session(session_file);
  run.settle();
  const auto check_loaded = [&] {
    EXPECT_EQ(run.specimen_shown(), "reaction");
    EXPECT_EQ(toolkit.word_sum_view->shown, "re + act + ion -> reaction");
    EXPECT_EQ(toolkit.family_view->lines.size(), 1u);
    EXPECT_EQ(testing::PrintToString(toolkit.matrix_view->cells), matrix_shown);
    EXPECT_EQ(testing::PrintToString(toolkit.gallery_view->cells), gallery_shown);
    EXPECT_EQ(toolkit.window_control->title, "act : reaction : Lorvane [Jo: act--reaction.xlv]");
    EXPECT_TRUE(run.window().main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix));
  };
  check_loaded();
  EXPECT_FALSE(toolkit.window_control->modified);
  EXPECT_EQ(toolkit.window_control->undo_text, "Undo load session");

  run.control().request_undo();
  run.settle();
  EXPECT_EQ(run.specimen_shown(), "_");
  EXPECT_EQ(toolkit.word_sum_view->shown, "_ + _ + _ -> _");
  EXPECT_TRUE(toolkit.family_view->lines.empty());
  EXPECT_TRUE(run.window().main_layout()->is_current_layout(LVUserLogic::LVLayout::initial_layout));
  EXPECT_EQ(toolkit.window_control->redo_text, "Re-do load session");

  // Done again, the investigation is the file's again.
  run.control().request_redo();
  run.settle();
  check_loaded();
  EXPECT_FALSE(toolkit.window_control->modified);
}

// The in-place editor as the toolkit shows it: open on one cell with what the user typed there;
// finishing raises the cell's finish_edit_in_place, as the toolkit's editor does.
class TypingCellEditor : public LVUserLogic::EditBlockOverlayControl {
public:
  using EditBlockOverlayControl::EditBlockOverlayControl;
  std::string typed;
  std::shared_ptr<LVUserLogic::BlockControl> cell;

  void close() override { cell.reset(); }
  void open_on_block(const std::shared_ptr<LVUserLogic::BasicControl>& cell_control_A) override {
    cell = std::dynamic_pointer_cast<LVUserLogic::BlockControl>(cell_control_A);
  }
  bool confirm_unfinished_changes() override { return true; }
  bool is_open() override { return cell != nullptr; }
  bool has_changes() override { return typed != model()->spelling(); }
  void finish(bool commit_A) override {
    const auto finished = cell;
    finished->finish_edit_in_place(commit_A);
  }
  int role_index() override { return model()->role_index(); }
  void set_role_index(int, bool) override {}
  void set_share(bool, bool) override {}
  void set_spelling(const std::string& text_A) override { typed = text_A; }
  bool share() override { return model()->shares_edits(); }
  void update_layout() override {}
  std::string spelling() override { return typed; }
};

// Every request of the window and of the layout first ends an open in-place edit as Enter would;
// while Enter refuses the typed text, the request fails with Enter's reason before it does
// anything, writes no line, and the editor stays open with the text.
TEST(UserLogicEndToEnd, EveryRequestFirstEndsTheOpenEdit) {
  Installation installation;
  EndToEndRun run({});
  auto& window = run.window();
  auto& control = run.control();
  const auto editor = std::make_shared<TypingCellEditor>(run.context->edit_block_overlay());
  run.context->edit_block_overlay()->attach_control(editor);
  // As the toolkit's cell control, which raises the cell's requests.
  run.toolkit.specimen_view->set_signals(window.block_signals());
  window.set_specimen_word("react");
  run.settle();
  const auto layout = control.layout_control();
  using namespace LVUserLogic::LVLayout;
  const struct {
    const char* name;
    std::function<void()> request;
  } requests[] = {
      {"clear word matrix", [&] { control.clear_word_matrix(); }},
      {"isolate matrix cells", [&] { control.isolate_matrix_cells(); }},
      {"simplify word matrix", [&] { control.simplify_word_matrix(); }},
      {"update matrix from family", [&] { control.update_matrix_from_family(); }},
      {"add to matrix", [&] { control.add_active_word_sum_to_matrix(); }},
      {"automatic matrix", [&] { control.toggle_automatic_matrix(false); }},
      {"undo", [&] { control.request_undo(); }},
      {"redo", [&] { control.request_redo(); }},
      {"clear word sum", [&] { control.clear_active_word_sum(); }},
      {"inspect word sum", [&] { control.inspect_active_word_sum(); }},
      {"post", [&] { control.post_active_word_sum(); }},
      {"replace family sum", [&] { control.replace_family_sum(0); }},
      {"remove family sum", [&] { control.remove_family_sum(0); }},
      {"remove all family sums", [&] { control.remove_all_family_sums(); }},
      {"copy family sum", [&] { control.copy_family_sum_to_active(0, true); }},
      {"view layout", [&] { layout->view_layout(findings_log); }},
      {"hide page", [&] { layout->view_or_hide_page(word_sum_page, false); }},
      {"guide bar", [&] { layout->view_guide_bar(true); }},
      {"restore saved layout", [&] { layout->restore_saved_layout(); }},
      {"restore layout defaults", [&] { layout->restore_layout_defaults(); }},
      {"adopt layout", [&] { layout->adopt_layout(); }},
  };
  const auto& history = *window.session_manager();
  for (const auto& [name, request] : requests) {
    window.block_signals()->edit_in_place(window.specimen_block());
    ASSERT_TRUE(editor->is_open()) << name;
    editor->typed = "re:act";
    run.toolkit.log->lines.clear();
    const std::string perspective = run.toolkit.layout_view->perspective();
    std::string refused = "nothing refused";
    try {
      request();
    } catch (const LVException::RuntimeError& error) {
      refused = error.message();
    }
    EXPECT_TRUE(refused.starts_with("A spelling can't contain a colon")) << name << ": " << refused;
    EXPECT_TRUE(editor->is_open()) << name;
    EXPECT_EQ(editor->typed, "re:act") << name;
    EXPECT_TRUE(run.toolkit.log->lines.empty()) << name;
    EXPECT_EQ(history.next_undo_description(), "shared change to element or word") << name;
    EXPECT_EQ(run.toolkit.layout_view->perspective(), perspective) << name;
    EXPECT_EQ(run.specimen_shown(), "react") << name;
    // Escape.
    editor->finish(false);
  }
}

// A change of one element changes every family sum that holds it at once. While the word matrix
// follows the family, the matrix takes the change as the family makes it, also where the new
// spelling or kind moves the element among its neighbours, so that the saved file opens in the
// next run with the matrix still following; a matrix that stayed as it was while the learner had
// the update off is the learner's, and opens with it off. The file's family: hop + p + ing ->
// hopping, hop + s -> hops; its matrix shows hop, then ing above s.
TEST(UserLogicEndToEnd, AMatrixThatFollowedAnElementChangeReopensFollowingTheFamily) {
  using Cell = std::shared_ptr<LVUserLogic::Block>;
  const auto gallery_cell = [](const EndToEndRun& run_A, const std::string& spelling_A) {
    for (const Cell& cell : run_A.window().block_gallery()->blocks())
      if (LVUserLogicTest::shown_cell(cell) == spelling_A)
        return cell;
    throw std::logic_error("the gallery shows no " + spelling_A);
  };
  // The gallery cell's view, as the toolkit makes it, which raises the cell's requests.
  const auto gallery_view = [&](const EndToEndRun& run_A, const std::string& spelling_A) {
    const Cell cell = gallery_cell(run_A, spelling_A);
    const auto view = std::make_shared<LVUserLogicTest::RecordingBlockControl>(cell);
    cell->attach_control(view);
    view->set_signals(run_A.window().block_signals());
    return view;
  };
  // The learner types over the gallery's cell s and presses Enter.
  const auto in_place = [&](EndToEndRun& run_A) {
    const auto editor = std::make_shared<TypingCellEditor>(run_A.context->edit_block_overlay());
    run_A.context->edit_block_overlay()->attach_control(editor);
    const auto view = gallery_view(run_A, "s");
    view->edit_in_place();
    editor->typed = "es";
    editor->finish(true);
  };
  struct Case {
    const char* road;
    bool automatic;
    std::function<void(EndToEndRun&)> change;
    Lines shown;
  };
  const Case cases[] = {
      {"gallery cell edited in place", true, in_place, {"hop", "es", "ing"}},
      {"term dropped on a gallery cell",
       true,
       [&](EndToEndRun& run_A) { run_A.drop(gallery_cell(run_A, "s"), "es:S"); },
       {"hop", "es", "ing"}},
      {"role of a gallery cell",
       true,
       [&](EndToEndRun& run_A) {
         const auto view = gallery_view(run_A, "s");
         view->set_role(LVCore::prefix_kind, view->shares_edits());
       },
       {"hop", "s", "ing"}},
      {"word sum cell shared",
       true,
       [](EndToEndRun& run_A) {
         run_A.window().block_signals()->change_element(run_A.sum_cell(1),
                                                        LVCore::quick_piece("t:S"), true);
       },
       {"hop", "s", "t"}},
      {"word sum cell taking over an element",
       true,
       [](EndToEndRun& run_A) {
         run_A.window().block_signals()->change_element(run_A.sum_cell(1),
                                                        LVCore::quick_piece("s:S"), true);
       },
       {"hop", "s"}},
      {"gallery cell edited in place by hand", false, in_place, {"hop", "ing", "es"}},
  };
  Installation installation;
  const std::string saved = (installation.folder / "hop.xlv").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    {
      EndToEndRun run({});
      run.window().load_session(LV_FIXTURES_DIR "/session/crlf.xlv");
      run.settle();
      ASSERT_EQ(run.toolkit.matrix_view->cells, (Lines{"hop", "ing", "s"}));
      if (!c.automatic)
        run.control().toggle_automatic_matrix(false);
      c.change(run);
      run.settle();
      EXPECT_EQ(run.toolkit.matrix_view->cells, c.shown);
      // One step, matrix and all.
      run.control().request_undo();
      run.settle();
      EXPECT_EQ(run.toolkit.matrix_view->cells, (Lines{"hop", "ing", "s"}));
      run.control().request_redo();
      run.settle();
      EXPECT_EQ(run.toolkit.matrix_view->cells, c.shown);
      run.window().save_session_as(saved, true);
    }
    EndToEndRun run({});
    run.window().load_session(saved);
    run.settle();
    EXPECT_EQ(run.control().automatic_matrix_on(), c.automatic);
    EXPECT_EQ(run.toolkit.matrix_view->cells, c.shown);
  }
}

// A learner's chain of 20 boxes of two cells, one beyond another, is a matrix of 40 cells that
// Expand and every simplification would spread out to 2 to the 21st: each of the window's
// requests that would is refused with its reason, as the toolkit reports a failure, and the
// matrix and the history stay as they were.
TEST(UserLogicEndToEnd, MatrixRequestsThatWouldSpreadABuiltMatrixTooFarAreRefused) {
  Installation installation;
  EndToEndRun run({});
  auto& window = run.window();
  auto& control = run.control();
  window.set_specimen_word("react");
  run.settle();
  control.post_active_word_sum();
  control.toggle_automatic_matrix(false);
  run.settle();
  LVCore::WordMatrix matrix(window.session_state()->pivot_element());
  for (std::uint32_t box = 0; box < 20; ++box) {
    matrix.add_blank_cell_at_pivot(1);
    matrix.add_blank_element(LVCore::WordMatrixIndex(1, {0}, 0));
  }
  *window.session_state()->word_matrix() = matrix;
  const std::string shape = matrix.to_text();
  const auto& history = *window.session_manager();
  const std::string last_step = history.next_undo_description();
  const struct {
    const char* name;
    std::function<void()> request;
  } requests[] = {
      {"Can't expand", [&] { control.isolate_matrix_cells(); }},
      {"Can't simplify", [&] { control.simplify_word_matrix(); }},
      {"Can't update", [&] { control.update_matrix_from_family(); }},
      {"Can't add", [&] { control.add_active_word_sum_to_matrix(); }},
  };
  for (const auto& [refusal, request] : requests) {
    std::string refused = "nothing refused";
    try {
      request();
    } catch (const LVException::RuntimeError& error) {
      refused = error.message();
    }
    EXPECT_TRUE(refused.starts_with(refusal)) << refused;
    EXPECT_EQ(window.session_state()->word_matrix()->to_text(), shape) << refusal;
    EXPECT_EQ(history.next_undo_description(), last_step) << refusal;
  }
}

} // namespace

} // namespace lvtest_file::user_logic_end_to_end_test
