/*
 * Checks the exception classes and the helpers that raise them with a source path and line number
 * in the text. Both what() and message() must give the same text, also through the base classes.
 */
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <gtest/gtest.h>

#include <functional>

namespace lvtest_file::exceptions_test {

namespace {

// Runs the action and returns the text of the exception it throws. If nothing is thrown, the test
// is marked as failed and the text is empty.
std::string located_text(const std::function<void()>& action) {
  try {
    action();
  } catch (const LVException::BaseExceptionOf<std::logic_error>& error) {
    EXPECT_EQ(error.message(), std::string(error.what()));
    return error.message();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

TEST(LocatedError, TextIsPathLineAndMessage) {
  EXPECT_EQ(located_text([] { raise_located_error("src/Core/WordSum", 42, "element_A is null!"); }),
            "src/Core/WordSum [42] element_A is null!");
  EXPECT_EQ(located_text([] { raise_located_error("src/Core/WordSum", 7, ""); }),
            "src/Core/WordSum [7] ");
}

TEST(LocatedError, BothFlavoursAgreeOnWhatAndMessage) {
  const LVException::RuntimeError runtime("Unable to find folder user settings.");
  EXPECT_EQ(runtime.message(), "Unable to find folder user settings.");
  EXPECT_STREQ(runtime.what(), "Unable to find folder user settings.");
  // The same object is looked at through both of its bases, since a handler may catch either one.
  const LVException::BaseException& base = runtime;
  EXPECT_EQ(base.message(), runtime.what());
  const std::runtime_error& standard = runtime;
  EXPECT_STREQ(standard.what(), "Unable to find folder user settings.");

  const LVException::LogicError logic("x");
  const std::logic_error& standard_logic = logic;
  EXPECT_STREQ(standard_logic.what(), "x");
}

TEST(LocatedError, ContainerIndexCheck) {
  struct Case {
    std::size_t index, size;
    bool must_be_element, passes;
  };
  // An index that must name an element has to be below the size; otherwise it may equal the size,
  // as for inserting at the end. In the last row, a check that added 1 to the index would wrap to
  // 0 and let it pass.
  const Case cases[] = {
      {3, 3, true, false},
      {3, 3, false, true},
      {4, 3, true, false},
      {4, 3, false, false},
      {0, 0, true, false},
      {0, 0, false, true},
      {1, 0, false, false},
      {2, 3, true, true},
      {SIZE_MAX, SIZE_MAX, false, true},
      {SIZE_MAX, SIZE_MAX, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.index << " of " << c.size << " must " << c.must_be_element);
    if (c.passes) {
      EXPECT_NO_THROW(check_container_index("u", 1, c.index, c.size, c.must_be_element));
    } else {
      EXPECT_EQ(located_text(
                    [&] { check_container_index("src/U", 9, c.index, c.size, c.must_be_element); }),
                "src/U [9] Container index out of range.");
    }
  }
}

TEST(LocatedError, CheckMacrosNameTheExpression) {
  const int* element_A = nullptr;
  const std::string text = located_text([&] { LV_REQUIRE_NOT_NULL("src/Core/X", element_A); });
  // The line number after the bracket changes when this file is edited, so only the text around it
  // is compared.
  EXPECT_EQ(text.substr(0, 12), "src/Core/X [");
  EXPECT_TRUE(text.ends_with("] element_A is null!"));
  // The macro puts the source text of its condition into the message, so the name of this variable
  // is part of the expected text.
  const bool expired = true;
  EXPECT_TRUE(
      located_text([&] { LV_REQUIRE("src/Core/X", !expired); }).ends_with("] !expired failed!"));
}

} // namespace

} // namespace lvtest_file::exceptions_test
