/*
 * Implements browser-like navigation over probe pages: a history that can be copied and swapped as
 * a value, and the dialog model around it. The history keeps a path (behind, current, ahead) for
 * the moves and, apart from it, an index by page key that the moves leave alone. Each move saves
 * the state of the page being left and answers whether the current page object changed. The dialog
 * uses that answer to release the old page's control, and then updates the view.
 */
#include "src/UserLogic/ProbeDialog.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeDialogControl.h"
#include "src/UserLogic/ProbeOpeningDisplay.h"

#include <iterator>

namespace LVUserLogic {

namespace {
constexpr const char* probe_dialog_unit = "src/UserLogic/ProbeDialog";
} // namespace

// The page is shared and only its state is a snapshot, so one page object can stand in several
// entries with a different state in each. The page must not be null; the moves pass the current
// page, which the history keeps non-null.
ProbeHistoryEntry ProbeHistoryEntry::of(const std::shared_ptr<ProbePage>& page_A) {
  return ProbeHistoryEntry{page_A, page_A->saved_state()};
}

std::shared_ptr<ProbePage> ProbeHistoryEntry::restore() const {
  page->restore_state(state);
  return page;
}

ProbePageHistory::ProbePageHistory(const std::shared_ptr<ProbePage>& page_A)
    : current_page_M(page_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_unit, page_A);
  register_page(page_A);
}

// Copying may throw but swapping does not, so a failed assignment leaves this history as it was.
// Assigning a history to itself works too.
ProbePageHistory& ProbePageHistory::operator=(const ProbePageHistory& other_A) {
  ProbePageHistory copy(other_A);
  swap(copy);
  return *this;
}

void ProbePageHistory::swap(ProbePageHistory& other_A) noexcept {
  current_page_M.swap(other_A.current_page_M);
  back_M.swap(other_A.back_M);
  forward_M.swap(other_A.forward_M);
  pages_M.swap(other_A.pages_M);
}

// Compares page objects, not keys: another page with the same key counts as a change, since it has
// a page control of its own to show.
bool ProbePageHistory::set_current(const std::shared_ptr<ProbePage>& page_A) {
  if (page_A == current_page_M)
    return false;
  current_page_M = page_A;
  return true;
}

// In every move the entry of the page being left is taken before the page gone to gets its state
// back: when both are one page object, the choice the user made on it must survive in the entry.

bool ProbePageHistory::go_back() {
  if (back_M.empty())
    return false;
  ProbeHistoryEntry left = ProbeHistoryEntry::of(current_page_M);
  // Restoring comes before either deque is touched, so an error raised by the page leaves the path
  // unchanged. With A and B behind and C current, the move leaves A behind, B current and C ahead.
  const std::shared_ptr<ProbePage> page = back_M.back().restore();
  forward_M.push_front(std::move(left));
  back_M.pop_back();
  return set_current(page);
}

bool ProbePageHistory::go_forward() {
  if (forward_M.empty())
    return false;
  ProbeHistoryEntry left = ProbeHistoryEntry::of(current_page_M);
  // The pages ahead are stored nearest first, so the next page is at the front, while the page
  // being left joins the back of back_M as its newest entry.
  const std::shared_ptr<ProbePage> page = forward_M.front().restore();
  back_M.push_back(std::move(left));
  forward_M.pop_front();
  return set_current(page);
}

bool ProbePageHistory::go_to(const std::shared_ptr<ProbePage>& page_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_unit, page_A);
  back_M.push_back(ProbeHistoryEntry::of(current_page_M));
  // With A behind, B current and C, D ahead, going to C gives A, B behind and D ahead, whereas
  // going to another page X drops both C and D. When C is taken off, its saved state goes with it
  // and is not restored.
  if (!forward_M.empty() && forward_M.front().page == page_A)
    forward_M.pop_front();
  else
    forward_M.clear();
  return set_current(page_A);
}

