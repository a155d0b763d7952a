#pragma once

#include "src/UserLogic/MainStateEnquirer.h"

#include <memory>
#include <string>

namespace LVUserLogic {

// Writes the "Ideas for Next Steps" guide as HTML fragments: the whole guide for the guide bar
// and one section alone for each pane's Next Steps Pointer button. It is itself an enquirer over
// a delegate and chooses every paragraph from its own answers, so the same state always gives
// the same text; nothing is kept between calls.
//
// The guide's wording is the program's own; text that comes from outside (spellings) goes
// through the markup writers, which escape it. Every internal link names a command of the main
// frame's menu table. A failure of a question passes to the caller and no text is returned.
class MainGuideAuthor : public MainStateEnquirer {
public:
  // An empty delegate raises "delegate_M is null!".
  explicit MainGuideAuthor(const std::shared_ptr<AbstractMainStateEnquirer>& delegate_A);
  virtual ~MainGuideAuthor();

  // The guide bar's text: a getting-started block in the initial layout, then one section per
  // shown pane (specimen word, active word sum, word family sums, word matrix, Findings log).
  std::string write_main_guide() const;

  // The pop-up text of each pane's pointer button.
  std::string specimen_hints() const;
  std::string reference_hints() const;
  std::string word_sum_hints() const;
  std::string word_sum_family_hints() const;
  std::string word_matrix_hints() const;
  std::string findings_log_hints() const;

private:
  // Whether a section opens with "Ideas on what to do next": only alone, in a pop-up, while the
  // window is in one of the two layouts for starting out.
  bool needs_ideas_heading(bool in_main_guide_A) const;

  std::string write_gallery_guide(bool in_main_guide_A) const;
  // About the specimen word, or the active word sum's target.
  std::string write_specimen_guide(bool for_specimen_A, bool in_main_guide_A) const;
  std::string write_active_word_sum_guide(bool in_main_guide_A) const;
  std::string write_findings_log_guide(bool in_main_guide_A) const;
  std::string write_word_family_sums_guide(bool in_main_guide_A) const;
  std::string write_word_matrix_guide(bool in_main_guide_A) const;
  std::string write_building_word_sum_layout_guide() const;
  std::string write_word_sum_advice_guide() const;
};

} // namespace LVUserLogic
