#include "src/UserLogic/UserLog.h"
#include "src/UserLogic/UserMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::user_log_test {

namespace {

using LVUserLogic::HasUserLog;
using LVUserLogic::NullUserLog;
using LVUserLogic::UserLog;

class UserLogLines : public LVUserLogic::UserLogDefault {
public:
  void write_line(const std::string& line_A) override { lines.push_back(line_A); }
  std::vector<std::string> lines;
};

struct LogHolder : HasUserLog {};

TEST(UserLog, EachKindOfLineIsMarkedAndWrittenAsItStands) {
  UserLogLines log;
  UserLog& user_log = log;
  user_log.write_failure("Configuration error! bad <file>");
  user_log.write_action("Request undo.");
  // Placeholders of printf and Boost.Format kinds must come out untouched, so the text is never
  // used as a format.
  user_log.write_query("Open 100%d %s %1% folder?");
  // An empty text still gives a line, made of the two-character mark alone.
  user_log.write_action("");
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"! Configuration error! bad <file>", "  Request undo.",
                                      "? Open 100%d %s %1% folder?", "  "}));
}

TEST(UserLog, AHolderAlwaysHasALog) {
  LogHolder holder;
  ASSERT_TRUE(std::dynamic_pointer_cast<NullUserLog>(holder.user_log()));
  holder.user_log()->write_failure("dropped"); // nothing to see, nothing thrown

  auto installed = std::make_shared<UserLogLines>();
  holder.set_user_log(installed);
  holder.user_log()->write_action("Save session to file.");
  EXPECT_EQ(installed->lines, (std::vector<std::string>{"  Save session to file."}));

  // Null does not leave the holder empty: a NullUserLog takes over, and the log installed before
  // gets no further lines.
  holder.set_user_log(nullptr);
  ASSERT_TRUE(std::dynamic_pointer_cast<NullUserLog>(holder.user_log()));
  holder.user_log()->write_action("dropped");
  EXPECT_EQ(installed->lines.size(), 1u);
}

TEST(UserMessage, TheNullMessageAnswersCancelWhateverItAsks) {
  LVUserLogic::NullUserMessage message;
  message.set_warning().set_caption("Lorvane").set_text("Save first?");
  // Even with yes as the default button, show() answers cancel.
  message.add_yes_button().add_no_button().default_yes();
  EXPECT_EQ(message.show(), kiv::user_message::cancel);
  EXPECT_EQ(message.text(), "Save first?"); // the record is complete, only never shown
  EXPECT_EQ(message.buttons(), kiv::user_message::yes | kiv::user_message::no);
}

} // namespace

} // namespace lvtest_file::user_log_test
