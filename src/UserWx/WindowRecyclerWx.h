#pragma once

#include <wx/window.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class BlockWx;

namespace LVCore {
class LexicalPiece;
} // namespace LVCore

namespace LVUserLogic {
class Block;
} // namespace LVUserLogic

namespace LVUserWx {

// Containers of many cells (the gallery's column, the word matrix and each of its boxes) have
// windows only for the places near the view, and keep the windows they no longer need hidden for
// later places: making a native window costs many times what showing a parked one again does. A
// window serves a place while it is shown; a parked one waits hidden, showing nothing, and every
// walk over what a container shows passes it by.
inline bool is_in_service(const wxWindow& window_A) {
  return window_A.IsShown();
}
// The children of window_A that serve, in the order of the window tree.
std::vector<wxWindow*> children_in_service(const wxWindow& window_A);
// The cells that serve within window_A, in the order of the window tree, which is their order on
// the screen: its children that are cells, and the cells of its other children (a box of the word
// matrix).
std::vector<BlockWx*> cells_in_service(const wxWindow& window_A);

// The nearest window, from the one with the keyboard up to its top-level window, that is_A holds
// for; null when none is, or nothing in this program has the keyboard.
wxWindow* around_focus(const std::function<bool(const wxWindow&)>& is_A);

// Adds to models_A the models that window_A shows: its own cell's, or those of the cells that serve
// within it.
void add_models_shown(const wxWindow& window_A, std::vector<const LVUserLogic::Block*>& models_A);
// Has window_A show cell_A: a window that shows it already only shows what changed, any other is
// bound to it anew.
void show_cell(BlockWx& window_A, const std::shared_ptr<LVUserLogic::Block>& cell_A);

// Whether window_A is a cell whose in-place editor is open, or holds one among its children.
bool holds_open_editor(const wxWindow& window_A);
// The child of window_A that keeps its window wherever the view goes: the first serving that has
// the keyboard or an open in-place editor inside it; null when none.
wxWindow* kept_child(const wxWindow& window_A);
// Adds to places_A, places among count_A in ascending order, the place kept_A and its neighbours,
// so that the keyboard goes from the kept window to the windows beside it. Nothing for a kept_A
// beyond the places.
void add_kept_places(std::vector<std::size_t>& places_A, std::size_t kept_A, std::size_t count_A);

// Puts order_A, the children of window_A that serve, in that order in the window tree, in which
// the keyboard goes from window to window; nothing when they are in it already.
void keep_tab_order(const wxWindow& window_A, const std::vector<wxWindow*>& order_A);

// Gives a container's windows to the places that need one. The container names, each time, the
// places without a window that need one and the windows that are free to serve others (those of
// the places that went away, or after a refill all of them), in their order. A place takes:
// first the free window that already shows one of its models, since a model must not be bound to
// a second window while another still shows it; then the kept window, the one that held the
// keyboard or an in-place editor as a refill began, when the place is the one it is kept for;
// then the next free window; then a parked one; and only then a new one. The free windows that no
// place took are parked (up to most_parked_A of the container's windows wait so), the others
// destroyed.
//
// Window is a window class whose park() hides it and has it show nothing.
template <class Window>
class WindowRecycler {
public:
  using Models = std::span<const std::shared_ptr<LVUserLogic::Block>>;
  static constexpr std::size_t none = std::size_t(-1);

  // The windows are children of parent_A; make_A makes a new one there.
  WindowRecycler(wxWindow& parent_A, std::size_t most_parked_A, std::function<Window*()> make_A)
      : parent_M(parent_A), most_parked_M(most_parked_A), make_M(std::move(make_A)) {}

