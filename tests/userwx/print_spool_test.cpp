// Printing to a file writes to a spool first, which takes the chosen file's place once whole, as a
// save replaces a file; where the chosen file's folder takes no new file, the spool is made in the
// system's folder for temporary files, and the file is written in place. As an ordinary user: the
// tests run as root, whom no folder refuses.
#include "src/UserWx/PrintSpool.h"

#include "kiv/replace_file.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace lvtest_file::print_spool_test {

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

// Where a spool lies, relative to root_A, its six random letters written as X.
std::string place_of(const fs::path& spool_A, const fs::path& root_A) {
  std::string name = spool_A.filename().string();
  if (name.size() > 6)
    name.replace(name.size() - 6, 6, "XXXXXX");
  return (spool_A.parent_path().lexically_relative(root_A) / name).string();
}

void make_file(const fs::path& path_A, const std::string& text_A, uid_t owner_A, mode_t mode_A) {
  std::ofstream(path_A, std::ios::binary) << text_A;
  ASSERT_EQ(::chown(path_A.c_str(), owner_A, owner_A), 0) << path_A;
  ASSERT_EQ(::chmod(path_A.c_str(), mode_A), 0) << path_A;
}

// Each case in a folder of its own: the chosen file and its folder, the user's folder for temporary
// files and data folder; beside the chosen file and among the temporary files, a spool that a print
// of the user's cut short left, and one of another user's that the user could open and write.
TEST(PrintSpool, GoesWhereTheChosenFileCanBeReplacedAndLeavesNothing) {
  ASSERT_EQ(::geteuid(), 0u) << "the test gives files to another account";
  const lvtest::TemporaryFolder folder;
  const std::string old_text = "%PDF-1.5 the findings printed before\n";
  const std::string printed = "%PDF-1.5 the findings printed now, longer than before\n";
  const std::set<std::string> nothing_removed = {".lorvane-print-Other1", ".lorvane-print-Stale1",
                                                 "findings.pdf"};
  const struct {
    const char* name;
    uid_t folder_owner;
    mode_t folder_mode;
    uid_t file_owner;
    mode_t file_mode;
    // Where the spool was made, and what replacing the chosen file answered.
    std::string answer;
    bool same_inode;
    std::set<std::string> left_beside;
    std::set<std::string> left_in_temporary;
  } cases[] = {
      {"a folder that takes a new file",
       nobody,
       0755,
       nobody,
       0640,
       "files/.lorvane-print-XXXXXX: replaced",
       false,
       {".lorvane-print-Other1", "findings.pdf"},
       {"lorvane-print-Other1", "lorvane-print-Stale1"}},
      {"another user's folder, the user's file",
       0,
       0555,
       nobody,
       0640,
       "temporary/lorvane-print-XXXXXX: replaced",
       true,
       nothing_removed,
       {"lorvane-print-Other1"}},
      {"the user's own folder, read-only, and another's file that all may write",
       nobody,
       0555,
       0,
       0666,
       "temporary/lorvane-print-XXXXXX: replaced",
       true,
       nothing_removed,
       {"lorvane-print-Other1"}},
      {"a file that may not be written either",
       0,
       0555,
       0,
       0644,
       "temporary/lorvane-print-XXXXXX: couldn't write file \"@\": permission denied",
       true,
       nothing_removed,
       {"lorvane-print-Other1"}},
  };
  int number = 0;
  for (const auto& c : cases) {
    const fs::path root = folder / std::to_string(++number);
    const fs::path files = root / "files";
    const fs::path temporary = root / "temporary";
    const fs::path data = root / "data";
    const fs::path chosen = files / "findings.pdf";
    for (const fs::path& made : {files, temporary, data}) {
      fs::create_directories(made);
      ASSERT_EQ(::chown(made.c_str(), nobody, nobody), 0);
    }
    make_file(chosen, old_text, c.file_owner, c.file_mode);
    make_file(files / ".lorvane-print-Stale1", "", nobody, 0600);
    make_file(files / ".lorvane-print-Other1", "", 0, 0666);
    make_file(temporary / "lorvane-print-Stale1", "", nobody, 0600);
    make_file(temporary / "lorvane-print-Other1", "", 0, 0666);
    ASSERT_EQ(::chown(files.c_str(), c.folder_owner, c.folder_owner), 0);
    ASSERT_EQ(::chmod(files.c_str(), c.folder_mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(chosen.c_str(), &before), 0);

    const std::optional<std::string> answer = lvtest::as_ordinary_user([&] {
      ::setenv("TMPDIR", temporary.c_str(), 1);
      ::setenv("XDG_DATA_HOME", data.c_str(), 1);
      const LVUserWx::PrintSpool spool(chosen.string());
      if (spool.path().empty())
        return "no spool: " + spool.fault();
      std::string told = place_of(spool.path(), root);
      // GTK writes the spool by its name.
      std::ofstream(spool.path(), std::ios::binary | std::ios::trunc) << printed;
      try {
        spool.replace_chosen();
        return told + ": replaced";
      } catch (const kiv::file_error& error) {
        return told + ": " + error.message();
      }
    });
    ASSERT_TRUE(answer) << c.name;
    std::string expected = c.answer;
    if (const std::size_t at = expected.find('@'); at != std::string::npos)
      expected.replace(at, 1, chosen.string());
    EXPECT_EQ(*answer, expected) << c.name;
    const bool replaced = expected.ends_with(": replaced");
    EXPECT_EQ(lvtest::file_text(chosen), replaced ? printed : old_text) << c.name;
    struct stat after {};
    ASSERT_EQ(::stat(chosen.c_str(), &after), 0) << c.name;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
    EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    EXPECT_EQ(after.st_ino == before.st_ino, c.same_inode) << c.name;
    EXPECT_EQ(lvtest::entries(files), c.left_beside) << c.name;
    EXPECT_EQ(lvtest::entries(temporary), c.left_in_temporary) << c.name;
  }
}

} // namespace

} // namespace lvtest_file::print_spool_test
