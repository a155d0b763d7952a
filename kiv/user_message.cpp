/*
 * Fills in a message held in plain fields, each call returning the object so that calls chain. The
 * return type is the derived class, so a chain begun with a setter of the base interface can go on
 * to add_paragraph or clear_buttons. Fields persist between messages, so a reused object needs
 * clear_buttons before its new buttons are added.
 */
#include "kiv/user_message.h"

namespace kiv {

user_message_default& user_message_default::set_error() {
  kind_M = error;
  return *this;
}
user_message_default& user_message_default::set_information() {
  kind_M = information;
  return *this;
}
user_message_default& user_message_default::set_warning() {
  kind_M = warning;
  return *this;
}
user_message_default& user_message_default::set_caption(const std::string& caption_A) {
  caption_M = caption_A;
  return *this;
}
user_message_default& user_message_default::set_text(const std::string& text_A) {
  text_M = text_A;
  return *this;
}

// Codes are single bits joined by OR: yes (4) then no (8) gives 12, and adding one twice changes
// nothing.
user_message_default& user_message_default::add_button(int code_A) {
  buttons_M |= code_A;
  return *this;
}
user_message_default& user_message_default::add_button_code_1() {
  return add_button(button_code_1);
}
user_message_default& user_message_default::add_ok_button() {
  return add_button(ok);
}
user_message_default& user_message_default::add_yes_button() {
  return add_button(yes);
}
user_message_default& user_message_default::add_no_button() {
  return add_button(no);
}
user_message_default& user_message_default::add_cancel_button() {
  return add_button(cancel);
}

// Replaces the earlier default, so the last call wins; it does not add the button itself.
user_message_default& user_message_default::set_default(int code_A) {
  default_button_M = code_A;
  return *this;
}
user_message_default& user_message_default::default_button_code_1() {
  return set_default(button_code_1);
}
user_message_default& user_message_default::default_ok() {
  return set_default(ok);
}
user_message_default& user_message_default::default_yes() {
  return set_default(yes);
}
user_message_default& user_message_default::default_no() {
  return set_default(no);
}
user_message_default& user_message_default::default_cancel() {
  return set_default(cancel);
}

user_message_default& user_message_default::add_paragraph(const std::string& paragraph_A) {
  // Text left from an earlier message counts here too; set_text starts afresh.
  if (text_M.empty())
    text_M = paragraph_A;
  else
    text_M += "\n\n" + paragraph_A;
  return *this;
}

// Kind, caption and text stay as they were.
user_message_default& user_message_default::clear_buttons() {
  buttons_M = 0;
  default_button_M = 0;
  own_button_label_M.clear();
  return *this;
}

// Stores only the words; add_button_code_1 sets the button's bit.
user_message_default& user_message_default::set_own_button_label(const std::string& label_A) {
  own_button_label_M = label_A;
  return *this;
}

} // namespace kiv
