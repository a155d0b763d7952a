#include "kiv/replace_file.h"

#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lvtest_file::replace_file_links_test {

namespace {

namespace fs = std::filesystem;
using lvtest::file_text;

constexpr uid_t learner = 2000;
constexpr uid_t classmate = 2001;
constexpr gid_t class_group = 2500;

// What work_A answers when the learner (in the class's group) runs it, in a child process.
std::string as_learner(const std::function<std::string()>& work_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const gid_t groups[] = {learner, class_group};
    if (::setgroups(2, groups) != 0 || ::setresgid(learner, learner, learner) != 0 ||
        ::setresuid(learner, learner, learner) != 0)
      ::_exit(1);
    return work_A();
  });
  return end && end->status == 0 ? end->answer : "not run";
}

// The class folder belongs to a classmate, and the class's group may write it. Her links there to
// the learner's private files (and folder) lead no save of the learner's there, on either road (a
// file with a second name is written into itself), nor to a file that is to be made: each is
// refused, as require_replaceable refuses it, naming the link and where it leads. The learner's
// own link there is followed.
TEST(ReplaceFileLinks, TheFolderOwnersLinkInASharedFolderLeadsNoSaveThrough) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give files to other users";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  const fs::path class_folder = folder / "class";
  const fs::path home = folder / "home";
  const fs::path private_folder = home / "private";
  fs::create_directories(class_folder);
  fs::create_directories(private_folder);
  ASSERT_EQ(::chown(class_folder.c_str(), classmate, class_group), 0);
  fs::permissions(class_folder, fs::perms(02775));
  for (const fs::path& own : {home, private_folder}) {
    ASSERT_EQ(::chown(own.c_str(), learner, learner), 0);
    fs::permissions(own, fs::perms(0700));
  }
  for (const char* name : {"diary.xlv", "notes.txt", "mine.xlv"}) {
    std::ofstream(private_folder / name) << "private " << name;
    ASSERT_EQ(::chown((private_folder / name).c_str(), learner, learner), 0);
    fs::permissions(private_folder / name, fs::perms(0600));
  }
  // A second name: a save of the file writes into the file itself.
  fs::create_hard_link(private_folder / "notes.txt", private_folder / "notes again.txt");
  const struct {
    const char* link;
    fs::path leads_to;
    uid_t owner;
  } links[] = {
      {"group.xlv", private_folder / "diary.xlv", classmate},
      {"findings.html", private_folder / "notes.txt", classmate},
      {"print.pdf", private_folder / "report.pdf", classmate},
      {"their folder", private_folder, classmate},
      {"mine.xlv", private_folder / "mine.xlv", learner},
  };
  for (const auto& l : links) {
    fs::create_symlink(l.leads_to, class_folder / l.link);
    ASSERT_EQ(::lchown((class_folder / l.link).c_str(), l.owner, class_group), 0) << l.link;
  }
  const struct {
    fs::path name;
    const char* refused_link;
  } cases[] = {
      {class_folder / "group.xlv", "group.xlv"},
      {class_folder / "findings.html", "findings.html"},
      {class_folder / "print.pdf", "print.pdf"},
      {class_folder / "their folder" / "diary.xlv", "their folder"},
      {class_folder / "mine.xlv", nullptr},
  };
  for (const auto& c : cases) {
    const std::string answer = as_learner([&] {
      std::string asked = "replaceable";
      try {
        kiv::require_replaceable(c.name);
      } catch (const kiv::file_access_error& error) {
        asked = error.message();
      }
      try {
        kiv::replace_file(c.name, "the learner's save");
      } catch (const kiv::file_access_error& error) {
        return asked + " | " + error.message();
      }
      return asked + " | saved";
    });
    if (c.refused_link) {
      const fs::path link = class_folder / c.refused_link;
      const std::string refusal =
          "couldn't write file \"" + c.name.string() + "\": it leads through \"" + link.string() +
          "\", another user's symbolic link in a folder that others may write, to \"" +
          fs::read_symlink(link).string() + "\"";
      EXPECT_EQ(answer, refusal + " | " + refusal) << c.name;
    } else {
      EXPECT_EQ(answer, "replaceable | saved") << c.name;
    }
  }
  EXPECT_EQ(file_text(private_folder / "diary.xlv"), "private diary.xlv");
  EXPECT_EQ(file_text(private_folder / "notes.txt"), "private notes.txt");
  EXPECT_FALSE(fs::exists(private_folder / "report.pdf"));
  EXPECT_EQ(file_text(private_folder / "mine.xlv"), "the learner's save");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(private_folder))
    ++files;
  EXPECT_EQ(files, 4u) << "nothing made beside the private files";
}

} // namespace

} // namespace lvtest_file::replace_file_links_test
