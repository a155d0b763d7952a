/*
 * Answers read-only questions about the session, its word sum and the layout by forwarding them to
 * a delegate that can be replaced. Without a given delegate the enquirer starts with one that
 * returns fixed answers, so it can be queried before a session exists. The real delegate reads the
 * shared session, language and layout objects on each call and caches nothing, so its answers
 * follow their changes. Analyses of the word sum work on a copy without blank terms, while the
 * plain state queries read the session's own objects.
 */
#include "src/UserLogic/MainStateEnquirer.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/RateWordSum.h"
#include "src/Core/RefineWordSum.h"
#include "src/Core/ValidateWordSum.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainLayout.h"

namespace LVUserLogic {

using namespace LVLayout;

namespace {
constexpr const char* main_state_enquirer_unit = "src/UserLogic/MainStateEnquirer";
} // namespace

namespace Detail {

// Gives constant answers and needs no session. Two differ from the false or 0 of the rest: the
// rating is 1 and the automatic matrix counts as on. Layout and page numbers are ignored, so a
// number out of range gives false here and no error.
class NullMainStateEnquirer : public AbstractMainStateEnquirer {
public:
  bool specimen_in_word_family() const override { return false; }
  int active_word_sum_rating() const override { return 1; }
  bool has_pivot_element() const override { return false; }
  bool has_specimen() const override { return false; }
  bool has_target() const override { return false; }
  bool automatic_matrix_on() const override { return true; }
  bool active_word_sum_blank() const override { return false; }
  bool active_word_sum_is_initial() const override { return false; }
  bool is_current_layout(MainLayoutNumber) const override { return false; }
  bool page_shown(MainPageNumber) const override { return false; }
  bool active_word_sum_validates() const override { return false; }
  bool active_word_sum_has_refinement() const override { return false; }
  unsigned word_family_size() const override { return 0; }
};

// Shares ownership of its four sources, so they live at least as long as this delegate.
class MainStateEnquirerDefault : public AbstractMainStateEnquirer {
public:
  MainStateEnquirerDefault(const std::shared_ptr<LVSession::SessionState>& state_A,
                           const std::shared_ptr<LVCore::LanguageStore>& reference_A,
                           const std::shared_ptr<MainLayout>& layout_A,
                           const std::shared_ptr<bool>& automatic_matrix_state_A)
      : state_M(state_A), reference_M(reference_A), layout_M(layout_A),
        automatic_matrix_state_M(automatic_matrix_state_A) {
    // The parameters are tested, not the members, so that the message names the argument, as in
    // "state_A is null!".
    LV_REQUIRE_NOT_NULL(main_state_enquirer_unit, state_A);
    LV_REQUIRE_NOT_NULL(main_state_enquirer_unit, reference_A);
    LV_REQUIRE_NOT_NULL(main_state_enquirer_unit, layout_A);
    LV_REQUIRE_NOT_NULL(main_state_enquirer_unit, automatic_matrix_state_A);
  }

  // Looks for the anchor word's piece among the results of the word family. A blank anchor word
  // gets no special treatment here; callers can ask has_specimen for that.
  bool specimen_in_word_family() const override {
    return state_M->word_family()->has_result(state_M->anchor_word()->piece());
  }
  // The rating is computed anew on each call, from a fresh copy of the word sum, so repeated
  // queries repeat the work.
  int active_word_sum_rating() const override {
    return LVCore::rate_word_sum(active_without_blanks(), reference_M, nullptr);
  }
  bool has_pivot_element() const override { return !state_M->pivot_element()->is_blank(); }
  bool has_specimen() const override { return !state_M->anchor_word()->is_blank(); }
  // The target is the result side of the current word sum, so this changes as soon as that cell is
  // filled or emptied.
  bool has_target() const override { return !state_M->current_word_sum()->result()->is_blank(); }
  bool automatic_matrix_on() const override { return *automatic_matrix_state_M; }
  // Asks the session's word sum itself, not the copy without blank terms that the analyses use.
  bool active_word_sum_blank() const override { return state_M->current_word_sum()->is_blank(); }
  bool active_word_sum_is_initial() const override {
    return LVSession::is_default_word_sum(*state_M);
  }
  // No range check is made: a number that names no layout simply compares unequal and gives false.
  bool is_current_layout(MainLayoutNumber layout_A) const override {
    return layout_M->is_current_layout(layout_A);
  }
  // The layout passes this on to its control, so it raises "result is null!" while none is
  // attached, and "Container index out of range." for a bad page number.
  bool page_shown(MainPageNumber page_A) const override { return layout_M->page_shown(page_A); }
  bool active_word_sum_validates() const override {
    return LVCore::validate_word_sum(active_without_blanks(), nullptr);
  }
  // Only whether a refinement exists is reported; the refinement found is discarded. The pattern
  // store is fetched from the reference on each call.
  bool active_word_sum_has_refinement() const override {
    return LVCore::refine_word_sum(active_without_blanks(), reference_M->pattern_store(), nullptr)
        .has_value();
  }
  unsigned word_family_size() const override {
    return static_cast<unsigned>(state_M->word_family()->size());
  }

private:
  // The analyses judge what the user has written, not the empty cells around it; the session's
  // word sum itself is left alone.
  LVCore::WordSum active_without_blanks() const {
    // Copied on each call, so an edit made between two queries is seen by the second.
    LVCore::WordSum copy = *state_M->current_word_sum();
    copy.remove_blank_terms();
    return copy;
  }

