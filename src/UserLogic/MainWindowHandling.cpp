#include "src/UserLogic/MainWindowHandling.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/Command.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/CommandHandler.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowSignals.h"
#include "src/UserLogic/WordFamilyList.h"

namespace LVUserLogic {

namespace {

constexpr const char* main_window_handling_unit = "src/UserLogic/MainWindowHandling";

} // namespace

namespace Detail {

// Copied into each connection; the copies share the one session manager. Its signals are raised
// only while the automatic word matrix is on, so every family command it runs takes the matrix
// update with it, and it never reads the flag.
class MainWindowCommandHandler : public CommandHandler {
public:
  using WindowRef = MainWindowSignals::WindowRef;

  explicit MainWindowCommandHandler(
      const std::shared_ptr<LVSession::SessionManager>& session_manager_A)
      : CommandHandler(session_manager_A) {}

  // A posted sum names the specimen word when there is none yet, in the same step.
  void add_family_sum(WindowRef window_A, const LVCore::WordSum& word_sum_A) const {
    if (const auto window = window_A.lock())
      run(*window, window->word_family_list()->make_add_sum_command(
                       word_sum_A, window->session_state()->anchor_word()));
  }
  void change_to_family_sum(WindowRef window_A, std::size_t index_A, bool copy_A) const {
    if (const auto window = window_A.lock())
      run(*window, window->word_family_list()->make_copy_sum_command(index_A, copy_A));
  }
  void replace_family_sum(WindowRef window_A, std::size_t index_A,
                          const LVCore::WordSum& word_sum_A) const {
    if (const auto window = window_A.lock())
      run(*window, window->word_family_list()->make_replace_sum_command(index_A, word_sum_A));
  }
  void remove_family_sum(WindowRef window_A, std::size_t index_A) const {
    if (const auto window = window_A.lock())
      run(*window, window->word_family_list()->make_remove_sum_command(index_A));
  }
  void remove_all_family_sums(WindowRef window_A) const {
    if (const auto window = window_A.lock())
      run(*window, window->word_family_list()->make_remove_all_command());
  }

  // Asked for whatever state the flag has: switching on again still rebuilds the matrix.
  void set_automatic_matrix(WindowRef window_A, const std::shared_ptr<bool>& flag_A,
                            bool on_A) const {
    const auto window = window_A.lock();
    if (!window)
      return;
    LV_REQUIRE_NOT_NULL(main_window_handling_unit, flag_A);
    if (!on_A) {
      execute(
          LVSession::make_edit_command<bool>("automatic word matrix off", flag_A, *flag_A, false));
      return;
    }
    auto command = LVSession::CompositeCommand::make("automatic word matrix on");
    command->add(window->block_matrix()->make_update_from_family_command(
        *window->session_state()->word_family(), true));
    command->add(
        LVSession::make_edit_command<bool>("automatic word matrix on", flag_A, *flag_A, true));
    execute(std::move(command));
  }

private:
  // The family command first, so that the matrix is rebuilt from the family as the command
  // leaves it; the step keeps the family command's description for the Undo and Re-do hints.
  void run(MainWindow& window_A, std::unique_ptr<LVSession::Command> family_command_A) const {
    execute(LVSession::CompositeCommand::make_step(
        std::move(family_command_A), window_A.block_matrix()->make_automatic_update_command(
                                         window_A.session_state()->word_family())));
  }
};

// What the main window's requests need of the user configuration; nothing is connected to it.
class ConfigureMainWindowHandler {
public:
  explicit ConfigureMainWindowHandler(
      const std::shared_ptr<UserConfiguration>& user_configuration_A)
      : user_configuration_M(user_configuration_A) {
    LV_REQUIRE_NOT_NULL(main_window_handling_unit, user_configuration_M);
  }

private:
  std::shared_ptr<UserConfiguration> user_configuration_M;
};

} // namespace Detail

void connect_main_window_handling(
    MainWindowSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
    const std::shared_ptr<UserConfiguration>& user_configuration_A) {
  connect_main_window_commands(signals_A, session_manager_A);
  connect_main_window_configuration(signals_A, user_configuration_A);
}

void connect_main_window_commands(
    MainWindowSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A) {
  using WindowRef = MainWindowSignals::WindowRef;
  const Detail::MainWindowCommandHandler handler(session_manager_A);
  signals_A.add_family_sum.connect([handler](WindowRef window_A, const LVCore::WordSum& sum_A) {
    handler.add_family_sum(window_A, sum_A);
  });
  signals_A.change_to_family_sum.connect(
      [handler](WindowRef window_A, std::size_t index_A, bool copy_A) {
        handler.change_to_family_sum(window_A, index_A, copy_A);
      });
  signals_A.replace_family_sum.connect(
      [handler](WindowRef window_A, std::size_t index_A, const LVCore::WordSum& sum_A) {
        handler.replace_family_sum(window_A, index_A, sum_A);
      });
  signals_A.remove_family_sum.connect([handler](WindowRef window_A, std::size_t index_A) {
    handler.remove_family_sum(window_A, index_A);
  });
  signals_A.remove_all_family_sums.connect(
      [handler](WindowRef window_A) { handler.remove_all_family_sums(window_A); });
  signals_A.set_automatic_matrix.connect(
      [handler](WindowRef window_A, const std::shared_ptr<bool>& flag_A, bool on_A) {
        handler.set_automatic_matrix(window_A, flag_A, on_A);
      });
}

void connect_main_window_configuration(
    MainWindowSignals&, const std::shared_ptr<UserConfiguration>& user_configuration_A) {
  const Detail::ConfigureMainWindowHandler handler(user_configuration_A);
}

} // namespace LVUserLogic