  // A window for each of count_A places, in order, whose models models_of_A gives for a place;
  // the kept window kept_window_A (one of free_A, or null) is kept for the place kept_place_A.
  // Windows taken from the parked ones are shown again; what each window then shows is the
  // container's to set.
  std::vector<Window*> give(std::vector<Window*> free_A, std::size_t count_A,
                            const std::function<Models(std::size_t)>& models_of_A,
                            Window* kept_window_A = nullptr, std::size_t kept_place_A = none) {
    std::vector<Window*> given(count_A, nullptr);
    take_showing(free_A, given, models_of_A);
    if (kept_window_A && kept_place_A < count_A && !given[kept_place_A])
      if (const auto at = std::find(free_A.begin(), free_A.end(), kept_window_A);
          at != free_A.end())
        given[kept_place_A] = std::exchange(*at, nullptr);
    std::vector<Window*> parked_windows = parked();
    auto next_free = free_A.begin();
    auto next_parked = parked_windows.begin();
    for (Window*& window : given) {
      if (window)
        continue;
      next_free = std::find_if(next_free, free_A.end(), [](Window* free_B) { return free_B; });
      if (next_free != free_A.end()) {
        window = std::exchange(*next_free, nullptr);
      } else if (next_parked != parked_windows.end()) {
        window = *next_parked++;
        window->Show();
      } else {
        window = make_M();
      }
    }
    std::size_t still_parked = static_cast<std::size_t>(parked_windows.end() - next_parked);
    for (Window* window : free_A) {
      if (!window)
        continue;
      if (still_parked < most_parked_M) {
        window->park();
        ++still_parked;
      } else {
        window->Destroy();
      }
    }
    return given;
  }

private:
  // The free windows that show a model of a place, given to the first such place.
  void take_showing(std::vector<Window*>& free_A, std::vector<Window*>& given_A,
                    const std::function<Models(std::size_t)>& models_of_A) const {
    std::unordered_map<const LVUserLogic::Block*, std::size_t> shown_in;
    std::vector<const LVUserLogic::Block*> models;
    for (std::size_t k = 0; k < free_A.size(); ++k) {
      models.clear();
      if (free_A[k])
        add_models_shown(*free_A[k], models);
      for (const LVUserLogic::Block* model : models)
        shown_in.emplace(model, k);
    }
    for (std::size_t place = 0; place < given_A.size() && !shown_in.empty(); ++place)
      for (const auto& model : models_of_A(place)) {
        const auto found = shown_in.find(model.get());
        if (found == shown_in.end() || !free_A[found->second])
          continue;
        given_A[place] = std::exchange(free_A[found->second], nullptr);
        break;
      }
  }

  // The container's parked windows, in the order of the window tree.
  std::vector<Window*> parked() const {
    std::vector<Window*> windows;
    for (wxWindow* child : parent_M.GetChildren())
      if (auto* window = dynamic_cast<Window*>(child); window && !is_in_service(*window))
        windows.push_back(window);
    return windows;
  }

  wxWindow& parent_M;
  std::size_t most_parked_M;
  std::function<Window*()> make_M;
};

// What a refill keeps the keyboard, and the thick frame of the cell under the pointer, on: the
// cell now in the same place, or, in a container that sorts its cells by their elements (the
// gallery), the cell that shows the same element, wherever the new order puts it: a learner who
// has just edited a cell there expects to find the keyboard and the frame on it.
enum class KeptBy { place, element };

// Keeps the keyboard on a container's cells while the container is refilled: it notes the cell
// that has the keyboard when it is made, by its place among the container's cells (and by its
// element, kept_by_A saying so), and when it goes, gives the keyboard to the cell now in that
// place if it went with the windows no longer needed (or stayed in one now hidden), or by element
// to the cell that shows that element, given a window and brought into view, if the cell with the
// keyboard shows another one now. A refill that keeps its windows and their cells keeps the
// keyboard by itself, and one that took the keyboard to another control leaves it there. By
// element, the thick frame of the cell under the pointer goes to the cell that shows its element,
// when a window of the container shows it.
class KeptCellFocus {
public:
  explicit KeptCellFocus(wxWindow& container_A, KeptBy kept_by_A = KeptBy::place);
  ~KeptCellFocus();
  KeptCellFocus(const KeptCellFocus&) = delete;
  KeptCellFocus& operator=(const KeptCellFocus&) = delete;

private:
  void keep_keyboard() const;
  void keep_pointer_frame() const;

  wxWindow& container_M;
  // The focused cell's place in the container, or -1 when the keyboard was elsewhere.
  std::ptrdiff_t place_M = -1;
  // By element: the elements of the cell with the keyboard and of the cell under the pointer;
  // null for none.
  std::shared_ptr<LVCore::LexicalPiece> focused_element_M;
  std::shared_ptr<LVCore::LexicalPiece> pointer_element_M;
};

// The element that cell_A shows; null for a cell without a control.
std::shared_ptr<LVCore::LexicalPiece> element_shown(const BlockWx& cell_A);
// The first cell serving within window_A that shows element_A; null when none does.
BlockWx* cell_showing(const wxWindow& window_A,
                      const std::shared_ptr<LVCore::LexicalPiece>& element_A);

} // namespace LVUserWx