  std::shared_ptr<LVSession::SessionState> state_M;
  std::shared_ptr<LVCore::LanguageStore> reference_M;
  std::shared_ptr<MainLayout> layout_M;
  // A flag shared with whoever switches it: a change made through another pointer shows in the
  // next query.
  std::shared_ptr<bool> automatic_matrix_state_M;
};

} // namespace Detail

MainStateEnquirer::MainStateEnquirer()
    : delegate_M(std::make_shared<Detail::NullMainStateEnquirer>()) {}

MainStateEnquirer::MainStateEnquirer(const std::shared_ptr<AbstractMainStateEnquirer>& delegate_A)
    : delegate_M(delegate_A) {
  LV_REQUIRE_NOT_NULL(main_state_enquirer_unit, delegate_M);
}

// The check comes before the assignment, so a refused empty pointer leaves the previous delegate
// in place.
void MainStateEnquirer::set_delegate(const std::shared_ptr<AbstractMainStateEnquirer>& delegate_A) {
  LV_REQUIRE_NOT_NULL(main_state_enquirer_unit, delegate_A);
  delegate_M = delegate_A;
}

// This and the queries below forward without testing delegate_M: both constructors and
// set_delegate ensure that it is not null.
bool MainStateEnquirer::specimen_in_word_family() const {
  return delegate_M->specimen_in_word_family();
}
int MainStateEnquirer::active_word_sum_rating() const {
  return delegate_M->active_word_sum_rating();
}
bool MainStateEnquirer::has_pivot_element() const {
  return delegate_M->has_pivot_element();
}
bool MainStateEnquirer::has_specimen() const {
  return delegate_M->has_specimen();
}
bool MainStateEnquirer::has_target() const {
  return delegate_M->has_target();
}
bool MainStateEnquirer::automatic_matrix_on() const {
  return delegate_M->automatic_matrix_on();
}
bool MainStateEnquirer::active_word_sum_blank() const {
  return delegate_M->active_word_sum_blank();
}
bool MainStateEnquirer::active_word_sum_is_initial() const {
  return delegate_M->active_word_sum_is_initial();
}
bool MainStateEnquirer::is_current_layout(MainLayoutNumber layout_A) const {
  return delegate_M->is_current_layout(layout_A);
}
bool MainStateEnquirer::page_shown(MainPageNumber page_A) const {
  return delegate_M->page_shown(page_A);
}
bool MainStateEnquirer::active_word_sum_validates() const {
  return delegate_M->active_word_sum_validates();
}
bool MainStateEnquirer::active_word_sum_has_refinement() const {
  return delegate_M->active_word_sum_has_refinement();
}
unsigned MainStateEnquirer::word_family_size() const {
  return delegate_M->word_family_size();
}

// An empty argument makes the constructor throw, so no partly wired delegate is returned.
std::shared_ptr<AbstractMainStateEnquirer>
make_main_state_enquirer(const std::shared_ptr<LVSession::SessionState>& state_A,
                         const std::shared_ptr<LVCore::LanguageStore>& reference_A,
                         const std::shared_ptr<MainLayout>& layout_A,
                         const std::shared_ptr<bool>& automatic_matrix_state_A) {
  return std::make_shared<Detail::MainStateEnquirerDefault>(state_A, reference_A, layout_A,
                                                            automatic_matrix_state_A);
}

// Since set_delegate refuses an empty pointer, passing this object is the way to go back to the
// fixed answers.
std::shared_ptr<AbstractMainStateEnquirer> make_null_main_state_enquirer() {
  return std::make_shared<Detail::NullMainStateEnquirer>();
}

} // namespace LVUserLogic
