#pragma once

#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/ProbePage.h"

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LVUserLogic {

class ProbeDialogControl;

using ProbePageList = std::vector<std::shared_ptr<ProbePage>>;

// A page as it was when the user left it: its saved state goes back to it on return.
struct ProbeHistoryEntry {
  // The page with its state of this moment.
  static ProbeHistoryEntry of(const std::shared_ptr<ProbePage>& page_A);
  // Gives the page its saved state back and yields it.
  std::shared_ptr<ProbePage> restore() const;

  std::shared_ptr<ProbePage> page;
  std::any state;
};

// A browser history over probe pages: the pages behind (oldest first), the current page, the
// pages ahead (nearest first), and an index of every page made since the history started, one
// per page key. The moves answer whether the current page object changed.
class ProbePageHistory {
public:
  // A history on the page alone. An empty page raises "page_A is null!".
  explicit ProbePageHistory(const std::shared_ptr<ProbePage>& page_A);
  ProbePageHistory(const ProbePageHistory&) = default;
  ProbePageHistory& operator=(const ProbePageHistory& other_A);
  void swap(ProbePageHistory& other_A) noexcept;

  bool go_back();
  bool go_forward();
  // A new step: the current page goes behind; the pages ahead survive only when the page heads
  // them. The page keeps the state it has. An empty page raises "page_A is null!".
  bool go_to(const std::shared_ptr<ProbePage>& page_A);
  // A position that addresses no page raises "Container index out of range." and changes
  // nothing.
  bool go_to_index(std::uint32_t position_A);
  // The path keeps its pages and order; only the current position moves.
  bool go_to_path(std::uint32_t position_A);

  // Files the page under its key, replacing the page the key held.
  void register_page(const std::shared_ptr<ProbePage>& page_A);
  std::shared_ptr<ProbePage> find_page(const std::string& key_A) const;
  // Keeps only the current page.
  void clear();
  // Starts afresh on the page. An empty page raises "page_A is null!" and changes nothing.
  void reset(const std::shared_ptr<ProbePage>& page_A);

  const std::shared_ptr<ProbePage>& current_page() const noexcept { return current_page_M; }
  bool can_go_back() const noexcept { return !back_M.empty(); }
  bool has_forward_pages() const noexcept { return !forward_M.empty(); }
  std::size_t index_size() const noexcept { return pages_M.size(); }
  // In byte order of their keys.
  ProbePageList index_pages() const;
  // The first index place of the current page object; the index size when it is not there.
  std::uint32_t index_position() const;
  // Pages behind, the current page, pages ahead.
  ProbePageList path_pages() const;
  std::uint32_t path_position() const noexcept { return static_cast<std::uint32_t>(back_M.size()); }

private:
  bool set_current(const std::shared_ptr<ProbePage>& page_A);

  std::shared_ptr<ProbePage> current_page_M;
  std::deque<ProbeHistoryEntry> back_M;
  std::deque<ProbeHistoryEntry> forward_M;
  std::map<std::string, std::shared_ptr<ProbePage>> pages_M;
};

// The model of the Ideas Probe dialog: the page shown, the history of pages, and the navigation
// of the dialog. After each change it has its one control push the new state to the screen.
class ProbeDialog : public HasBasicControlOf<ProbeDialogControl> {
public:
  // On the default opening page alone.
  ProbeDialog();
  virtual ~ProbeDialog();

  // The user's choice of a radio item, passed to the current page; no update follows (the page
  // on the screen already shows it).
  virtual void choose_option(const std::string& option_id_A, const ProbeItemValue& item_value_A);

  // Drops the page controls kept, updates the control and shows the window; answers whether the
  // window was hidden. Without a control raises "result is null!" before anything is done.
  bool show();
  // A new history on the page alone, then show. An empty page raises "page_A is null!" and the
  // history stays.
  bool open_display(const std::shared_ptr<ProbePage>& page_A);
  // A new history on the page alone, without update or show: the opener goes on from there. An
  // empty page raises "page_A is null!" and the history stays.
  void reset(const std::shared_ptr<ProbePage>& page_A);

  // Runs the current page's action when it has one that is not null; otherwise steps forward
  // through the history.
  void go_forward();
  void go_back();
  // The page actions' step to the page they found or made.
  void go_to_page(const std::shared_ptr<ProbePage>& page_A);
  void go_to_index_page(std::uint32_t position_A);
  void go_to_path_page(std::uint32_t position_A);
  void clear_history();
  void set_show_all(bool on_A);

  std::shared_ptr<ProbePage> find_page(const std::string& key_A) const;
  // An empty page raises "page_A is null!".
  void register_page(const std::shared_ptr<ProbePage>& page_A);

  const std::shared_ptr<ProbePage>& current_page() const noexcept {
    return history_M.current_page();
  }
  bool offers_show_all() const;
  bool shows_all() const;
  bool can_go_back() const noexcept { return history_M.can_go_back(); }
  bool can_go_forward() const;
  bool can_clear_history() const noexcept { return history_M.index_size() > 1; }
  ProbePageList index_pages() const { return history_M.index_pages(); }
  std::uint32_t index_position() const { return history_M.index_position(); }
  ProbePageList path_pages() const { return history_M.path_pages(); }
  std::uint32_t path_position() const noexcept { return history_M.path_position(); }

private:
  // After a move: the page left hands back its control, then the control shows the new state.
  void finish_move(const std::shared_ptr<ProbePage>& old_page_A, bool changed_A);

  ProbePageHistory history_M;
};

} // namespace LVUserLogic
