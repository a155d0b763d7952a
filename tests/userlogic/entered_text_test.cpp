// The names the user gives to files that the program writes.
#include "src/UserLogic/EnteredText.h"

#include <gtest/gtest.h>

#include <string>

namespace lvtest_file::entered_text_test {

namespace {

// The new name is the last part of the path: only it is refused for what would turn around or
// reorder the title and the messages that show it; whatever else a file system takes passes.
TEST(EnteredText, AFileNameIsRefusedOnlyForWhatChangesTheDirectionOfText) {
  const auto refusal = [](const char* code_point_A) {
    return std::string("A file name can't contain ") + code_point_A +
           ", a character that changes the direction of text.\n\nPlease use a file name without "
           "it.";
  };
  const struct {
    const char* name;
    std::string path;
    std::string outcome;
  } cases[] = {
      {"an override",
       "/home/jo/ab\xE2\x80\xAE"
       "cd.xlv",
       refusal("U+202E")},
      {"an isolate", "/home/jo/\xE2\x81\xA7x.xlv", refusal("U+2067")},
      {"a left-to-right mark", "/home/jo/a\xE2\x80\x8E.xlv", refusal("U+200E")},
      {"a right-to-left mark", "/home/jo/a\xE2\x80\x8F.xlv", refusal("U+200F")},
      {"an Arabic letter mark", "/home/jo/a\xD8\x9C.xlv", refusal("U+061C")},
      {"a plain name", "/home/jo/caf\xC3\xA9 (2).xlv", "taken"},
      {"a folder that the user did not name now", "/home/\xE2\x80\xAEjo/a.xlv", "taken"},
      {"bytes that are not UTF-8", "/home/jo/caf\xE9.xlv", "taken"},
      {"a tab", "/home/jo/a\tb.xlv", "taken"},
      {"a noncharacter", "/home/jo/a\xEF\xBF\xBF.xlv", "taken"},
  };
  for (const auto& c : cases) {
    std::string outcome = "taken";
    try {
      LVUserLogic::require_file_name(c.path);
    } catch (const LVUserLogic::RefusedText& error) {
      outcome = error.message();
    }
    EXPECT_EQ(outcome, c.outcome) << c.name;
  }
}

} // namespace

} // namespace lvtest_file::entered_text_test
