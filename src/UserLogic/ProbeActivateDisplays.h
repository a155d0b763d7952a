#pragma once

#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <string>

namespace kiv {
class markup;
} // namespace kiv

// The Activate pages: the probe never changes the investigation, so these pages say what to be
// sure of before the user makes the change in the main screen. Each constructor raises
// "probe_context_M is null!" for an empty context.
namespace LVUserLogic {

class ProbeDialog;

// Making a word sum the active word sum. Offers the show-all choice, off: on, the list's notes
// are shown.
class ActivateWordSumDisplay : public ProbeConfirmNullDisplay {
public:
  ActivateWordSumDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                         const ProbeContext& probe_context_A, const LVCore::WordSum& word_sum_A);

  // "activate_" and the word sum's text form.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // What to be sure of; and, when the word sum is not the active one as the probe context holds
  // it when the page is written, where to make the change.
  std::string write_body() override;

private:
  const ProbeContext probe_context_M;
  const LVCore::WordSum word_sum_M;
};

// Making an element the working base. Offers the show-all choice, off: on, the list's notes are
// shown.
class ActivateBaseDisplay : public ProbeConfirmNullDisplay {
public:
  ActivateBaseDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                      const ProbeContext& probe_context_A, const LVCore::Piece& element_A);

  // "activate_" and the element's quick-piece text.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  std::string intro() override;
  std::string footer() override;
  // What to be sure of, by the specimen word; and, when the element is not the working element as
  // the probe context holds it when the page is written, where to make the change.
  std::string write_body() override;

private:
  const ProbeContext probe_context_M;
  const LVCore::Piece element_M;
};

// One "li" item: the text, then (with show_note_A) "<br>" and the note, then ";".
void append_list_item(kiv::markup& list_A, const std::string& text_A, const std::string& note_A,
                      bool show_note_A);

} // namespace LVUserLogic
