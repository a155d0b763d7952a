#include "kiv/replace_file.h"

#include "tests/support/environment.h"
#include "tests/support/kept_copies.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace lvtest_file::kept_copies_test {

namespace {

namespace fs = std::filesystem;
using lvtest::entries;
using lvtest::file_text;
using lvtest::kept_paths;

// A data folder of the test's own, where the records of the copies are kept.
struct OwnData {
  explicit OwnData(const fs::path& data_A) : data(data_A) {
    fs::create_directories(data_A);
    environment.set("XDG_DATA_HOME", data_A.c_str());
  }
  // The folder of the records of the file that path_A names now.
  fs::path records_of(const fs::path& path_A) const {
    struct stat status {};
    EXPECT_EQ(::stat(path_A.c_str(), &status), 0) << path_A;
    return data / "lorvane" / "copy records" /
           (std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino));
  }
  fs::path data;
  lvtest::Environment environment;
};

// "a.xlv" holding "the old text", with a second name "b.xlv", so that a save writes into the file
// itself and keeps a copy of its old text beside it.
fs::path file_with_two_names(const fs::path& folder_A) {
  fs::create_directories(folder_A);
  const fs::path path = folder_A / "a.xlv";
  std::ofstream(path) << "the old text";
  fs::create_hard_link(path, folder_A / "b.xlv");
  return path;
}

// Saves path_A in a child process that is killed half-way through the new text, leaving the file
// torn and the copy of its old text beside it.
void tear(const fs::path& path_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const kiv::scoped_kill_mid_write kill;
    kiv::replace_file(path_A, "the new text");
    return std::string("not killed");
  });
  ASSERT_TRUE(end);
  ASSERT_EQ(end->signal, SIGKILL) << end->answer;
}

// A copy is named only for the very file whose save made it: not for a file that has its inode
// now under another name (as one does that takes the inode of a file thrown away), nor for a new
// file under the same name that the system gave the thrown-away file's inode.
TEST(KeptCopies, AreNamedOnlyForTheFileWhoseSaveMadeThem) {
  lvtest::TemporaryFolder folder;
  const OwnData data(folder / "data");
  const fs::path path = file_with_two_names(folder / "class");
  tear(path);
  const fs::path copy = folder / "class" / "a (old text 1).xlv";
  ASSERT_EQ(kept_paths(path), std::vector<fs::path>{copy});
  ASSERT_EQ(kept_paths(folder / "class" / "b.xlv"), std::vector<fs::path>{copy}) << "other name";

  // The learner throws both names away; another investigation comes to have the inode.
  fs::remove(folder / "class" / "b.xlv");
  fs::rename(path, folder / "class" / "y.xlv");
  EXPECT_EQ(kept_paths(folder / "class" / "y.xlv"), std::vector<fs::path>{});

  struct stat thrown {};
  ASSERT_EQ(::stat((folder / "class" / "y.xlv").c_str(), &thrown), 0);
  fs::remove(folder / "class" / "y.xlv");
  // A new file named as the old one, where the system hands the inode back at once (ext4 does).
  for (int tried = 0; tried < 64 && !fs::exists(path); ++tried) {
    const fs::path made = folder / "class" / ("new " + std::to_string(tried));
    std::ofstream(made) << "another investigation";
    struct stat status {};
    if (::stat(made.c_str(), &status) == 0 && status.st_ino == thrown.st_ino)
      fs::rename(made, path);
  }
  if (!fs::exists(path))
    GTEST_SKIP() << "the file system gave no new file the thrown-away file's inode";
  EXPECT_EQ(kept_paths(path), std::vector<fs::path>{});
}

// A record with a spoilt byte still names its copy. One that cannot be read is cleared by the
// next save of its file, and the copy it may have named goes too where it holds just what the file
// holds; a copy that holds anything else stays as the learner's.
TEST(KeptCopies, ASpoiltRecordIsReadOrCleared) {
  lvtest::TemporaryFolder folder;
  const OwnData data(folder / "data");
  const struct {
    const char* what;
    int spoilt_at; // a byte from the start, or from the end where negative; 0 spoils all of it
    const char* file_holds;
    bool named;
    std::set<std::string> left;
  } cases[] = {
      {"a byte of its first half", 30, nullptr, true, {}},
      {"a byte of its second half", -30, nullptr, true, {}},
      {"all of it, the file holding other text",
       0,
       "the learner's text",
       false,
       {"a (old text 1).xlv", "a.xlv", "b.xlv"}},
      {"all of it, the file holding the copy's text", 0, "the old text", false, {"a.xlv", "b.xlv"}},
  };
  int round = 0;
  for (const auto& c : cases) {
    const fs::path class_folder = folder / ("class " + std::to_string(++round));
    const fs::path path = file_with_two_names(class_folder);
    tear(path);
    const fs::path records = data.records_of(path);
    ASSERT_EQ(entries(records).size(), 1u) << c.what;
    const fs::path record = records / *entries(records).begin();
    std::string text = file_text(record);
    if (c.spoilt_at == 0)
      text.assign(text.size(), '#');
    else
      text[c.spoilt_at > 0 ? c.spoilt_at : text.size() - static_cast<std::size_t>(-c.spoilt_at)] ^=
          0x20;
    std::ofstream(record, std::ios::trunc | std::ios::binary) << text;
    EXPECT_EQ(kept_paths(path).size(), c.named ? 1u : 0u) << c.what;
    if (!c.file_holds)
      continue;
    std::ofstream(path, std::ios::trunc) << c.file_holds;
    kiv::replace_file(path, "the newer text");
    EXPECT_EQ(entries(class_folder), c.left) << c.what;
    EXPECT_FALSE(fs::exists(records)) << c.what;
  }
}

