/*
 * Checks what a message gathers before it is shown, with no window opened: a small subclass
 * answers show() with the default button, and the getters read text, buttons, kind and caption
 * back.
 */
#include "kiv/user_message.h"

#include <gtest/gtest.h>

namespace lvtest_file::user_message_test {

namespace {

struct TestMessage : kiv::user_message_default {
  int show() override { return default_button(); }
};

TEST(UserMessage, ParagraphsAreSeparatedByABlankLine) {
  TestMessage message;
  message.add_paragraph("first");
  EXPECT_EQ(message.text(), "first");
  message.add_paragraph("second");
  EXPECT_EQ(message.text(), "first\n\nsecond");
}

TEST(UserMessage, ButtonsAccumulateUntilCleared) {
  TestMessage message;
  message.add_yes_button().add_no_button().default_no();
  // Button codes are separate bits that add up: no is 8, as show() confirms, which leaves 4 for
  // yes.
  EXPECT_EQ(message.buttons(), 12);
  EXPECT_EQ(message.show(), 8);
  message.clear_buttons();
  EXPECT_EQ(message.buttons(), 0);
  EXPECT_EQ(message.default_button(), 0);
  message.add_ok_button().add_cancel_button().add_button_code_1().default_cancel();
  // Cancel is 16, so the other two make 3; leftovers of the cleared 12 would give 31.
  EXPECT_EQ(message.buttons(), 19);
  EXPECT_EQ(message.default_button(), 16);
}

TEST(UserMessage, SettersChainAndLeaveOtherFields) {
  TestMessage message;
  kiv::user_message& abstract = message;
  abstract.set_caption("Lorvane").set_text("Text").set_warning().set_error();
  // The later kind replaces the earlier one.
  EXPECT_EQ(message.kind(), 2);
  EXPECT_EQ(message.caption(), "Lorvane");
  EXPECT_EQ(message.text(), "Text");
  message.set_information();
  EXPECT_EQ(message.kind(), 0);
  EXPECT_EQ(message.caption(), "Lorvane");
}

} // namespace

} // namespace lvtest_file::user_message_test
