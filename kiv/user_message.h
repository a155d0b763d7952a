#pragma once

#include <string>

namespace kiv {

// The model of a message box. Logic layers build a message through chained setters and show it;
// the toolkit side decides how it looks. Codes are both button bits and answers.
class user_message {
public:
  enum kind_code { information = 0, warning = 1, error = 2 };
  enum button_code { button_code_1 = 1, ok = 2, yes = 4, no = 8, cancel = 16 };

  virtual ~user_message() = default;
  virtual user_message& set_error() = 0;
  virtual user_message& set_information() = 0;
  virtual user_message& set_warning() = 0;
  virtual user_message& set_caption(const std::string& caption_A) = 0;
  virtual user_message& set_text(const std::string& text_A) = 0;
  virtual user_message& add_button_code_1() = 0;
  virtual user_message& add_ok_button() = 0;
  virtual user_message& add_yes_button() = 0;
  virtual user_message& add_no_button() = 0;
  virtual user_message& add_cancel_button() = 0;
  virtual user_message& default_button_code_1() = 0;
  virtual user_message& default_ok() = 0;
  virtual user_message& default_yes() = 0;
  virtual user_message& default_no() = 0;
  virtual user_message& default_cancel() = 0;
  // Shows the message and returns the code of the button pressed.
  virtual int show() = 0;
};

// Keeps the fields; only showing is left to the toolkit side. One object is reused for many
// messages, so every setter replaces or adds to what the last use left.
class user_message_default : public user_message {
public:
  user_message_default& set_error() override;
  user_message_default& set_information() override;
  user_message_default& set_warning() override;
  user_message_default& set_caption(const std::string& caption_A) override;
  user_message_default& set_text(const std::string& text_A) override;
  user_message_default& add_button_code_1() override;
  user_message_default& add_ok_button() override;
  user_message_default& add_yes_button() override;
  user_message_default& add_no_button() override;
  user_message_default& add_cancel_button() override;
  user_message_default& default_button_code_1() override;
  user_message_default& default_ok() override;
  user_message_default& default_yes() override;
  user_message_default& default_no() override;
  user_message_default& default_cancel() override;
  // Appends a paragraph, separated from the text before it by a blank line.
  virtual user_message_default& add_paragraph(const std::string& paragraph_A);
  user_message_default& clear_buttons();
  // The words on the question's own button, of code 1, beside the standard ones (such as "Save
  // As..." beside Yes and No), which has no standard label.
  user_message_default& set_own_button_label(const std::string& label_A);

  int kind() const { return kind_M; }
  const std::string& caption() const { return caption_M; }
  const std::string& text() const { return text_M; }
  int buttons() const { return buttons_M; }
  int default_button() const { return default_button_M; }
  const std::string& own_button_label() const { return own_button_label_M; }

private:
  user_message_default& add_button(int code_A);
  user_message_default& set_default(int code_A);

  int kind_M = information;
  std::string caption_M;
  std::string text_M;
  int buttons_M = 0;
  int default_button_M = 0;
  std::string own_button_label_M;
};

} // namespace kiv
