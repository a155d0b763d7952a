/*
 * Takes a choice of sections from the page to the user configuration file and back into a later
 * run. ProgramRun reads the file if there is one, applies the stored choice to a new log, attaches
 * the page and connects the remember signal to the configuration. Two runs on one path therefore
 * act as a restart, with the file as their only shared state. The remaining tests cover a write
 * that fails, a log that has gone and a missing configuration.
 */
#include "src/UserLogic/FindingsLogHandling.h"

#include "src/Exception/BaseException.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/FindingsLogSignals.h"
#include "src/UserLogic/UserConfiguration.h"

#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lvtest_file::findings_log_handling_test {

namespace {

namespace fs = std::filesystem;
using lvtest::file_text;
using LVUserLogic::FindingsLog;
using LVUserLogic::UserConfiguration;
using LVUserLogicTest::error_of;

// Keeps the last Remember state it was told and ignores the rest of an update, since these tests
// read the choice from the log or the file.
class RememberButton : public LVUserLogic::FindingsLogControl {
public:
  using FindingsLogControl::FindingsLogControl;
  void set_remember_enabled(bool enabled_A) override { enabled = enabled_A; }
  void update_finished() override {}
  void set_html(const std::function<std::string()>&) override {}
  void set_show_check(std::size_t, bool) override {}
  bool enabled = false;
};

// One run of the program: the user configuration read from its file, the Findings log with the
// stored choices applied as start-up applies them, and the remember request connected.
struct ProgramRun {
  explicit ProgramRun(const fs::path& path_A)
      : configuration(std::make_shared<UserConfiguration>(
            path_A.string(), "Lorvane User Configuration",
            LVUserLogic::make_user_option_declarations(), nullptr)) {
    // A first run has no file yet; reading is skipped and the log starts with its own defaults.
    if (fs::exists(path_A))
      configuration->read_file();
    const auto& stored = configuration->read_user_options(LVUserLogic::findings_log_option_key);
    // An empty tree means that no section was stored as hidden, so the log is left as it is.
    if (!stored.empty())
      log->apply_show_flags(stored);
    // Attached after the stored choice has been applied, so that applying it can't reach the page
    // as if it were a new tick.
    log->attach_control(page);
    LVUserLogic::connect_findings_log_configuration(*page->signals(), configuration);
  }

  std::string shown() const {
    std::string flags;
    for (bool on : log->show_flags().bits())
      flags += on ? '1' : '0';
    return flags;
  }

  std::shared_ptr<UserConfiguration> configuration;
  // Must stand above page, which is built from it: members are initialised in the order of their
  // declaration.
  std::shared_ptr<FindingsLog> log = LVUserLogic::make_findings_log(
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state()));
  std::shared_ptr<RememberButton> page = std::make_shared<RememberButton>(log);
};

class FindingsLogStorage : public ::testing::Test {
protected:
  lvtest::TemporaryFolder folder;
  // Built from folder, so it has to be declared after it.
  fs::path path = folder / "lv_user_configuration.xml";
};

TEST_F(FindingsLogStorage, RememberedChoicesAreShownAtTheNextStart) {
  {
    // The inner block ends this run before the next one starts, so the choice can pass between
    // them only through the file.
    ProgramRun run(path);
    run.page->set_show_flag(0, false);
    run.page->set_show_flag(6, false);
    run.page->commit_show_flags();
    run.page->set_show_flag(6, true);
    run.page->commit_show_flags();     // the stored choice is replaced, not merged
    run.page->set_show_flag(3, false); // ticked but never remembered
  }
  // Only the title is stored. The second commit showed section 6 again, and hiding section 3 was
  // not committed; a shown section gets no entry.
  EXPECT_NE(file_text(path).find("<findings_log>\n        <show>\n            "
                                 "<title>false</title>\n        </show>\n    </findings_log>"),
            std::string::npos)
      << file_text(path);
  ProgramRun next(path);
  EXPECT_EQ(next.shown(), "0111111");
  EXPECT_FALSE(next.page->enabled);
}

TEST_F(FindingsLogStorage, RememberingEverySectionShownStoresAnEmptyChoice) {
  {
    ProgramRun run(path);
    run.page->commit_show_flags();
  }
  // With all seven sections shown there is nothing to list, so the element is written empty, and
  // it reads back as 1111111.
  EXPECT_NE(file_text(path).find("<findings_log/>"), std::string::npos) << file_text(path);
  EXPECT_EQ(ProgramRun(path).shown(), "1111111");
}

TEST_F(FindingsLogStorage, AFailedWriteKeepsRememberEnabled) {
  // The parent folder doesn't exist. Construction still works because a missing file is skipped,
  // and the failure comes only with the write.
  ProgramRun run(folder / "missing" / "user.xml");
  run.page->set_show_flag(1, false);
  try {
    run.page->commit_show_flags();
    ADD_FAILURE() << "remembering reported success";
  } catch (const LVException::RuntimeError& error) {
    EXPECT_TRUE(
        error.message().starts_with("Error writing configuration file: couldn't write file"))
        << error.message();
  }
  // The failed write must leave the button usable, so that the user can try again.
  EXPECT_TRUE(run.page->enabled);
}

TEST_F(FindingsLogStorage, NothingIsWrittenForAFindingsLogThatHasGone) {
  ProgramRun run(path);
  // Raises the signal directly with an empty weak pointer, as a slot would see it once the log had
  // been destroyed.
  run.page->signals()->remember_show_flags(std::weak_ptr<FindingsLog>());
  EXPECT_FALSE(fs::exists(path));

  LVUserLogic::FindingsLogSignals signals;
  EXPECT_EQ(error_of([&] { LVUserLogic::connect_findings_log_configuration(signals, nullptr); }),
            "src/UserLogic/FindingsLogHandling: user_configuration_A is null!");
  // The refusal comes before anything is connected; otherwise a slot with a null configuration
  // would stay behind.
  EXPECT_TRUE(signals.remember_show_flags.empty());
}

} // namespace

} // namespace lvtest_file::findings_log_handling_test
