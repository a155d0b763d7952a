#pragma once

#include "src/Core/WordSum.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/WordFamilyList.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace LVSession {
class SessionManager;
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

// The requests for the word family, raised by the list's view. The list travels as a weak
// pointer; a handler whose list is gone does nothing.
struct WordFamilyListSignals {
  using ListRef = const std::weak_ptr<WordFamilyList>&;

  boost::signals2::signal<void(ListRef, const LVCore::WordSum&)> add_family_sum;
  // keep: copy (true) or move (false) the family sum to the active word sum.
  boost::signals2::signal<void(ListRef, std::size_t index, bool keep)> change_to_family_sum;
  boost::signals2::signal<void(ListRef, std::size_t index, const LVCore::WordSum&)>
      replace_family_sum;
  boost::signals2::signal<void(ListRef, std::size_t index)> remove_family_sum;
  boost::signals2::signal<void(ListRef)> remove_all_family_sums;
};

// The view of the word family list: it shows the list's lines, and its raisers pass the
// listener's requests on, unchecked, as the list's signals.
class WordFamilyListControl : public BasicControlOf<WordFamilyList> {
public:
  explicit WordFamilyListControl(const std::shared_ptr<WordFamilyList>& model_A);
  ~WordFamilyListControl() override;

  // set_lines with the list's lines, then update_finished.
  void update() override;

  std::shared_ptr<WordFamilyListSignals> signals() const { return signals_M; }

  void add_sum(const LVCore::WordSum& word_sum_A);
  void copy_sum(std::size_t index_A, bool keep_A);
  void replace_sum(std::size_t index_A, const LVCore::WordSum& word_sum_A);
  void remove_sum(std::size_t index_A);
  void remove_all_sums();

  // Connects each signal, once, to a handler that asks the list for its command and runs it
  // through a command handler on the session manager. Adding a named sum while the specimen word
  // is blank also makes its result the specimen word, in the same undo step. Raises
  // "session_manager_M is null!" or "session_state_A is null!" before connecting anything.
  static void connect_handlers(WordFamilyListSignals& signals_A,
                               const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
                               const std::shared_ptr<LVSession::SessionState>& session_state_A);

protected:
  // What the toolkit's list implements.
  virtual void update_finished() = 0;
  virtual void set_lines(const std::vector<std::string>& lines_A) = 0;

private:
  std::weak_ptr<WordFamilyList> list() const { return model(); }

  const std::shared_ptr<WordFamilyListSignals> signals_M;
};

} // namespace LVUserLogic
