/*
 * Joins the layout's signals to the code that carries them out. One handler forwards the view
 * requests to the layout; the other writes the user configuration and then tells the layout. Both
 * are copied into the slots and look the layout up afresh on each call. Connecting the same signal
 * set twice would run each request twice. Apart from the signals, an undoable command for
 * switching layouts is built here, from a snapshot taken when it is made.
 */
#include "src/UserLogic/MainLayoutHandling.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/Command.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutSignals.h"
#include "src/UserLogic/UserConfiguration.h"

#include <string>

namespace LVUserLogic {

using namespace LVLayout;

namespace {
constexpr const char* main_layout_handling_unit = "src/UserLogic/MainLayoutHandling";
} // namespace

namespace Detail {

// Copied into each connection; no connection keeps the layout alive.
class MainLayoutCommandHandler {
public:
  explicit MainLayoutCommandHandler(const std::weak_ptr<MainLayout>& layout_A)
      : layout_M(layout_A) {}

  void adopt_layout() const { layout()->adopt_layout(); }
  void restore_layout_defaults() const { layout()->restore_layout_defaults(); }
  void restore_saved_layout() const { layout()->restore_saved_layout(); }
  void view_guide_bar(bool on_A) const { layout()->view_guide_bar(on_A); }
  void view_layout(MainLayoutNumber layout_A) const { layout()->view_layout(layout_A); }
  void view_or_hide_page(MainPageNumber page_A, bool shown_A) const {
    layout()->view_or_hide_page(page_A, shown_A);
  }

private:
  // Constructing from the weak pointer throws when the layout is gone, where lock() would give a
  // null pointer to be dereferenced. The returned pointer keeps the layout alive until the
  // forwarded call has finished.
  std::shared_ptr<MainLayout> layout() const { return std::shared_ptr<MainLayout>(layout_M); }

  std::weak_ptr<MainLayout> layout_M;
};

class ConfigureMainLayoutHandler {
public:
  ConfigureMainLayoutHandler(const std::weak_ptr<MainLayout>& layout_A,
                             const std::shared_ptr<UserConfiguration>& user_configuration_A)
      : layout_M(layout_A), user_configuration_M(user_configuration_A) {
    // Tested here, so that a missing configuration fails while connecting and not at the user's
    // first save.
    LV_REQUIRE_NOT_NULL(main_layout_handling_unit, user_configuration_M);
  }

  // The layout hears of the save only once the file holds it, so that a failed write leaves
  // Save enabled. The layout is taken first: with the window gone, nothing is written.
  void write_user_option(const std::string& key_A, const std::string& value_A) const {
    const std::shared_ptr<MainLayout> saved_layout = layout();
    user_configuration_M->set_user_option(key_A, value_A);
    // This reads the arrangement from the view again instead of taking value_A. The two agree
    // because save_layout passes the view's perspective at the moment it raises the signal.
    saved_layout->note_saved_perspective();
  }
  void write_default_user_option(const std::string& key_A) const {
    const std::shared_ptr<MainLayout> saved_layout = layout();
    user_configuration_M->write_default_user_option(key_A);
    // The default arrangement is now recorded as the saved text, so perspective_is_saved compares
    // with that text and no longer falls back to the default.
    saved_layout->note_saved_perspective();
  }

private:
  std::shared_ptr<MainLayout> layout() const { return std::shared_ptr<MainLayout>(layout_M); }

  std::weak_ptr<MainLayout> layout_M;
  // Held strongly, unlike the layout: the connections keep the configuration alive as long as they
  // exist.
  std::shared_ptr<UserConfiguration> user_configuration_M;
};

} // namespace Detail

void connect_layout_handling(MainLayoutSignals& signals_A,
                             const std::weak_ptr<MainLayout>& layout_A,
                             const std::weak_ptr<LVSession::SessionManager>& session_manager_A,
                             const std::shared_ptr<UserConfiguration>& user_configuration_A) {
  // The six view signals are connected first, so they already are when an empty configuration is
  // refused by the second call.
  connect_layout_commands(signals_A, layout_A, session_manager_A);
  connect_layout_configuration(signals_A, layout_A, user_configuration_A);
}

void connect_layout_commands(MainLayoutSignals& signals_A,
                             const std::weak_ptr<MainLayout>& layout_A,
                             const std::weak_ptr<LVSession::SessionManager>&) {
  // The lambdas copy this local handler, because the slots outlive the function.
  const Detail::MainLayoutCommandHandler handler(layout_A);
  signals_A.adopt_layout.connect([handler] { handler.adopt_layout(); });
  signals_A.restore_layout_defaults.connect([handler] { handler.restore_layout_defaults(); });
  signals_A.restore_saved_layout.connect([handler] { handler.restore_saved_layout(); });
  signals_A.view_guide_bar.connect([handler](bool on_A) { handler.view_guide_bar(on_A); });
  signals_A.view_layout.connect(
      [handler](MainLayoutNumber layout_A) { handler.view_layout(layout_A); });
  signals_A.view_or_hide_page.connect([handler](MainPageNumber page_A, bool shown_A) {
    handler.view_or_hide_page(page_A, shown_A);
  });
}

void connect_layout_configuration(MainLayoutSignals& signals_A,
                                  const std::weak_ptr<MainLayout>& layout_A,
                                  const std::shared_ptr<UserConfiguration>& user_configuration_A) {
  const Detail::ConfigureMainLayoutHandler handler(layout_A, user_configuration_A);
  signals_A.write_user_option.connect(
      [handler](const std::string& key_A, const std::string& value_A) {
        handler.write_user_option(key_A, value_A);
      });
  signals_A.write_default_user_option.connect(
      [handler](const std::string& key_A) { handler.write_default_user_option(key_A); });
}

std::unique_ptr<LVSession::Command>
make_view_layout_command(const std::shared_ptr<MainLayout>& layout_A,
                         MainLayoutNumber layout_number_A) {
  LV_REQUIRE_NOT_NULL(main_layout_handling_unit, layout_A);
  // A bad number fails when the command is made, before it can be put into a larger command.
  check_layout_number(layout_number_A);
  // Taken now and not when the command is run. Made with the word matrix shown and the guide bar
  // on, the command returns to exactly that on undo, even if the user rearranged pages in between.
  const MainLayout::Mnemonic before = layout_A->mnemonic();
  // The undo function comes first, then the do function. Both hold the layout strongly, so a
  // stored command keeps it alive.
  return LVSession::make_function_command(
      "view layout", [layout_A, before] { layout_A->restore(before); },
      [layout_A, layout_number_A] { layout_A->view_layout(layout_number_A); });
}

} // namespace LVUserLogic
