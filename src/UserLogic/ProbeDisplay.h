#pragma once

#include "src/UserLogic/ProbeAction.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

namespace kiv {
class markup;
} // namespace kiv

namespace LVCore {
class Piece;
class WordSum;
} // namespace LVCore

namespace LVUserLogic {

// What one page of the Ideas Probe says and offers. Every text is HTML computed afresh on each
// call from the display's subject and the probe context as they are then; the only things a
// display keeps are its show-all state and, for a choice display, its option list.
class ProbeDisplay {
public:
  virtual ~ProbeDisplay() = default;
  ProbeDisplay(const ProbeDisplay&) = delete;
  ProbeDisplay& operator=(const ProbeDisplay&) = delete;

  // "Leave or Close the Ideas Probe to continue; or move Back to try other ideas.", with links.
  virtual std::string write_navigation();
  // What Forward does here: "Press Forward to continue.", with a link.
  virtual std::string write_instruction();
  // The key of the display's page and the id of every action that opens it: displays with the
  // same id share one page in the dialog.
  virtual std::string option_id() = 0;
  virtual std::string title() = 0;
  virtual std::string label() = 0;
  // The text of an option that opens this display.
  virtual std::string option_phrase() = 0;
  virtual std::string intro() = 0;
  virtual std::string footer() = 0;
  // Forgets what was built for the current show-all setting.
  virtual void reset();

  bool offers_show_all() const noexcept { return show_all_state_M != no_choice; }
  // A display without the choice shows everything.
  bool shows_all() const noexcept { return show_all_state_M != choice_off; }
  // For the display's own construction: neither resets.
  void set_show_all_choice(bool on_A) noexcept { show_all_state_M = on_A ? choice_on : choice_off; }
  void clear_show_all_choice() noexcept { show_all_state_M = no_choice; }
  // The user's switch: ignored without the choice; a change of state resets the display.
  void set_show_all(bool on_A);

protected:
  ProbeDisplay() = default;

private:
  enum ShowAllState { no_choice, choice_off, choice_on };

  ShowAllState show_all_state_M = no_choice;
};

// A display whose page offers options, which the user selects before pressing Forward.
class ProbeChoiceDisplay : public ProbeDisplay {
public:
  // By the number of options: none, the navigation line; one, "Press Forward to continue.";
  // more, "Select an option then press Forward to continue.".
  std::string write_instruction() override;
  // Drops the option list; whoever still shares it keeps it.
  void reset() override;
  // Written before the options.
  virtual std::string write_body() = 0;
  // Written after the options.
  virtual std::string after_options() = 0;
  // Must store a list with set_options on every call, an empty one when there is nothing to offer.
  virtual void make_options() = 0;

  // The same list, with the same action objects, on every call until the next reset, so that
  // the actions' use counts and the page's chosen option stay meaningful.
  std::shared_ptr<const ProbeActionList> options();
  std::size_t option_count();
  void set_options(const std::shared_ptr<const ProbeActionList>& options_A);

protected:
  ProbeChoiceDisplay() = default;

private:
  std::shared_ptr<const ProbeActionList> options_M;
};

// A display whose Forward runs its one action.
class ProbeConfirmDisplay : public ProbeDisplay {
public:
  // "Press Forward to <the action's label>.", or the navigation line without an action.
  std::string write_instruction() override;
  virtual std::string write_body() = 0;
  virtual std::shared_ptr<ProbeAction> action() = 0;

protected:
  ProbeConfirmDisplay() = default;
};

// A page that only informs: its action is the null action "-no action-", made once.
class ProbeConfirmNullDisplay : public ProbeConfirmDisplay {
public:
  std::shared_ptr<ProbeAction> action() override;

protected:
  ProbeConfirmNullDisplay() = default;

private:
  std::shared_ptr<ProbeAction> null_action_M;
};

// A page whose Forward leads on: the action is given when the display is made.
class ProbeConfirmActionDisplay : public ProbeConfirmDisplay {
public:
  std::shared_ptr<ProbeAction> action() override;

protected:
  explicit ProbeConfirmActionDisplay(std::shared_ptr<ProbeAction> action_A);

private:
  const std::shared_ptr<ProbeAction> action_M;
};

// The texts of the displays.
//
// The format's "%1%", "%2%", ... filled with the values in order, each inserted as it stands.
std::string fill_text(const std::string& format_A, std::initializer_list<std::string> values_A);
// The HTML as the content of a paragraph.
std::string paragraph(const std::string& html_A);
void append_paragraph(kiv::markup& body_A, const std::string& html_A);
// The HTML in italics.
std::string italic(const std::string& html_A);
// The HTML of a piece (between "&lt;" and "&gt;") and of a word sum, with their spellings escaped.
std::string piece_html(const LVCore::Piece& piece_A);
std::string word_sum_html(const LVCore::WordSum& word_sum_A);
// The word sum's HTML in a paragraph, then the name of the likelihood level in italics on the line
// below; a level off the scale raises "Container index out of range.".
std::string rated_word_sum_html(const LVCore::WordSum& word_sum_A, int level_A);
// One paragraph holding the word sum's HTML with the name of the likelihood level in italics on
// the line below it; a level off the scale raises as above.
std::string rating_paragraph(const LVCore::WordSum& word_sum_A, int level_A);

// What the writer writes of the value, as a text: the displays put the HTML of pieces and word
// sums into their texts this way.
template <class Writer, class Value>
std::string markup_string(Writer writer_A, const Value& value_A) {
  std::ostringstream out;
  writer_A(out, value_A);
  return out.str();
}

} // namespace LVUserLogic
