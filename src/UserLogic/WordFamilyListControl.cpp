/*
 * Carries requests from the list's view to the session. A raiser on the control emits a signal
 * with a weak pointer to the list; the connected handler locks it, asks the list for a command and
 * executes that through its command handler. In the other direction, update copies the model's
 * lines into the view. Requests have no effect until the handlers are connected.
 */
#include "src/UserLogic/WordFamilyListControl.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/CommandHandler.h"

namespace LVUserLogic {

namespace {
constexpr const char* word_family_list_control_unit = "src/UserLogic/WordFamilyListControl";
} // namespace

namespace Detail {

// Copied into every connection; the copies share the session manager and the session state.
class WordFamilyListCommandHandler {
public:
  using ListRef = WordFamilyListSignals::ListRef;

  // The command handler is built before the body runs, so a missing session manager is reported
  // ahead of a missing session state.
  WordFamilyListCommandHandler(const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                               const std::shared_ptr<LVSession::SessionState>& session_state_A)
      : command_handler_M(session_manager_A), session_state_M(session_state_A) {
    LV_REQUIRE_NOT_NULL(word_family_list_control_unit, session_state_A);
  }

  // The specimen word is fetched from the session state at each request, not at connection, so the
  // handler sees the one in use at that moment.
  void add_family_sum(ListRef list_A, const LVCore::WordSum& word_sum_A) const {
    // A family started without a specimen word takes its first named word as the specimen.
    if (const auto list = list_A.lock())
      command_handler_M.execute(
          list->make_add_sum_command(word_sum_A, session_state_M->anchor_word()));
  }
  void change_to_family_sum(ListRef list_A, std::size_t index_A, bool keep_A) const {
    // The lock keeps the list alive until the command has been executed. The command is made
    // before execute is entered, so an index the list refuses raises without anything being run.
    if (const auto list = list_A.lock())
      command_handler_M.execute(list->make_copy_sum_command(index_A, keep_A));
  }
  void replace_family_sum(ListRef list_A, std::size_t index_A,
                          const LVCore::WordSum& word_sum_A) const {
    if (const auto list = list_A.lock())
      command_handler_M.execute(list->make_replace_sum_command(index_A, word_sum_A));
  }
  void remove_family_sum(ListRef list_A, std::size_t index_A) const {
    if (const auto list = list_A.lock())
      command_handler_M.execute(list->make_remove_sum_command(index_A));
  }
  void remove_all_family_sums(ListRef list_A) const {
    if (const auto list = list_A.lock())
      command_handler_M.execute(list->make_remove_all_command());
  }

private:
  CommandHandler command_handler_M;
  // Shared ownership: the session state lives at least as long as any connection holding a copy of
  // this handler.
  std::shared_ptr<LVSession::SessionState> session_state_M;
};

} // namespace Detail

WordFamilyListControl::WordFamilyListControl(const std::shared_ptr<WordFamilyList>& model_A)
    : BasicControlOf<WordFamilyList>(model_A),
      signals_M(std::make_shared<WordFamilyListSignals>()) {}

WordFamilyListControl::~WordFamilyListControl() = default;

void WordFamilyListControl::update() {
  if (!model())
    ::raise_located_error(word_family_list_control_unit, __LINE__, "model_M is null!");
  // The lines go in before update_finished, so the toolkit's side finishes with the new content in
  // place.
  set_lines(model()->lines());
  update_finished();
}

// The signal gets a weak pointer made from the model, so a slot that stores it does not keep the
// list alive.
void WordFamilyListControl::add_sum(const LVCore::WordSum& word_sum_A) {
  signals_M->add_family_sum(list(), word_sum_A);
}

void WordFamilyListControl::copy_sum(std::size_t index_A, bool keep_A) {
  signals_M->change_to_family_sum(list(), index_A, keep_A);
}

void WordFamilyListControl::replace_sum(std::size_t index_A, const LVCore::WordSum& word_sum_A) {
  signals_M->replace_family_sum(list(), index_A, word_sum_A);
}

void WordFamilyListControl::remove_sum(std::size_t index_A) {
  signals_M->remove_family_sum(list(), index_A);
}

void WordFamilyListControl::remove_all_sums() {
  signals_M->remove_all_family_sums(list());
}

// To be called once for a set of signals: a second call would add a second slot to each, and one
// request would then run two commands.
void WordFamilyListControl::connect_handlers(
    WordFamilyListSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
    const std::shared_ptr<LVSession::SessionState>& session_state_A) {
  using Handler = Detail::WordFamilyListCommandHandler;
  using ListRef = WordFamilyListSignals::ListRef;
  // Made before the first connect, so a null argument raises while the signals are still
  // untouched.
  const Handler handler(session_manager_A, session_state_A);
  // Captured by value, since the local handler is gone when this function returns and the slots
  // run later.
  signals_A.add_family_sum.connect([handler](ListRef list_A, const LVCore::WordSum& word_sum_A) {
    handler.add_family_sum(list_A, word_sum_A);
  });
  signals_A.change_to_family_sum.connect(
      [handler](ListRef list_A, std::size_t index_A, bool keep_A) {
        handler.change_to_family_sum(list_A, index_A, keep_A);
      });
  signals_A.replace_family_sum.connect(
      [handler](ListRef list_A, std::size_t index_A, const LVCore::WordSum& word_sum_A) {
        handler.replace_family_sum(list_A, index_A, word_sum_A);
      });
  signals_A.remove_family_sum.connect([handler](ListRef list_A, std::size_t index_A) {
    handler.remove_family_sum(list_A, index_A);
  });
  signals_A.remove_all_family_sums.connect(
      [handler](ListRef list_A) { handler.remove_all_family_sums(list_A); });
}

} // namespace LVUserLogic