bool ProbePageHistory::go_to_index(std::uint32_t position_A) {
  // The position counts in key order, not along the path. The jump is a new step through go_to, so
  // it lengthens the path and may drop the pages ahead.
  const ProbePageList pages = index_pages();
  LV_CHECK_INDEX(probe_dialog_unit, position_A, pages.size(), true);
  return go_to(pages[position_A]);
}

bool ProbePageHistory::go_to_path(std::uint32_t position_A) {
  // Path positions run through the pages behind, then the current page, then those ahead, so the
  // number of pages behind is the current page's own position.
  const std::size_t behind = back_M.size();
  LV_CHECK_INDEX(probe_dialog_unit, position_A, behind + 1 + forward_M.size(), true);
  if (position_A == behind)
    return false;
  ProbeHistoryEntry left = ProbeHistoryEntry::of(current_page_M);
  // In the path A B C D E with C current, position 0 restores A. C goes in front of D first, then
  // B in front of C, so the pages ahead become B C D E and nothing stays behind. Swapping the two
  // insertions would put C before B.
  if (position_A < behind) {
    const auto target = back_M.begin() + position_A;
    const std::shared_ptr<ProbePage> page = target->restore();
    forward_M.push_front(std::move(left));
    forward_M.insert(forward_M.begin(), std::next(target), back_M.end());
    back_M.erase(target, back_M.end());
    return set_current(page);
  }
  // The subtraction skips the pages behind and the current one: in A B C D E with C current,
  // position 4 gives offset 4 - 2 - 1 = 1, which is E. C is appended behind before D is, which
  // keeps the path order, and then D and E leave the pages ahead.
  const auto target = forward_M.begin() + (position_A - behind - 1);
  const std::shared_ptr<ProbePage> page = target->restore();
  back_M.push_back(std::move(left));
  back_M.insert(back_M.end(), forward_M.begin(), target);
  forward_M.erase(forward_M.begin(), std::next(target));
  return set_current(page);
}

// Only the index changes. Entries on the path hold on to their own page object, even when its key
// now leads to another page.
void ProbePageHistory::register_page(const std::shared_ptr<ProbePage>& page_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_unit, page_A);
  pages_M.insert_or_assign(page_A->page_key(), page_A);
}

std::shared_ptr<ProbePage> ProbePageHistory::find_page(const std::string& key_A) const {
  const auto found = pages_M.find(key_A);
  return found == pages_M.end() ? nullptr : found->second;
}

void ProbePageHistory::clear() {
  back_M.clear();
  forward_M.clear();
  pages_M.clear();
  // The current page must be filed again because the index was just emptied; the index size is
  // then 1, and can_clear_history answers false.
  register_page(current_page_M);
}

void ProbePageHistory::reset(const std::shared_ptr<ProbePage>& page_A) {
  // Built before anything is swapped, so an empty page raises while the old history is still
  // whole.
  ProbePageHistory fresh(page_A);
  swap(fresh);
}

ProbePageList ProbePageHistory::index_pages() const {
  ProbePageList pages;
  pages.reserve(pages_M.size());
  for (const auto& [key, page] : pages_M)
    pages.push_back(page);
  return pages;
}

// Walks the map in the same order as index_pages, so the position fits that list as long as no
// page is registered in between.
std::uint32_t ProbePageHistory::index_position() const {
  std::uint32_t position = 0;
  for (const auto& [key, page] : pages_M) {
    if (page == current_page_M)
      break;
    ++position;
  }
  return position;
}

ProbePageList ProbePageHistory::path_pages() const {
  ProbePageList pages;
  pages.reserve(back_M.size() + 1 + forward_M.size());
  for (const ProbeHistoryEntry& entry : back_M)
    pages.push_back(entry.page);
  pages.push_back(current_page_M);
  for (const ProbeHistoryEntry& entry : forward_M)
    pages.push_back(entry.page);
  return pages;
}

