#pragma once

#include "src/UserLogic/LVLayout.h"

#include <memory>

namespace LVCore {
class LanguageStore;
} // namespace LVCore

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

class MainLayout;

// The questions about the investigation and the main window from which the "Ideas for Next
// Steps" guide is chosen, so that the guide never reads the models itself. Every answer is
// worked out afresh at each call.
class AbstractMainStateEnquirer {
public:
  virtual ~AbstractMainStateEnquirer() = default;

  // The word family holds a word sum whose result is the specimen word.
  virtual bool specimen_in_word_family() const = 0;
  // The active word sum's level on the likelihood scale (0 to 6), without its blank cells.
  virtual int active_word_sum_rating() const = 0;
  virtual bool has_pivot_element() const = 0;
  virtual bool has_specimen() const = 0;
  // The active word sum's result is filled in.
  virtual bool has_target() const = 0;
  virtual bool automatic_matrix_on() const = 0;
  // Every cell and the result of the active word sum are blank.
  virtual bool active_word_sum_blank() const = 0;
  // The active word sum still reads as the starting sum of the working element.
  virtual bool active_word_sum_is_initial() const = 0;
  virtual bool is_current_layout(LVLayout::MainLayoutNumber layout_A) const = 0;
  virtual bool page_shown(LVLayout::MainPageNumber page_A) const = 0;
  // The active word sum, without its blank cells, passes validation.
  virtual bool active_word_sum_validates() const = 0;
  // The active word sum, without its blank cells, can be refined against its result.
  virtual bool active_word_sum_has_refinement() const = 0;
  virtual unsigned word_family_size() const = 0;
};

// Answers through a delegate, which it always has: a fixed-answer enquirer when none is given.
// The base of the guide author, which thus asks its questions of itself.
class MainStateEnquirer : public AbstractMainStateEnquirer {
public:
  MainStateEnquirer();
  // An empty delegate raises "delegate_M is null!".
  explicit MainStateEnquirer(const std::shared_ptr<AbstractMainStateEnquirer>& delegate_A);

  // An empty delegate raises "delegate_A is null!" and keeps the old one.
  void set_delegate(const std::shared_ptr<AbstractMainStateEnquirer>& delegate_A);

  bool specimen_in_word_family() const override;
  int active_word_sum_rating() const override;
  bool has_pivot_element() const override;
  bool has_specimen() const override;
  bool has_target() const override;
  bool automatic_matrix_on() const override;
  bool active_word_sum_blank() const override;
  bool active_word_sum_is_initial() const override;
  bool is_current_layout(LVLayout::MainLayoutNumber layout_A) const override;
  bool page_shown(LVLayout::MainPageNumber page_A) const override;
  bool active_word_sum_validates() const override;
  bool active_word_sum_has_refinement() const override;
  unsigned word_family_size() const override;

private:
  std::shared_ptr<AbstractMainStateEnquirer> delegate_M;
};

// Answers from the live models, shared with the main window: the session state, the language
// store that ratings and refinements use, the main layout and the automatic word matrix flag
// (the very flag that the word matrix switches, so the answer follows it without being told).
// An empty argument raises "<argument> is null!", checked in the order of the arguments.
std::shared_ptr<AbstractMainStateEnquirer>
make_main_state_enquirer(const std::shared_ptr<LVSession::SessionState>& state_A,
                         const std::shared_ptr<LVCore::LanguageStore>& reference_A,
                         const std::shared_ptr<MainLayout>& layout_A,
                         const std::shared_ptr<bool>& automatic_matrix_state_A);

// Fixed answers: rating 1 ("very unlikely"), the automatic word matrix on, every other question
// false or 0.
std::shared_ptr<AbstractMainStateEnquirer> make_null_main_state_enquirer();

} // namespace LVUserLogic
