#pragma once

#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/ProbeAction.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbeContext.h"

#include <memory>
#include <string>
#include <type_traits>

namespace LVUserLogic {

class ProbeDialog;
class ProbePage;

// An option that opens the page of a display in the dialog: the page the dialog keeps under the
// option's id, made and registered on first use. The dialog is held weakly, so options never
// keep it alive.
class ProbePageAction : public ProbeAction {
public:
  // Goes to the page and counts the run. A dialog that no longer exists raises "dialog is null!"
  // and nothing is counted; so does any failure to find or make the page.
  void execute() override;
  bool is_null() const override { return false; }
  int use_count() const override { return use_count_M; }
  virtual std::shared_ptr<ProbePage> make_page(const std::string& key_A) = 0;

protected:
  explicit ProbePageAction(std::weak_ptr<ProbeDialog> dialog_A);

private:
  const std::weak_ptr<ProbeDialog> dialog_M;
  int use_count_M = 0;
};

namespace Detail {
// Raises "display_A is null!".
void require_display(const void* display_A);
} // namespace Detail

// The page action of a display of a page kind: its label is the display's option phrase, asked
// anew each time; its id, fixed when it is made, is the display's option id.
template <class Page, class Display>
class ProbePageActionOf : public ProbePageAction {
public:
  // An empty display raises "display_A is null!".
  ProbePageActionOf(std::weak_ptr<ProbeDialog> dialog_A, std::shared_ptr<Display> display_A)
      : ProbePageAction(std::move(dialog_A)),
        key_M((Detail::require_display(display_A.get()), display_A->option_id())),
        display_M(std::move(display_A)) {}

  std::string label() const override { return display_M->option_phrase(); }
  std::string option_id() const override { return key_M; }
  std::shared_ptr<ProbePage> make_page(const std::string& key_A) override {
    if constexpr (std::is_same_v<Page, ProbeChoicePage>)
      return make_probe_choice_page(key_A, display_M);
    else
      return make_probe_confirm_page(key_A, display_M);
  }

private:
  const std::string key_M;
  const std::shared_ptr<Display> display_M;
};

using ProbeChoicePageAction = ProbePageActionOf<ProbeChoicePage, ProbeChoiceDisplay>;
using ProbeConfirmPageAction = ProbePageActionOf<ProbeConfirmPage, ProbeConfirmDisplay>;

// The only makers of page actions: each makes its display of the subject (whose constructor's
// failures pass through) and the action that opens the display's page under its option id.
//
// Confirm pages.
std::shared_ptr<ProbeAction> make_activate_base_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                       const ProbeContext& probe_context_A,
                                                       const LVCore::Piece& element_A);
std::shared_ptr<ProbeAction>
make_activate_word_sum_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                              const ProbeContext& probe_context_A,
                              const LVCore::WordSum& word_sum_A);
std::shared_ptr<ProbeAction> make_check_base_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                    const ProbeContext& probe_context_A,
                                                    const LVCore::Piece& element_A);
std::shared_ptr<ProbeAction> make_check_word_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                    const ProbeContext& probe_context_A,
                                                    const LVCore::Piece& word_A);
std::shared_ptr<ProbeAction> make_check_word_sum_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                        const ProbeContext& probe_context_A,
                                                        const LVCore::WordSum& word_sum_A);
std::shared_ptr<ProbeAction> make_view_family_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                     const ProbeContext& probe_context_A,
                                                     const LVCore::Piece& element_A);
// Choice pages.
std::shared_ptr<ProbeAction> make_analyse_target_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                        const ProbeContext& probe_context_A,
                                                        const LVCore::Piece& target_A);
// The piece explored as a base, and as a target word: both lead to one page.
std::shared_ptr<ProbeAction> make_explore_base_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                      const ProbeContext& probe_context_A,
                                                      const LVCore::Piece& element_A);
std::shared_ptr<ProbeAction> make_explore_word_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                      const ProbeContext& probe_context_A,
                                                      const LVCore::Piece& word_A);
std::shared_ptr<ProbeAction>
make_explore_word_sum_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                             const ProbeContext& probe_context_A,
                             const LVCore::WordSum& word_sum_A);

} // namespace LVUserLogic