ProbeDialog::ProbeDialog() : history_M(make_opening_page()) {}

ProbeDialog::~ProbeDialog() = default;

void ProbeDialog::choose_option(const std::string& option_id_A,
                                const ProbeItemValue& item_value_A) {
  current_page()->choose_option(option_id_A, item_value_A);
}

bool ProbeDialog::show() {
  const std::shared_ptr<ProbeDialogControl> dialog_control = control();
  // Comes before the window is shown, so that it appears with the present state and with newly
  // obtained page controls.
  dialog_control->rebuild();
  return dialog_control->show();
}

bool ProbeDialog::open_display(const std::shared_ptr<ProbePage>& page_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_unit, page_A);
  history_M = ProbePageHistory(page_A);
  return show();
}

void ProbeDialog::reset(const std::shared_ptr<ProbePage>& page_A) {
  LV_REQUIRE_NOT_NULL(probe_dialog_unit, page_A);
  history_M.reset(page_A);
}

// An unchanged page keeps its control, because it is still on the screen. The release comes before
// the update, which asks for the control of the new current page. The update runs even without a
// change, since a step to the same page can still alter the path.
void ProbeDialog::finish_move(const std::shared_ptr<ProbePage>& old_page_A, bool changed_A) {
  // Without a dialog control there is no page-control factory, so no page control to hand back.
  if (changed_A)
    if (const std::shared_ptr<ProbeDialogControl> dialog_control = live_control())
      dialog_control->release_page_control(old_page_A);
  update_control();
}

void ProbeDialog::go_forward() {
  const std::shared_ptr<ProbePage> old_page = current_page();
  const std::shared_ptr<ProbeAction> action = old_page->action();
  if (action && !action->is_null()) {
    // A page action takes its own step, with its own release and update.
    action->execute();
    update_control();
    return;
  }
  finish_move(old_page, history_M.go_forward());
}

void ProbeDialog::go_back() {
  // A copy, not a reference: current_page() refers to the history's own member, which the move
  // overwrites, so a reference would name the new page by the time the old one's control is
  // released.
  const std::shared_ptr<ProbePage> old_page = current_page();
  finish_move(old_page, history_M.go_back());
}

void ProbeDialog::go_to_page(const std::shared_ptr<ProbePage>& page_A) {
  const std::shared_ptr<ProbePage> old_page = current_page();
  finish_move(old_page, history_M.go_to(page_A));
}

void ProbeDialog::go_to_index_page(std::uint32_t position_A) {
  const std::shared_ptr<ProbePage> old_page = current_page();
  finish_move(old_page, history_M.go_to_index(position_A));
}

void ProbeDialog::go_to_path_page(std::uint32_t position_A) {
  const std::shared_ptr<ProbePage> old_page = current_page();
  finish_move(old_page, history_M.go_to_path(position_A));
}

void ProbeDialog::clear_history() {
  history_M.clear();
  update_control();
}

void ProbeDialog::set_show_all(bool on_A) {
  current_page()->set_show_all(on_A);
  update_control();
}

std::shared_ptr<ProbePage> ProbeDialog::find_page(const std::string& key_A) const {
  return history_M.find_page(key_A);
}

void ProbeDialog::register_page(const std::shared_ptr<ProbePage>& page_A) {
  history_M.register_page(page_A);
}

bool ProbeDialog::offers_show_all() const {
  return current_page()->offers_show_all();
}

bool ProbeDialog::shows_all() const {
  return current_page()->shows_all();
}

// Has to agree with go_forward, which takes either of these two ways. The order of the tests
// differs without harm: here one of them is enough, while go_forward prefers the action even when
// pages lie ahead.
bool ProbeDialog::can_go_forward() const {
  if (history_M.has_forward_pages())
    return true;
  const std::shared_ptr<ProbeAction> action = current_page()->action();
  return action && !action->is_null();
}

} // namespace LVUserLogic
