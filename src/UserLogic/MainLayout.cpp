#include "src/UserLogic/MainLayout.h"

#include "kiv/dynamic_context.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/MainLayoutControl.h"

#include <cstdint>

namespace LVUserLogic {

using namespace LVLayout;

namespace {

constexpr const char* main_layout_unit = "src/UserLogic/MainLayout";

constexpr std::array<const char*, main_layout_count> layout_names = {
    "own_layout", "initial_layout", "building_word_sum", "word_matrix", "findings_log"};

// Row: layout, column: page. The guide bar column is all zero: its page follows the flag.
constexpr std::uint8_t default_pages[main_layout_count][main_page_count] = {
    // mes spe gal sum det lst fam mat not fnd wel gui
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // own_layout
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, // initial_layout
    {0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0}, // building_word_sum
    {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}, // word_matrix
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, // findings_log
};

// As an unsigned index, so that a negative number fails the same check as a large one.
std::size_t index_of(int number_A) {
  return static_cast<std::size_t>(static_cast<unsigned>(number_A));
}

} // namespace

void check_layout_number(MainLayoutNumber layout_A) {
  LV_CHECK_INDEX(main_layout_unit, index_of(layout_A), main_layout_count, true);
}

void check_page_number(MainPageNumber page_A) {
  LV_CHECK_INDEX(main_layout_unit, index_of(page_A), main_page_count, true);
}

bool default_page_shown(MainLayoutNumber layout_A, MainPageNumber page_A) {
  check_layout_number(layout_A);
  check_page_number(page_A);
  return default_pages[layout_A][page_A] != 0;
}

std::string saved_layout_key(MainLayoutNumber layout_A) {
  check_layout_number(layout_A);
  return std::string("layout.") + layout_names[layout_A] + ".saved";
}

std::shared_ptr<kiv::dynamic_context> make_main_layout_context() {
  return std::make_shared<kiv::dynamic_context>();
}

MainLayout::MainLayout(const std::shared_ptr<kiv::dynamic_context>& main_layout_context_A) {
  LV_REQUIRE_NOT_NULL(main_layout_unit, main_layout_context_A);
}

MainLayout::~MainLayout() = default;

std::string MainLayout::current_perspective() const {
  return current_perspectives_M[current_layout_M];
}

bool MainLayout::own_layout_defined() const {
  return !current_perspectives_M[own_layout].empty();
}

std::string MainLayout::current_layout_key() const {
  return saved_layout_key(current_layout_M);
}

bool MainLayout::page_shown(MainPageNumber page_A) const {
  check_page_number(page_A);
  return control()->page_shown(page_A);
}

bool MainLayout::perspective_is_default() const {
  return view_perspective() == default_perspectives_M[current_layout_M];
}

bool MainLayout::perspective_is_saved() const {
  const std::string& saved = saved_perspectives_M[current_layout_M];
  if (saved.empty())
    return perspective_is_default();
  return view_perspective() == saved;
}

MainLayout::Mnemonic MainLayout::mnemonic() const {
  return Mnemonic{current_layout_M, view_perspective(), guide_bar_M};
}

void MainLayout::set_saved_layout(const std::string& key_A, const std::string& value_A) {
  for (std::size_t layout = 0; layout < main_layout_count; ++layout) {
    if (key_A == saved_layout_key(static_cast<MainLayoutNumber>(layout))) {
      current_perspectives_M[layout] = value_A;
      saved_perspectives_M[layout] = value_A;
      return;
    }
  }
  throw LVException::LogicError("Trying to set unknown layout key.");
}

void MainLayout::view_layout(MainLayoutNumber layout_A) {
  check_layout_number(layout_A);
  record_perspective();
  // The layout on screen, viewed again as every post views the word matrix, keeps what it shows:
  // applying it again would only have the view lay the whole window out and paint it.
  if (layout_shown_M && layout_A == current_layout_M)
    return;
  ensure_default_perspective(layout_A);
  current_layout_M = layout_A;
  update_control();
  layout_shown_M = true;
}

void MainLayout::view_initial_layout() {
  view_layout(initial_layout);
}

void MainLayout::view_or_hide_page(MainPageNumber page_A, bool shown_A) {
  check_page_number(page_A);
  control()->show_page(page_A, shown_A);
  // Recorded after the change, so that the layout keeps it when the user leaves and returns.
  record_perspective();
  if (page_A == guide_bar_page)
    guide_bar_M = shown_A;
  update_control();
}

void MainLayout::view_guide_bar(bool on_A) {
  record_perspective();
  guide_bar_M = on_A;
  update_control();
}

void MainLayout::adopt_layout() {
  record_perspective();
  current_perspectives_M[own_layout] = current_perspectives_M[current_layout_M];
  current_layout_M = own_layout;
  update_control();
}

void MainLayout::restore_layout_defaults() {
  current_perspectives_M[current_layout_M].clear();
  // The own layout has no defaults of its own: it is forgotten, and the initial layout's
  // defaults are what the user gets, not that layout as it was last left.
  if (current_layout_M == own_layout) {
    current_layout_M = initial_layout;
    current_perspectives_M[current_layout_M].clear();
  }
  ensure_default_perspective(current_layout_M);
  update_control();
  default_perspectives_M[current_layout_M] = view_perspective();
}

void MainLayout::restore_saved_layout() {
  const std::string saved = saved_perspectives_M[current_layout_M];
  // With nothing saved the default arrangement counts as saved, as the queries that enable
  // this request assume; the own layout has no default and keeps what it shows.
  if (!saved.empty())
    current_perspectives_M[current_layout_M] = saved;
  else if (!default_perspectives_M[current_layout_M].empty())
    current_perspectives_M[current_layout_M] = default_perspectives_M[current_layout_M];
  update_control();
  layout_shown_M = true;
  if (!saved.empty())
    saved_perspectives_M[current_layout_M] = view_perspective();
  else
    default_perspectives_M[current_layout_M] = view_perspective();
}

void MainLayout::restore(const Mnemonic& mnemonic_A) {
  check_layout_number(mnemonic_A.layout);
  record_perspective();
  ensure_default_perspective(mnemonic_A.layout);
  current_layout_M = mnemonic_A.layout;
  current_perspectives_M[current_layout_M] = mnemonic_A.perspective;
  guide_bar_M = mnemonic_A.guide_bar;
  update_control();
  layout_shown_M = true;
}

void MainLayout::note_saved_perspective() {
  record_perspective();
  saved_perspectives_M[current_layout_M] = view_perspective();
}

std::string MainLayout::view_perspective() const {
  return control()->perspective();
}

void MainLayout::record_perspective() {
  // Before the first layout is shown the view holds no arrangement of any layout.
  if (layout_shown_M)
    current_perspectives_M[current_layout_M] = view_perspective();
}

void MainLayout::ensure_default_perspective(MainLayoutNumber layout_A) {
  if (layout_A == own_layout)
    return;
  if (default_perspectives_M[layout_A].empty()) {
    control()->show_default_pages(layout_A, guide_bar_M);
    default_perspectives_M[layout_A] = view_perspective();
  }
  if (current_perspectives_M[layout_A].empty())
    current_perspectives_M[layout_A] = default_perspectives_M[layout_A];
}

} // namespace LVUserLogic
