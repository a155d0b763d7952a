#include "src/Session/ArchiveText.h"

#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace lvtest_file::archive_text_test {

namespace {

using namespace LVSession;

TEST(ArchiveText, Windows1252) {
  EXPECT_EQ(windows_1252_to_utf8("caf\xE9 \x80\x92\x9F \x81 \xA0\xFF"),
            "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x99\xC5\xB8 \xC2\x81 \xC2\xA0\xC3\xBF");
}

TEST(ArchiveText, SessionTextAsUtf8) {
  // Windows line ends are known by the first line; UTF-8 stays as it is.
  EXPECT_EQ(session_text_as_utf8("<?xml?>\r\n<a>x\r\ny\r</a>\r\n"), "<?xml?>\n<a>x\ny\r</a>\n");
  EXPECT_EQ(session_text_as_utf8("<?xml?>\n<a>x\r\ny</a>\n"), "<?xml?>\n<a>x\r\ny</a>\n");
  EXPECT_EQ(session_text_as_utf8("\xEF\xBB\xBF<a>caf\xC3\xA9</a>"), "<a>caf\xC3\xA9</a>");
  // A file of that code page is read as one; in a file that is UTF-8 besides its other bytes, or
  // holds a byte that the code page leaves undefined, every byte stays for the check to refuse.
  EXPECT_EQ(session_text_as_utf8("<a>caf\xE9\r\n\x80</a>"), "<a>caf\xC3\xA9\n\xE2\x82\xAC</a>");
  EXPECT_EQ(session_text_as_utf8("<a>caf\xE9\r\n\xC3\xA9</a>"), "<a>caf\xE9\n\xC3\xA9</a>");
  EXPECT_EQ(session_text_as_utf8("<a>caf\xE9\x90</a>"), "<a>caf\xE9\x90</a>");
}

TEST(ArchiveText, ReadArchiveBytes) {
  std::istringstream small(std::string("a\0b", 3));
  EXPECT_EQ(read_archive_bytes(small), std::string("a\0b", 3));
  std::istringstream large(std::string(max_session_file_size + 1, 'x'));
  EXPECT_THROW(read_archive_bytes(large), LVException::RuntimeError);
}

} // namespace

} // namespace lvtest_file::archive_text_test
