// The files that the toolkit reads for the program (pages and their pictures, the layout archive)
// are read as the program reads every file: within a bound for their kind, and never waiting for a
// named pipe or a device.
#include "src/UserWx/BoundedFileHandlerWx.h"
#include "src/UserWx/LorvaneAppControlWx.h"
#include "src/UserWx/UserWxUtility.h"

#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/filesys.h>
#include <wx/stream.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace lvtest_file::bounded_files_test {

namespace {

namespace fs = std::filesystem;

// What the toolkit's file system gives for the local file path_A: its bytes, or "(none)".
std::string through_the_toolkit(const fs::path& path_A) {
  wxFileSystem files;
  const std::unique_ptr<wxFSFile> file(files.OpenFile(LVUserWx::file_url(path_A)));
  if (!file || !file->GetStream())
    return "(none)";
  std::string bytes;
  char buffer[65536];
  wxInputStream& in = *file->GetStream();
  while (in.Read(buffer, sizeof buffer).LastRead() > 0)
    bytes.append(buffer, in.LastRead());
  return bytes;
}

class BoundedFiles : public testing::Test {
protected:
  static void SetUpTestSuite() { LVUserWx::add_toolkit_handlers(); }

  lvtest::TemporaryFolder folder;
};

// Each kind has a bound of its own, many times what the program ships: a file of that size is read
// whole, a byte more is not read. A page that is not read says why in its place; anything else is
// empty, which the toolkit shows as nothing.
TEST_F(BoundedFiles, EachKindOfFileIsReadWithinItsOwnBound) {
  constexpr std::size_t mebibyte = 1024 * 1024;
  const struct {
    const char* what;
    const char* name;
    std::size_t bound;
    const char* bound_text;
    bool page;
  } kinds[] = {
      {"a page", "page.html", mebibyte, "1 MiB", true},
      {"a page, its extension in capitals", "PAGE.HTM", mebibyte, "1 MiB", true},
      {"a picture", "picture.png", 4 * mebibyte, "4 MiB", false},
      {"the layout archive", "layouts.zip", 16 * mebibyte, "16 MiB", false},
      {"anything else a page names", "style.css", 4 * mebibyte, "4 MiB", false},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const fs::path path = folder / kind.name;
    const std::string quoted = '"' + path.string() + '"';
    std::ofstream(path, std::ios::binary) << std::string(kind.bound, 'x');
    EXPECT_EQ(through_the_toolkit(path).size(), kind.bound);
    EXPECT_EQ(LVUserWx::largest_shown_file(path), kind.bound);

    std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
    const std::string over = through_the_toolkit(path);
    EXPECT_EQ(over, kind.page ? LVUserWx::unreadable_page("couldn't read file " + quoted +
                                                          ": it is larger than " + kind.bound_text)
                              : "");

    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const lvtest::TimeLimit no_hang(20, std::string(kind.what) + " as a named pipe");
    const std::string pipe = through_the_toolkit(path);
    EXPECT_EQ(pipe, kind.page ? LVUserWx::unreadable_page("couldn't open file " + quoted +
                                                          ": it is not a file")
                              : "");
  }
  // A name that names nothing is no file of the toolkit's either.
  EXPECT_EQ(through_the_toolkit(folder / "missing.html"), "(none)");
}

// The pages that the program reads itself (the welcome texts) are read the same way.
TEST_F(BoundedFiles, APageReadByTheProgramSaysWhyItCannotBeShown) {
  const fs::path page = folder / "welcome.html";
  const std::string quoted = '"' + page.string() + '"';
  std::ofstream(page) << "<html><body><p>Hello</p></body></html>";
  EXPECT_EQ(LVUserWx::read_shown_page(page), "<html><body><p>Hello</p></body></html>");
  std::ofstream(page, std::ios::app) << std::string(1024 * 1024, ' ');
  EXPECT_EQ(
      LVUserWx::read_shown_page(page),
      LVUserWx::unreadable_page("couldn't read file " + quoted + ": it is larger than 1 MiB"));
  fs::remove(page);
  EXPECT_EQ(
      LVUserWx::read_shown_page(page),
      LVUserWx::unreadable_page("couldn't open file " + quoted + ": no such file or directory"));
  ASSERT_EQ(::mkfifo(page.c_str(), 0600), 0);
  const lvtest::TimeLimit no_hang(20, "a welcome text as a named pipe");
  EXPECT_EQ(LVUserWx::read_shown_page(page),
            LVUserWx::unreadable_page("couldn't open file " + quoted + ": it is not a file"));
  // The reason is text from outside, as a page shows it.
  EXPECT_THAT(LVUserWx::unreadable_page("a <b> & \"c\""),
              testing::HasSubstr("a &lt;b&gt; &amp; &quot;c&quot;"));
}

} // namespace

} // namespace lvtest_file::bounded_files_test