// A kill as the copy of the old text takes its name leaves no copy under its name that no record
// names, whether the system renames without replacing or the copy takes a second name (a network
// file system): just before, only a hidden temporary and a record of a name nothing took; just
// after, a copy that kept_copies names. The next save clears all of that away, with a record that
// a kill left half-written, as the first save clears those that earlier versions left among the
// kept copies.
TEST(KeptCopies, AKillAsTheCopyIsNamedLeavesNothingUnrecorded) {
  lvtest::TemporaryFolder folder;
  const OwnData data(folder / "data");
  const fs::path earlier = folder / "data" / "lorvane" / "kept copies" / ".0123456789ab.record";
  fs::create_directories(earlier.parent_path());
  std::ofstream(earlier) << "";
  const struct {
    kiv::copy_naming moment;
    bool second_name;
  } cases[] = {{kiv::copy_naming::before, false},
               {kiv::copy_naming::after, false},
               {kiv::copy_naming::before, true},
               {kiv::copy_naming::after, true}};
  int round = 0;
  for (const auto& c : cases) {
    const std::string what = std::to_string(++round);
    const fs::path class_folder = folder / ("class " + what);
    const fs::path path = file_with_two_names(class_folder);
    const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
      const kiv::scoped_kill_at_copy_naming kill(c.moment);
      std::optional<kiv::scoped_refusal> refusal;
      if (c.second_name)
        refusal.emplace(kiv::refused_call::rename_without_replacing, EINVAL);
      kiv::replace_file(path, "the new text");
      return std::string("not killed");
    });
    ASSERT_TRUE(end) << what;
    ASSERT_EQ(end->signal, SIGKILL) << what << ": " << end->answer;
    const fs::path copy = class_folder / "a (old text 1).xlv";
    if (c.moment == kiv::copy_naming::after) {
      EXPECT_EQ(kept_paths(path), std::vector<fs::path>{copy}) << what;
    } else {
      EXPECT_FALSE(fs::exists(copy)) << what;
      EXPECT_EQ(kept_paths(path), std::vector<fs::path>{}) << what;
    }
    const fs::path records = data.records_of(path);
    EXPECT_EQ(entries(records).size(), 1u) << what;
    std::ofstream(records / ".h4lfwr1tten0.record") << "";
    kiv::replace_file(path, "the newer text");
    EXPECT_EQ(file_text(path), "the newer text") << what;
    EXPECT_EQ(entries(class_folder), (std::set<std::string>{"a.xlv", "b.xlv"})) << what;
    EXPECT_FALSE(fs::exists(records)) << what;
  }
  EXPECT_FALSE(fs::exists(earlier));
}

// A save reads and clears the records of its own file alone: another file's record whose copy has
// gone stays until that file is saved. A record whose copy's folder is out of reach (a drive
// unplugged, a network folder away) stays even then, and names its copy once the folder is back.
TEST(KeptCopies, ASaveClearsOnlyItsOwnFilesRecordsAndThoseGoneForGood) {
  lvtest::TemporaryFolder folder;
  const OwnData data(folder / "data");
  const fs::path gone = file_with_two_names(folder / "gone");
  tear(gone);
  fs::remove(folder / "gone" / "a (old text 1).xlv");
  // The second file, reached also through a name in another folder: its copy's folder goes away
  // while that name stays.
  const fs::path away = file_with_two_names(folder / "stick");
  fs::create_directory(folder / "elsewhere");
  fs::create_hard_link(away, folder / "elsewhere" / "a.xlv");
  tear(away);
  const fs::path records_of_gone = data.records_of(gone);
  ASSERT_EQ(entries(records_of_gone).size(), 1u);

  // Another file with a torn save of its own, whose records its next save reads.
  const fs::path other = file_with_two_names(folder / "other");
  tear(other);
  kiv::replace_file(other, "another file, saved");
  EXPECT_EQ(entries(records_of_gone).size(), 1u) << "another file's save";
  kiv::replace_file(gone, "the newer text");
  EXPECT_FALSE(fs::exists(records_of_gone)) << "its own file's save";

  fs::rename(folder / "stick", folder / "unplugged");
  kiv::replace_file(folder / "elsewhere" / "a.xlv", "saved while the stick was away");
  fs::rename(folder / "unplugged", folder / "stick");
  EXPECT_EQ(kept_paths(away), std::vector<fs::path>{folder / "stick" / "a (old text 1).xlv"});
}

// Where the file's folder takes no new file and the user has no data folder at all, the refusal
// says so, naming no folder.
TEST(KeptCopies, NoDataFolderIsSaidPlainly) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  fs::create_directory(folder / "shut");
  const fs::path path = folder / "shut" / "a.xlv";
  std::ofstream(path) << "the old text";
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  const std::optional<std::string> answer = lvtest::as_ordinary_user([&] {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    try {
      kiv::replace_file(path, "the new text");
    } catch (const kiv::file_error& error) {
      return error.message();
    }
    return std::string("saved");
  });
  EXPECT_EQ(answer.value_or("not run"),
            "couldn't write file \"" + path.string() +
                "\": its folder takes no new file, and no data folder could be found to keep a "
                "copy of its old text instead: neither $XDG_DATA_HOME nor $HOME names one");
  EXPECT_EQ(file_text(path), "the old text");
}

} // namespace

} // namespace lvtest_file::kept_copies_test
