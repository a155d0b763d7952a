#include "kiv/replace_file.h"

#include "tests/support/environment.h"
#include "tests/support/kept_copies.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace lvtest_file::replace_file_test {

namespace {

namespace fs = std::filesystem;
using lvtest::entries;
using lvtest::file_text;
using lvtest::kept_paths;

// A save into a file itself records each copy of the file's old text in the user's data folder:
// while these tests run, a folder of their own, never the developer's.
class OwnDataFolder : public ::testing::Environment {
public:
  void SetUp() override {
    const char* before = std::getenv("XDG_DATA_HOME");
    before_M = before ? std::optional<std::string>(before) : std::nullopt;
    folder_M = fs::temp_directory_path() / ("lv_data_" + std::to_string(::getpid()));
    fs::create_directories(folder_M);
    ::setenv("XDG_DATA_HOME", folder_M.c_str(), 1);
  }
  void TearDown() override {
    if (before_M)
      ::setenv("XDG_DATA_HOME", before_M->c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(folder_M, ignored);
  }

private:
  fs::path folder_M;
  std::optional<std::string> before_M;
};
::testing::Environment* const own_data_folder =
    ::testing::AddGlobalTestEnvironment(new OwnDataFolder);

// start_A followed by count_A copies of text_A.
std::string repeated(std::string start_A, const std::string& text_A, int count_A) {
  for (int i = 0; i < count_A; ++i)
    start_A += text_A;
  return start_A;
}

// Whether text_A is well-formed UTF-8, as file systems that require it check names.
bool is_utf8(const std::string& text_A) {
  for (std::size_t at = 0; at < text_A.size();) {
    const auto lead = static_cast<unsigned char>(text_A[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text_A.size())
      return false;
    for (std::size_t next = at + 1; next < at + length; ++next)
      if ((static_cast<unsigned char>(text_A[next]) & 0xC0) != 0x80)
        return false;
    at += length;
  }
  return true;
}

// The id of a process that has ended and been reaped.
pid_t gone_process() {
  lvtest::ChildAlongside child([] { return std::string(); });
  const pid_t id = child.pid();
  child.wait();
  return id;
}

// Starts a save of path_A in a child process and kills it half-way: a file size limit below the
// text's size ends the child at its write, as a kill would, with its temporary left behind.
void kill_a_save_of(const fs::path& path_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    kiv::replace_file(path_A, std::string(4096, 'x'));
    return std::string("not killed");
  });
  ASSERT_TRUE(end);
  ASSERT_EQ(end->signal, SIGXFSZ) << end->answer;
}

ino_t inode_of(const fs::path& path_A) {
  struct stat status {};
  return ::stat(path_A.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The owner, group and mode of the file at path_A, as "1234:65534 664".
std::string owner_group_mode(const fs::path& path_A) {
  struct stat status {};
  if (::stat(path_A.c_str(), &status) != 0)
    return "no file";
  char text[64];
  std::snprintf(text, sizeof text, "%u:%u %o", static_cast<unsigned>(status.st_uid),
                static_cast<unsigned>(status.st_gid),
                static_cast<unsigned>(status.st_mode & 07777));
  return text;
}

// The names in folder_A other than names_A.
std::set<std::string> entries_but(const fs::path& folder_A, const std::set<std::string>& names_A) {
  std::set<std::string> left = entries(folder_A);
  for (const std::string& name : names_A)
    left.erase(name);
  return left;
}

std::string access_failure_of(const fs::path& path_A, int& cause_A) {
  try {
    kiv::replace_file(path_A, "new");
  } catch (const kiv::file_access_error& error) {
    cause_A = error.cause();
    return error.message();
  }
  return "";
}

// Names of any length the system takes are saved, the temporary's name being cut where the
// target's leaves it no room; a killed save of each is cleared away at the next.
TEST(ReplaceFile, SavesEveryNameThatFitsAndClearsWhatAKilledSaveLeft) {
  lvtest::TemporaryFolder folder;
  const std::string e_acute = "\xC3\xA9";
  const std::vector<std::string> names = {
      "sign.xlv",
      std::string(228, 'a'),
      std::string(229, 'b'),
      std::string(243, 'c'),
      std::string(255, 'd'),
      // Characters of two bytes from either an odd or an even place: one of them puts the cut
      // inside a character, which it must not split.
      repeated("g", e_acute, 127),
      repeated("ab", e_acute, 126),
  };
  for (const std::string& name : names) {
    const fs::path path = folder / name;
    std::ofstream(path) << "old";
    kill_a_save_of(path);
    ASSERT_EQ(entries(folder.path()).size(), 2u) << name.size();
    for (const std::string& left : entries(folder.path()))
      EXPECT_TRUE(is_utf8(left)) << left;
    ASSERT_EQ(file_text(path), "old");

    kiv::replace_file(path, "new");
    EXPECT_EQ(file_text(path), "new") << name.size();
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{name}) << name.size();
    fs::remove(path);
  }
}

TEST(ReplaceFile, ANameTooLongSaysSo) {
  lvtest::TemporaryFolder folder;
  int cause = 0;
  const fs::path path = folder / std::string(256, 'a');
  EXPECT_EQ(access_failure_of(path, cause),
            "couldn't write file \"" + path.string() + "\": file name too long");
  EXPECT_EQ(cause, ENAMETOOLONG);
  EXPECT_TRUE(entries(folder.path()).empty());
}

// Only the temporaries of this very target that no save is writing, and that are the user's own,
// are removed: a save holds a lock on its temporary, and the process id in the name proves nothing
// (it may belong to another program by now, or to a program in another process-id namespace).
TEST(ReplaceFile, RemovesNothingButItsOwnStaleTemporaries) {
  lvtest::TemporaryFolder folder;
  const std::string gone = std::to_string(gone_process());
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::string> stale = {
      ".a.xlv." + gone + ".1.tmp",
      ".a.xlv." + gone + ".27.tmp",
      ".a.xlv." + alive + ".1.tmp", // its id is a live process's, but nobody writes it
      ".a.xlv.0.1.tmp",
  };
  const std::string written = ".a.xlv." + gone + ".3.tmp"; // a save writes it
  const std::vector<std::string> kept = {
      written,
      ".b.xlv." + gone + ".1.tmp",       // another target's
      ".a.xlv.x.xlv." + gone + ".1.tmp", // the temporary of ".a.xlv.x.xlv"
      ".a.xlv." + gone + ".1.tmp.kept",  // not our ending
      "a.xlv." + gone + ".1.tmp",        // not hidden
      ".a.xlv." + gone + ".one.tmp",     // not a number
      ".a.xlv." + gone + ".tmp",         // no number
      ".a.xlv.99999999999.1.tmp",        // no process id
      ".a.xlv.." + gone + ".1.tmp",      // another shape
  };
  for (const auto& list : {stale, kept})
    for (const std::string& name : list)
      std::ofstream(folder / name) << "left";
  fs::create_directory(folder / (".a.xlv." + gone + ".2.tmp"));
  // Another user's, planted or of their own save.
  const std::string others = ".a.xlv." + gone + ".4.tmp";
  if (::geteuid() == 0) {
    std::ofstream(folder / others) << "theirs";
    ASSERT_EQ(::chown((folder / others).c_str(), 65534, 65534), 0);
  }
  const int writing = ::open((folder / written).c_str(), O_RDWR | O_CLOEXEC);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  ASSERT_EQ(::fcntl(writing, F_OFD_SETLK, &whole), 0);

  kiv::replace_file(folder / "a.xlv", "new");
  ::close(writing);
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"a.xlv", ".a.xlv." + gone + ".2.tmp"});
  if (::geteuid() == 0)
    expected.insert(others);
  EXPECT_EQ(entries(folder.path()), expected);
}

// A read-only file stays as it is, for the superuser too; the folder would allow the rename.
TEST(ReplaceFile, RefusesAFileTheUserMayNotWrite) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "mine.xlv";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int cause = 0;
  EXPECT_EQ(access_failure_of(path, cause),
            "couldn't write file \"" + path.string() + "\": permission denied");
  EXPECT_EQ(cause, EACCES);
  EXPECT_EQ(file_text(path), "old");
  EXPECT_EQ(entries(folder.path()), std::set<std::string>{"mine.xlv"});

  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  kiv::replace_file(path, "new");
  EXPECT_EQ(file_text(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);

  // A file that a read-only file system keeps is refused for that reason, not for the user's
  // permissions.
  {
    const kiv::scoped_write_refusal read_only(EROFS);
    EXPECT_EQ(access_failure_of(path, cause),
              "couldn't write file \"" + path.string() + "\": read-only file system");
  }
  EXPECT_EQ(cause, EROFS);
  EXPECT_EQ(file_text(path), "new");
}

// What work_A answers in a child process with a mount namespace of its own, in which folder_A is
// a file system of its own, of the type type_A with the options options_A. None where mounting is
// not allowed (not the superuser, or a container that forbids it), or where work_A ends the child
// with the status 2; a child that ends otherwise than by answering is told as the answer.
std::optional<std::string> on_a_file_system(const fs::path& folder_A, const char* type_A,
                                            const char* options_A,
                                            const std::function<std::string()>& work_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lorvane-test", folder_A.c_str(), type_A, 0, options_A) != 0)
      ::_exit(2);
    return work_A();
  });
  if (!end)
    return "no child";
  if (end->status == 2)
    return std::nullopt;
  if (end->status != 0)
    return "the child ended abnormally: " + end->answer;
  return end->answer;
}

// What work_A answers where folder_A is a file system of its own of 64 KiB (on_a_file_system).
std::optional<std::string> on_a_small_disk(const fs::path& folder_A,
                                           const std::function<std::string()>& work_A) {
  return on_a_file_system(folder_A, "tmpfs", "size=64k", work_A);
}

// What work_A answers on a small disk of its own at folder_A (on_a_small_disk) that holds the
// file "kept.xlv" ("old") and is mounted read-only: a refusal that only the system gives, after
// every check of permissions.
std::optional<std::string> on_a_read_only_mount(const fs::path& folder_A,
                                                const std::function<std::string()>& work_A) {
  return on_a_small_disk(folder_A, [&] {
    std::ofstream(folder_A / "kept.xlv") << "old";
    if (::mount(nullptr, folder_A.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      ::_exit(2);
    return work_A();
  });
}

// A read-only file system is said as such, whether it keeps the file or will not take a new one,
// and not as a matter of the user's permissions: a superuser's writes fail on it too.
TEST(ReplaceFile, ARealReadOnlyFileSystemIsTheReason) {
  lvtest::TemporaryFolder folder;
  const fs::path mount = folder / "mount";
  fs::create_directory(mount);
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"kept.xlv", "couldn't write file \"" + (mount / "kept.xlv").string() +
                       "\": read-only file system | folder  | " + std::to_string(EROFS)},
      {"new.xlv", "couldn't write file \"" + (mount / "new.xlv").string() + "\" in the folder \"" +
                      mount.string() + "\": read-only file system | folder " + mount.string() +
                      " | " + std::to_string(EROFS)},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> answer = on_a_read_only_mount(mount, [&] {
      int cause = 0;
      std::string failure;
      try {
        kiv::replace_file(mount / c.name, "new");
        failure = "written";
      } catch (const kiv::file_access_error& error) {
        cause = error.cause();
        failure = error.message() + " | folder " + error.folder().string();
      }
      return failure + " | " + std::to_string(cause) + " | " + file_text(mount / "kept.xlv");
    });
    if (!answer)
      GTEST_SKIP() << "no file system may be mounted here, so none read-only";
    EXPECT_EQ(*answer, c.expected + " | old");
  }
}

// A save keeps what the file is, its owner, group and mode and every name it has, whoever saves
// it: the superuser a learner's file, anyone a file with two names, an ordinary user a classmate's
// file that their group may write, or their own in a group they are not in. Where a new file
// cannot have all of that, the text goes into the file itself, which stays the same file; the
// folder holds nothing more afterwards, and the identity answered is the file's as it now stands.
TEST(ReplaceFile, KeepsTheFilesOwnerGroupModeAndEveryName) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  // A folder that everyone may write, as a class's shared folder is to its members.
  fs::permissions(folder.path(), fs::perms::all);
  const std::string old_text = "the text it held before, longer than the new";
  const std::string new_text = "the new text";
  const struct {
    const char* what;
    uid_t owner;
    gid_t group;
    unsigned mode;
    bool two_names;
    bool by_nobody;
    bool same_file;
  } cases[] = {
      {"the superuser saves a learner's file", 65534, 65534, 0640, false, false, false},
      {"a file with two names", 0, 0, 0644, true, false, true},
      {"a learner's file with two names", 65534, 65534, 0600, true, true, true},
      {"a classmate's file that the group may write", 1234, 65534, 0664, false, true, true},
      {"one's own file in a group one is not in", 65534, 1234, 0660, false, true, true},
      {"one's own file", 65534, 65534, 0640, false, true, false},
  };
  for (const auto& c : cases) {
    const fs::path path = folder / "a.xlv";
    std::ofstream(path) << old_text;
    std::set<std::string> names = {"a.xlv"};
    if (c.two_names) {
      fs::create_hard_link(path, folder / "b.xlv");
      names.insert("b.xlv");
    }
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const std::string before = owner_group_mode(path);
    const ino_t inode = inode_of(path);
    const auto save = [&] {
      try {
        const std::optional<kiv::file_identity> written = kiv::replace_file(path, new_text);
        std::optional<kiv::file_identity> on_disk = kiv::identify_file(path);
        if (on_disk)
          on_disk->digest = kiv::content_digest(new_text);
        return std::string(written && written == on_disk ? "saved" : "another identity");
      } catch (const kiv::file_error& error) {
        return error.message();
      }
    };
    EXPECT_EQ(c.by_nobody ? lvtest::as_ordinary_user(save) : save(), "saved") << c.what;
    EXPECT_EQ(owner_group_mode(path), before) << c.what;
    for (const std::string& name : names)
      EXPECT_EQ(file_text(folder / name), new_text) << c.what << ": " << name;
    EXPECT_EQ(inode_of(path) == inode, c.same_file) << c.what;
    EXPECT_EQ(entries(folder.path()), names) << c.what;
    for (const std::string& name : names)
      fs::remove(folder / name);
  }

  // Killed while it writes the new file, a save leaves that file no more open than the old.
  const fs::path learners = folder / "learner.xlv";
  std::ofstream(learners) << old_text;
  ASSERT_EQ(::chown(learners.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(learners.c_str(), 0640), 0);
  kill_a_save_of(learners);
  const std::set<std::string> left = entries_but(folder.path(), {"learner.xlv"});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(owner_group_mode(folder / *left.begin()), "65534:65534 640");
  EXPECT_EQ(file_text(learners), old_text);
}

// A save killed while it writes into the file itself leaves the old text whole in a copy beside
// the file, under a name that a file chooser shows, as readable as the file was. The next save
// writes the file whole again, under each of its names, and keeps that copy as it is: the copy may
// be all that is left of the old text.
TEST(ReplaceFile, ASaveKilledWhileWritingIntoTheFileLeavesItsOldTextBeside) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  const std::string old_text = repeated("", "old text ", 500);
  std::ofstream(path) << old_text;
  fs::create_hard_link(path, folder / "b.xlv");
  const ino_t inode = inode_of(path);
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const kiv::scoped_kill_mid_write kill;
    kiv::replace_file(path, repeated("", "new text ", 400));
    return std::string("not killed");
  });
  ASSERT_TRUE(end);
  ASSERT_EQ(end->status, -1) << end->answer;
  const std::set<std::string> left = entries_but(folder.path(), {"a.xlv", "b.xlv"});
  ASSERT_EQ(left.size(), 1u);
  const std::string copy = *left.begin();
  EXPECT_EQ(copy, "a (old text 1).xlv");
  EXPECT_EQ(file_text(folder / copy), old_text);
  EXPECT_EQ(fs::status(folder / copy).permissions(), fs::status(path).permissions());
  EXPECT_EQ(kept_paths(path), std::vector<fs::path>{folder / copy});
  EXPECT_EQ(file_text(path).substr(0, 9), "new text ") << "killed before the writing began";
  EXPECT_EQ(inode_of(path), inode);

  kiv::replace_file(path, "newer");
  for (const char* name : {"a.xlv", "b.xlv"})
    EXPECT_EQ(file_text(folder / name), "newer") << name;
  EXPECT_EQ(inode_of(path), inode);
  EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.xlv", "b.xlv", copy}));
  EXPECT_EQ(file_text(folder / copy), old_text);
}

// Fills the disk that holds path_A with the file path_A, then leaves free_pages_A pages of it.
void fill_leaving(const fs::path& path_A, int free_pages_A) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::string block(static_cast<std::size_t>(page), 'f');
  const int descriptor = ::open(path_A.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  off_t size = 0;
  while (::write(descriptor, block.data(), block.size()) == page)
    size += page;
  if (::ftruncate(descriptor, std::max<off_t>(0, size - free_pages_A * page)) != 0)
    ::_exit(3);
  ::close(descriptor);
}

// A disk that fills while a file is saved leaves the old text under each of its names, and nothing
// beside it, on either road: whether it is the copy of the old text or the new text (written into
// the file itself or into a new file) that finds no room.
TEST(ReplaceFile, AFullDiskWhileWritingIntoTheFileLeavesItsOldText) {
  lvtest::TemporaryFolder folder;
  const fs::path disk = folder / "disk";
  fs::create_directory(disk);
  const fs::path path = disk / "a.xlv";
  const std::string old_text(6000, 'o');
  const std::string new_text(40000, 'n');
  const struct {
    int free_pages;
    bool two_names;
  } cases[] = {{0, true}, {3, true}, {0, false}, {3, false}};
  for (const auto& c : cases) {
    const int free_pages = c.free_pages;
    const bool two_names = c.two_names;
    const std::optional<std::string> answer = on_a_small_disk(disk, [&] {
      std::ofstream(path) << old_text;
      if (two_names)
        fs::create_hard_link(path, disk / "b.xlv");
      else
        std::ofstream(disk / "b.xlv") << old_text;
      const ino_t inode = inode_of(path);
      fill_leaving(disk / "filler", free_pages);
      std::string failure = "written";
      try {
        kiv::replace_file(path, new_text);
      } catch (const kiv::file_access_error& error) {
        failure = "access error: " + error.message();
      } catch (const kiv::file_error& error) {
        failure = error.message();
      }
      std::string left;
      for (const std::string& name : entries(disk))
        left += " " + name;
      return failure + " |" + left + " | " +
             (file_text(path) == old_text && file_text(disk / "b.xlv") == old_text ? "old text"
                                                                                   : "changed") +
             " | " + (inode_of(path) == inode ? "same file" : "another file");
    });
    if (!answer)
      GTEST_SKIP() << "no file system may be mounted here, so none can be filled";
    EXPECT_EQ(*answer,
              "couldn't write file \"" + path.string() +
                  "\": no space left on device | a.xlv b.xlv filler | old text | same file")
        << free_pages << " pages free" << (two_names ? ", two names" : "");
  }
}

// Where it is the folder that will not take the new file, the failure names the folder: the file
// itself may not even exist.
TEST(ReplaceFile, AFolderThatRefusesIsNamed) {
  lvtest::TemporaryFolder folder;
  fs::create_directory(folder / "shut");
  fs::permissions(folder.path(), fs::perms(0755));
  fs::permissions(folder / "shut", fs::perms(0555));
  const fs::path path = folder / "shut" / "new.xlv";
  const std::optional<std::string> failure = lvtest::as_ordinary_user([&] {
    try {
      kiv::replace_file(path, "new");
    } catch (const kiv::file_access_error& error) {
      return error.message() + " | " + error.folder().string() + " | " +
             std::to_string(error.cause());
    }
    return std::string("written");
  });
  ASSERT_TRUE(failure) << "no account whose permissions bind could be taken";
  EXPECT_EQ(*failure, "couldn't write file \"" + path.string() + "\" in the folder \"" +
                          (folder / "shut").string() + "\": permission denied | " +
                          (folder / "shut").string() + " | " + std::to_string(EACCES));
  EXPECT_TRUE(fs::is_empty(folder / "shut"));
}

// A symbolic link stays a link: one whose file has gone, directly or at the end of a chain, makes
// that file again where its folder is; one that leads into a folder that has gone is refused.
TEST(ReplaceFile, ALinkWhoseFileHasGoneMakesTheFileAgain) {
  lvtest::TemporaryFolder folder;
  fs::create_directory(folder / "kept");
  fs::create_symlink("kept/mine.xlv", folder / "mine.xlv");
  fs::create_symlink(folder / "mine.xlv", folder / "chain.xlv");
  fs::create_symlink("gone/theirs.xlv", folder / "theirs.xlv");
  const struct {
    const char* link;
    const char* written;
  } cases[] = {{"mine.xlv", "first"}, {"chain.xlv", "second"}};
  for (const auto& c : cases) {
    fs::remove(folder / "kept" / "mine.xlv");
    kiv::replace_file(folder / c.link, c.written);
    EXPECT_TRUE(fs::is_symlink(folder / c.link)) << c.link;
    EXPECT_EQ(file_text(folder / "kept" / "mine.xlv"), c.written) << c.link;
  }
  EXPECT_EQ(entries(folder / "kept"), std::set<std::string>{"mine.xlv"});

  int cause = 0;
  EXPECT_EQ(access_failure_of(folder / "theirs.xlv", cause), "couldn't write file \"" +
                                                                 (folder / "theirs.xlv").string() +
                                                                 "\": no such file or directory");
  EXPECT_EQ(cause, ENOENT);
  EXPECT_TRUE(fs::is_symlink(folder / "theirs.xlv"));
  EXPECT_FALSE(fs::exists(folder / "gone"));
}

// In a folder that others may write (its group or everyone, whether only owners may empty it, as
// /tmp, or not), another user's link is not followed, on either road, whether it names the file or
// a folder on the way: it would have the file written where that user chose, a classmate's link
// to a learner's private file for one. The refusal, which require_replaceable gives as well, names
// the link and where it leads. The folder owner's link there is another user's as well. The user's
// own links there are followed as anywhere, and so is another user's link in a folder that only its
// owner may write. The names are given relative to the working folder, as a user types them.
TEST(ReplaceFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a link to another user";
  lvtest::TemporaryFolder folder;
  const uid_t other = 65534;
  fs::create_directory(folder / "chosen");
  // The learner's private file, with a second name: written into itself, were it followed.
  std::ofstream(folder / "chosen" / "private.xlv") << "private";
  fs::create_hard_link(folder / "chosen" / "private.xlv", folder / "chosen" / "private-2.xlv");
  const struct {
    const char* name;
    fs::perms permissions;
  } folders[] = {
      {"shared", fs::perms::all | fs::perms::sticky_bit},
      {"theirs", fs::perms::all | fs::perms::sticky_bit},
      {"group", fs::perms(01775)},
      {"class", fs::perms(0775)},
      {"open", fs::perms::all},
      {"closed", fs::perms(0755)},
  };
  for (const auto& f : folders) {
    fs::create_directory(folder / f.name);
    fs::permissions(folder / f.name, f.permissions);
  }
  ASSERT_EQ(::chown((folder / "theirs").c_str(), other, other), 0);
  const struct {
    const char* link;
    fs::path leads_to;
    uid_t owner;
  } links[] = {
      {"shared/their.xlv", "../chosen/their.xlv", other},
      {"shared/their_folder", "../chosen", other},
      {"shared/my.xlv", folder / "chosen" / "my.xlv", 0},
      {"shared/my_folder", folder / "chosen", 0},
      {"theirs/to_chosen", "../chosen", other},
      {"group/their.xlv", "../chosen/group.xlv", other},
      {"class/group.xlv", folder / "chosen" / "private.xlv", other},
      {"class/their_folder", "../chosen", other},
      {"open/their.xlv", "../chosen/open.xlv", other},
      {"closed/their.xlv", "../chosen/closed.xlv", other},
  };
  for (const auto& l : links) {
    fs::create_symlink(l.leads_to, folder / l.link);
    ASSERT_EQ(::lchown((folder / l.link).c_str(), l.owner, l.owner), 0) << l.link;
  }
  const struct {
    const char* name;
    const char* refused_link;
    const char* written;
  } cases[] = {
      {"shared/their.xlv", "shared/their.xlv", nullptr},
      {"shared/their_folder/file2.xlv", "shared/their_folder", nullptr},
      {"shared/my.xlv", nullptr, "my.xlv"},
      {"shared/my_folder/file2.xlv", nullptr, "file2.xlv"},
      {"theirs/to_chosen/file3.xlv", "theirs/to_chosen", nullptr},
      {"group/their.xlv", "group/their.xlv", nullptr},
      {"class/group.xlv", "class/group.xlv", nullptr},
      {"class/their_folder/private.xlv", "class/their_folder", nullptr},
      {"open/their.xlv", "open/their.xlv", nullptr},
      {"closed/their.xlv", nullptr, "closed.xlv"},
  };
  for (const auto& c : cases) {
    const fs::path path = (folder / c.name).lexically_relative(fs::current_path());
    ASSERT_TRUE(path.is_relative()) << path;
    const std::set<std::string> chosen = entries(folder / "chosen");
    if (c.refused_link) {
      const std::string expected =
          "couldn't write file \"" + path.string() + "\": it leads through \"" +
          (folder / c.refused_link).string() +
          "\", another user's symbolic link in a folder that others may write, to \"" +
          fs::read_symlink(folder / c.refused_link).string() + "\"";
      int cause = 0;
      EXPECT_EQ(access_failure_of(path, cause), expected);
      EXPECT_EQ(cause, EACCES) << c.name;
      std::string asked;
      try {
        kiv::require_replaceable(path);
      } catch (const kiv::file_access_error& error) {
        asked = error.message();
      }
      EXPECT_EQ(asked, expected) << "before a question whether to replace it";
      EXPECT_EQ(entries(folder / "chosen"), chosen) << c.name;
      EXPECT_TRUE(fs::is_symlink(folder / c.refused_link)) << c.name;
    } else {
      kiv::replace_file(path, c.name);
      EXPECT_EQ(file_text(folder / "chosen" / c.written), c.name);
    }
  }
  EXPECT_EQ(file_text(folder / "chosen" / "private.xlv"), "private");
}

// A name leads where the system would open it: a ".." after a link leads out of the folder the
// link led to, not back to the link's own, and as many links are followed in one name as the
// system follows, but no more. Links that lead round in a circle are told from a long way through
// links that comes to an end, however often that meets one link.
TEST(ReplaceFile, FollowsANameAsTheSystemWould) {
  lvtest::TemporaryFolder folder;
  fs::create_directories(folder / "kept" / "inner");
  fs::create_directory_symlink("kept/inner", folder / "deep");
  fs::create_directory_symlink(folder / "kept", folder / "absolute");
  fs::create_directory_symlink(".", folder / "here");
  fs::create_symlink("kept/long.xlv", folder / "long-1");
  for (int link = 2; link <= 41; ++link)
    fs::create_symlink("long-" + std::to_string(link - 1),
                       folder / ("long-" + std::to_string(link)));
  fs::create_symlink("round-2", folder / "round-1");
  fs::create_symlink("round-1", folder / "round-2");
  fs::create_symlink("round-1", folder / "into-round.xlv");
  const std::string too_many = "it leads through too many symbolic links (more than 40)";
  const std::string circle = "it is a symbolic link that leads round in a circle";
  const struct {
    fs::path name;
    const char* written;
    std::string refusal;
  } cases[] = {
      {folder / "deep/../up.xlv", "kept/up.xlv", {}},
      {folder / "absolute/inner/../absolute.xlv", "kept/absolute.xlv", {}},
      {folder / "kept/./inner//dots.xlv", "kept/inner/dots.xlv", {}},
      {(folder / "deep/relative.xlv").lexically_relative(fs::current_path()),
       "kept/inner/relative.xlv",
       {}},
      {folder / "long-40", "kept/long.xlv", {}},
      {folder / "long-41", nullptr, too_many},
      {folder / repeated("", "here/", 40) / "kept/here.xlv", "kept/here.xlv", {}},
      {folder / repeated("", "here/", 41) / "kept/here.xlv", nullptr, too_many},
      {folder / "into-round.xlv", nullptr, circle},
      {folder / "round-1/kept/inner.xlv", nullptr, circle},
  };
  for (const auto& c : cases) {
    if (c.written) {
      kiv::replace_file(c.name, c.name.string());
      EXPECT_EQ(file_text(folder / c.written), c.name.string());
    } else {
      int cause = 0;
      EXPECT_EQ(access_failure_of(c.name, cause),
                "couldn't write file \"" + c.name.string() + "\": " + c.refusal);
      EXPECT_EQ(cause, ELOOP) << c.name;
    }
  }
  EXPECT_EQ(entries(folder / "kept"),
            (std::set<std::string>{"inner", "up.xlv", "absolute.xlv", "long.xlv", "here.xlv"}));
}

// Only a file is replaced: a folder or a named pipe in its place, by name or through a link, stays
// as it is, and the failure says what stands there. (A device is refused as a pipe is; none is
// named here, since a test run by the superuser would replace it should the refusal fail.)
TEST(ReplaceFile, ReplacesNothingThatIsNoFile) {
  lvtest::TemporaryFolder folder;
  fs::create_directory(folder / "folder.xlv");
  ASSERT_EQ(::mkfifo((folder / "pipe.xlv").c_str(), 0600), 0);
  fs::create_directory_symlink(folder / "folder.xlv", folder / "to-folder.xlv");
  fs::create_symlink(folder / "pipe.xlv", folder / "to-pipe.xlv");
  fs::create_symlink("loop.xlv", folder / "loop.xlv");
  const std::set<std::string> before = entries(folder.path());
  const struct {
    const char* name;
    const char* reason;
    int cause;
  } cases[] = {
      {"folder.xlv", "it is a folder", EISDIR},
      {"pipe.xlv", "it is not a file", 0},
      {"to-folder.xlv", "it is a folder", EISDIR},
      {"to-pipe.xlv", "it is not a file", 0},
      {"loop.xlv", "it is a symbolic link that leads round in a circle", ELOOP},
      {"loop.xlv/beyond.xlv", "it is a symbolic link that leads round in a circle", ELOOP},
      {"to-folder.xlv/..", "it is a folder", EISDIR},
      {"/", "it is a folder", EISDIR},
  };
  for (const auto& c : cases) {
    const fs::path path = folder / c.name;
    int cause = -1;
    EXPECT_EQ(access_failure_of(path, cause),
              "couldn't write file \"" + path.string() + "\": " + c.reason);
    EXPECT_EQ(cause, c.cause) << c.name;
  }
  EXPECT_EQ(entries(folder.path()), before);
  EXPECT_TRUE(fs::is_empty(folder / "folder.xlv"));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.xlv"));
  EXPECT_TRUE(fs::is_symlink(folder / "loop.xlv"));
}

// The answer folder_write_access gives for folder_A to an account whose permissions bind (the
// account nobody, under root): the errno it gives, or -1 when the account could not be taken.
int write_access_of_an_ordinary_user(const fs::path& folder_A) {
  const std::optional<std::string> answer = lvtest::as_ordinary_user(
      [&] { return std::to_string(kiv::folder_write_access(folder_A).value()); });
  return answer ? std::stoi(*answer) : -1;
}

// Whether files may be made in a folder is the system's answer for the user the program runs as.
TEST(ReplaceFile, FolderWriteAccessGivesTheSystemsReason) {
  lvtest::TemporaryFolder folder;
  std::ofstream(folder / "file") << "not a folder";
  fs::create_directory(folder / "read-only");
  fs::create_directory(folder / "open");
  // Every account may reach the folders: what is asked is only the folder's own permission.
  fs::permissions(folder.path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder / "open", fs::perms::all);
  const struct {
    const char* what;
    fs::path folder;
    int error;
  } cases[] = {
      {"a folder anyone may write", folder / "open", 0},
      {"a folder its user may only read", folder / "read-only", EACCES},
      {"no such folder", folder / "missing", ENOENT},
      {"a file that nobody may search", folder / "file", EACCES},
  };
  for (const auto& c : cases)
    EXPECT_EQ(write_access_of_an_ordinary_user(c.folder), c.error) << c.what;
  EXPECT_EQ(kiv::folder_write_access(folder.path()).value(), 0) << "the test's own folder";
}

// Makes the process the user user_A with the groups groups_A (the first its own); false where it
// cannot.
bool become(uid_t user_A, const std::vector<gid_t>& groups_A) {
  return ::setgroups(groups_A.size(), groups_A.data()) == 0 &&
         ::setresgid(groups_A.front(), groups_A.front(), groups_A.front()) == 0 &&
         ::setresuid(user_A, user_A, user_A) == 0;
}

// What work_A answers when run by the user user_A with the groups groups_A (the first its own), in
// a child process; "not run" where the account could not be taken.
std::string as_user(uid_t user_A, const std::vector<gid_t>& groups_A,
                    const std::function<std::string()>& work_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    if (!become(user_A, groups_A))
      ::_exit(1);
    return work_A();
  });
  return end && end->status == 0 ? end->answer : "not run";
}

// The text of the file path_A as the user user_A with the groups groups_A reads it, or "refused".
std::string read_as(uid_t user_A, const std::vector<gid_t>& groups_A, const fs::path& path_A) {
  return as_user(user_A, groups_A, [&] {
    std::ifstream in(path_A, std::ios::binary);
    return in ? file_text(path_A) : std::string("refused");
  });
}

std::string attribute(const fs::path& path_A, const char* name_A) {
  char value[256];
  const ssize_t size = ::getxattr(path_A.c_str(), name_A, value, sizeof value);
  return size < 0 ? "none" : std::string(value, static_cast<std::size_t>(size));
}

int run(const std::string& command_A) {
  return std::system(command_A.c_str());
}

// A save keeps the file's access list and its user's attributes on either road, whoever saves
// it: afterwards the user the list names reads the new text, and the members of the file's
// group, to whom the list gives nothing, still read nothing.
TEST(ReplaceFile, KeepsTheAccessListAndTheUsersAttributes) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  const fs::path path = folder / "a.xlv";
  const uid_t owner = 1000;
  const gid_t group = 1500;
  for (const bool by_owner : {false, true})
    for (const bool refused : {false, true}) {
      const std::string what = std::string(by_owner ? "by its owner" : "by the superuser") +
                               (refused ? ", attributes refused" : "");
      std::ofstream(path) << "old";
      ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
      if (run("setfacl -m u:2000:r,g::-,m::r '" + path.string() + "'") != 0 ||
          run("setfattr -n user.topic -v spelling '" + path.string() + "'") != 0)
        GTEST_SKIP() << "no access lists or user attributes here";
      const ino_t inode = inode_of(path);
      const auto save = [&] {
        const std::optional<kiv::scoped_save_fault> fault =
            refused ? std::optional<kiv::scoped_save_fault>(std::in_place,
                                                            kiv::save_fault::refused_attributes)
                    : std::nullopt;
        kiv::replace_file(path, "new");
        return std::string("saved");
      };
      ASSERT_EQ(by_owner ? as_user(owner, {group}, save) : save(), "saved") << what;
      EXPECT_EQ(read_as(2000, {2000}, path), "new") << what;
      EXPECT_EQ(read_as(3000, {group}, path), "refused") << what;
      EXPECT_EQ(read_as(owner, {group}, path), "new") << what;
      EXPECT_EQ(attribute(path, "user.topic"), "spelling") << what;
      EXPECT_EQ(owner_group_mode(path), "1000:1500 640") << what;
      EXPECT_EQ(inode_of(path) == inode, refused) << what;
      EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.xlv"}) << what;
      fs::remove(path);
    }
}

// A folder's default access list gives nobody a save's new file or its copy of the old text,
// where the file itself has no list: whoever could not read the file cannot read them.
TEST(ReplaceFile, AFoldersDefaultAccessListOpensNeitherTheFileNorItsCopy) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can read as another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  for (const bool two_names : {false, true}) {
    const fs::path path = folder / "a.xlv";
    std::ofstream(path) << "old";
    // Its group may read it: a list's mask would be r-- then, and let the list's user read.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (two_names)
      fs::create_hard_link(path, folder / "b.xlv");
    if (run("setfacl -d -m u:2000:rw '" + folder.path().string() + "'") != 0)
      GTEST_SKIP() << "no access lists here";
    {
      const std::optional<kiv::scoped_save_fault> kill =
          // At the first write of the new text: the copy of the old stands whole beside the file.
          two_names ? std::optional<kiv::scoped_save_fault>(std::in_place, kiv::save_fault::kill, 2)
                    : std::nullopt;
      const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
        kiv::replace_file(path, std::string(100, 'n'));
        return std::string("saved");
      });
      ASSERT_TRUE(end);
    }
    EXPECT_EQ(read_as(2000, {2000}, path), "refused") << two_names;
    if (two_names) {
      EXPECT_EQ(read_as(2000, {2000}, folder / "a (old text 1).xlv"), "refused");
    }
    ASSERT_EQ(run("setfacl -b '" + folder.path().string() + "'"), 0);
    for (const std::string& name : entries(folder.path()))
      fs::remove(folder / name);
  }
}

// A file with two names, its old text ("o"s, four pieces of its copy) and a new one ("n"s, three
// pieces): how a save meets what a test makes it meet at each write.
struct InPlaceSave {
  lvtest::TemporaryFolder folder;
  fs::path path = folder / "a.xlv";
  std::string old_text = std::string(200 * 1024, 'o');
  std::string new_text = std::string(2 * 1024 * 1024 + 1000, 'n');
  static constexpr int copy_writes = 4;
  static constexpr int writes = copy_writes + 3;

  InPlaceSave() {
    std::ofstream(path) << old_text;
    fs::create_hard_link(path, folder / "b.xlv");
  }
  // How a child that saves meeting fault_A at the write at_A ends: the signal that ended it, or 0
  // when it ended by itself.
  int save_meeting(kiv::save_fault fault_A, int at_A) {
    const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
      const kiv::scoped_save_fault fault(fault_A, at_A);
      kiv::replace_file(path, new_text);
      return std::string("saved");
    });
    return end ? end->signal : -1;
  }
  bool both_names_hold(const std::string& text_A) const {
    return file_text(path) == text_A && file_text(folder / "b.xlv") == text_A;
  }
};

// A save killed at any write into the file itself leaves either the old text whole under each
// name (the copy unfinished, or finished and beside it), or a torn file and, beside it under a
// name that a file chooser shows, the whole old text as readable as the file was, or, killed
// before the copy goes, the new text whole and the copy. The next save clears away what is no
// longer needed, and keeps the copy of a torn file.
TEST(ReplaceFile, AKillAtAnyWriteIntoTheFileLeavesTheOldTextWhole) {
  for (int at = 1; at <= InPlaceSave::writes + 1; ++at) {
    InPlaceSave save;
    fs::permissions(save.path, fs::perms(0640));
    ASSERT_EQ(save.save_meeting(kiv::save_fault::kill, at), SIGKILL) << at;
    const bool torn = at > InPlaceSave::copy_writes + 1 && at <= InPlaceSave::writes;
    const bool whole_new = at == InPlaceSave::writes + 1;
    const fs::path copy = save.folder / "a (old text 1).xlv";
    if (torn || whole_new) {
      EXPECT_EQ(save.both_names_hold(save.new_text), whole_new) << at;
      EXPECT_FALSE(save.both_names_hold(save.old_text)) << at;
      EXPECT_EQ(file_text(copy), save.old_text) << at;
      EXPECT_EQ(owner_group_mode(copy), owner_group_mode(save.path)) << at;
      EXPECT_EQ(kept_paths(save.path), std::vector<fs::path>{copy}) << at;
    } else {
      EXPECT_TRUE(save.both_names_hold(save.old_text)) << at << ": the old text, nothing more";
    }
    kiv::replace_file(save.path, "newer");
    EXPECT_TRUE(save.both_names_hold("newer")) << at;
    std::set<std::string> left = {"a.xlv", "b.xlv"};
    if (torn)
      left.insert(copy.filename().string());
    EXPECT_EQ(entries(save.folder.path()), left) << at;
  }
}

// SIGTERM at any write into the file itself ends the program once the save is whole, and the
// program takes it as before once the save is done.
TEST(ReplaceFile, ATermSignalDuringASaveTakesEffectOnceTheSaveIsWhole) {
  for (int at = 1; at <= InPlaceSave::writes; ++at) {
    InPlaceSave save;
    EXPECT_EQ(save.save_meeting(kiv::save_fault::terminate, at), SIGTERM) << at;
    EXPECT_TRUE(save.both_names_hold(save.new_text)) << at;
    EXPECT_EQ(entries(save.folder.path()), (std::set<std::string>{"a.xlv", "b.xlv"})) << at;
  }
}

// A write into the file itself that fails (a failing disk) puts the old text back from the copy,
// under every name, and clears the copy away; the failure is the system's.
TEST(ReplaceFile, AFailedWriteIntoTheFileIsPutBackFromTheCopy) {
  for (const int at : {1, InPlaceSave::copy_writes + 1, InPlaceSave::writes}) {
    InPlaceSave save;
    std::string failure = "written";
    try {
      const kiv::scoped_save_fault fault(kiv::save_fault::failing_write, at, EIO);
      kiv::replace_file(save.path, save.new_text);
    } catch (const kiv::file_error& error) {
      failure = error.message();
    }
    EXPECT_EQ(failure, "couldn't write file \"" + save.path.string() + "\": input/output error")
        << at;
    EXPECT_TRUE(save.both_names_hold(save.old_text)) << at;
    EXPECT_EQ(entries(save.folder.path()), (std::set<std::string>{"a.xlv", "b.xlv"})) << at;
  }
}

// Takes a save's lock on the file path_A, as another save holds it: a write lock of the open file
// on a descriptor open for writing. False where it cannot.
bool take_save_lock(const fs::path& path_A) {
  const int file = ::open(path_A.c_str(), O_RDWR | O_CLOEXEC);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return file >= 0 && ::fcntl(file, F_OFD_SETLKW, &whole) == 0;
}

// A lock on a file held by a child process until the test lets it go: take_A takes it there, and
// the child stops once it holds it, so that a save that meets it meets it whole.
struct HeldLock {
  explicit HeldLock(const fs::path& path_A)
      : HeldLock(std::function<bool()>([path_A] { return take_save_lock(path_A); })) {}
  explicit HeldLock(const std::function<bool()>& take_A)
      : holder([&] {
          if (!take_A())
            return std::string("not held");
          ::raise(SIGSTOP);
          for (;;)
            ::pause();
        }) {
    held = holder.wait_until_stopped();
  }
  void release() {
    ::kill(holder.pid(), SIGKILL);
    holder.wait();
  }
  lvtest::ChildAlongside holder;
  bool held = false;
};

// A save of a file that another save is writing waits for it, and is refused in plain words when
// it does not end; the file meanwhile is the other save's alone.
TEST(ReplaceFile, ASaveWaitsForAnotherSaveOfTheFile) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "old";
  fs::create_hard_link(path, folder / "b.xlv");
  {
    HeldLock held(path);
    const kiv::scoped_lock_patience patience(std::chrono::milliseconds(100));
    std::string failure = "written";
    try {
      kiv::replace_file(path, "new");
    } catch (const kiv::file_error& error) {
      failure = error.message();
    }
    EXPECT_EQ(failure, "couldn't write file \"" + path.string() +
                           "\": another program holds the file and has not let go of it");
    EXPECT_EQ(file_text(path), "old");
  }
  HeldLock held(path);
  ASSERT_TRUE(held.held);
  lvtest::ChildAlongside saver([&] {
    kiv::replace_file(path, "new");
    return std::string("saved");
  });
  ::usleep(300 * 1000);
  EXPECT_EQ(file_text(path), "old") << "written while another save held the file";
  held.release();
  const std::optional<lvtest::ChildEnd> saved = saver.wait();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->answer, "saved");
  EXPECT_EQ(file_text(folder / "b.xlv"), "new");
  EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.xlv", "b.xlv"}));
}

// A caller hears while its save waits for another's lock, and checks the file once its save holds
// it: a check that refuses leaves the file, and the folder, as they were.
TEST(ReplaceFile, TellsItsCallerThatItWaitsAndLetsItCheckTheFileItHolds) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "old";
  int waits = 0;
  bool checked = false;
  kiv::save_hooks hooks;
  hooks.waiting = [&] { ++waits; };
  hooks.locked = [&] { checked = true; };
  {
    HeldLock held(path);
    const kiv::scoped_lock_patience patience(std::chrono::milliseconds(450));
    EXPECT_THROW(kiv::replace_file(path, "new", hooks), kiv::file_error);
  }
  EXPECT_GE(waits, 2) << "not told while waiting";
  EXPECT_FALSE(checked) << "checked without the lock";
  for (const bool exists : {true, false}) {
    const fs::path target = exists ? path : folder / "b.xlv";
    hooks.locked = [&] { throw std::runtime_error("changed meanwhile"); };
    EXPECT_THROW(kiv::replace_file(target, "new", hooks), std::runtime_error) << exists;
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.xlv"}) << exists;
    EXPECT_EQ(file_text(path), "old") << exists;
  }
  waits = 0;
  hooks.locked = [&] { checked = true; };
  EXPECT_TRUE(kiv::replace_file(path, "new", hooks));
  EXPECT_TRUE(checked);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(file_text(path), "new");
}

// Two saves of one file with two names at once each succeed, one after the other: the file holds
// one text whole, under each name.
TEST(ReplaceFile, TwoSavesAtOnceLeaveOneWholeText) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "old";
  fs::create_hard_link(path, folder / "b.xlv");
  const std::string first(3 * 1024 * 1024, 'a');
  const std::string second(2 * 1024 * 1024, 'b');
  for (int round = 0; round < 4; ++round) {
    std::vector<std::unique_ptr<lvtest::ChildAlongside>> savers;
    for (const std::string* text : {&first, &second})
      savers.push_back(std::make_unique<lvtest::ChildAlongside>([&path, text] {
        kiv::replace_file(path, *text);
        return std::string("saved");
      }));
    for (const auto& saver : savers) {
      const std::optional<lvtest::ChildEnd> end = saver->wait();
      ASSERT_TRUE(end);
      EXPECT_EQ(end->answer, "saved") << round;
    }
    const std::string text = file_text(path);
    EXPECT_TRUE(text == first || text == second) << round << ": " << text.size() << " bytes";
    EXPECT_EQ(file_text(folder / "b.xlv"), text) << round;
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.xlv", "b.xlv"})) << round;
  }
}

// A file that the user may write in a folder that takes no new file is written into itself; the
// copy of its old text goes to a folder of the user's own, where a save cut short leaves it and
// kept_copies finds it.
TEST(ReplaceFile, AFileInAFolderThatTakesNoNewFileIsWrittenIntoItself) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::create_directories(folder / "shut");
  fs::create_directories(folder / "home");
  fs::permissions(folder.path(), fs::perms(0755));
  fs::permissions(folder / "shut", fs::perms(0755));
  ASSERT_EQ(::chown((folder / "home").c_str(), 65534, 65534), 0);
  const fs::path path = folder / "shut" / "a.xlv";
  std::ofstream(path) << "old text";
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  const ino_t inode = inode_of(path);
  lvtest::Environment environment;
  environment.set("XDG_DATA_HOME", (folder / "home").c_str());
  const std::optional<std::string> answer = lvtest::as_ordinary_user([&] {
    kiv::replace_file(path, "new text");
    const std::optional<lvtest::ChildEnd> killed = lvtest::run_in_child([&] {
      const kiv::scoped_kill_mid_write kill;
      kiv::replace_file(path, "newer text");
      return std::string("not killed");
    });
    std::string copies;
    for (const fs::path& copy : kept_paths(path))
      copies += " " + copy.lexically_relative(folder.path()).string() + ": " + file_text(copy);
    return (killed && killed->status == -1 ? "killed" : "not killed") + copies;
  });
  ASSERT_TRUE(answer);
  std::set<std::string> own;
  for (const std::string& name : entries(folder / "home" / "lorvane" / "kept copies"))
    if (fs::is_directory(folder / "home" / "lorvane" / "kept copies" / name))
      own.insert(name);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(*answer,
            "killed home/lorvane/kept copies/" + *own.begin() + "/a (old text 1).xlv: new text");
  EXPECT_EQ(inode_of(path), inode);
  EXPECT_EQ(entries(folder / "shut"), std::set<std::string>{"a.xlv"});
}

// A file new to its folder has the mode that the user's mask leaves, as any other new file.
TEST(ReplaceFile, ANewFilesModeFollowsTheUsersMask) {
  lvtest::TemporaryFolder folder;
  const struct {
    mode_t mask;
    const char* mode;
  } cases[] = {{022, "644"}, {027, "640"}, {077, "600"}, {002, "664"}};
  for (const auto& c : cases) {
    const mode_t before = ::umask(c.mask);
    kiv::replace_file(folder / "new.xlv", "new");
    ::umask(before);
    const std::string status = owner_group_mode(folder / "new.xlv");
    EXPECT_EQ(status.substr(status.find(' ') + 1), c.mode) << c.mask;
    fs::remove(folder / "new.xlv");
  }
}

// The names of the copies that kiv::kept_copies gives for path_A to the user user_A (with the
// groups groups_A), whose data folder is data_A, each followed by " ".
std::string kept_as(uid_t user_A, const std::vector<gid_t>& groups_A, const fs::path& data_A,
                    const fs::path& path_A) {
  return as_user(user_A, groups_A, [&] {
    ::setenv("XDG_DATA_HOME", data_A.c_str(), 1);
    std::string names;
    for (const fs::path& copy : kept_paths(path_A))
      names += copy.filename().string() + " ";
    return names;
  });
}

// A data folder of the user user_A's own, in folder_A, named after the user.
fs::path data_folder_of(const lvtest::TemporaryFolder& folder_A, uid_t user_A) {
  const fs::path data = folder_A / ("data of " + std::to_string(user_A));
  fs::create_directory(data);
  EXPECT_EQ(::chown(data.c_str(), user_A, user_A), 0);
  return data;
}

// A classmate who saves a learner's file (through their group) writes it into itself; a copy left
// by a save cut short is the classmate's, yet readable and writable by the file's owner and group
// as the file was, and by nobody else. It is the classmate's record that marks it as a save's: the
// classmate's kept_copies names it, the learner's does not.
TEST(ReplaceFile, ACopyLeftBesideAnotherUsersFileIsReadableAsTheFileWas) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "the learner's text";
  ASSERT_EQ(::chown(path.c_str(), 1000, 1500), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
  const fs::path classmates_data = data_folder_of(folder, 1001);
  const fs::path learners_data = data_folder_of(folder, 1000);
  EXPECT_EQ(as_user(1001, {1001, 1500},
                    [&] {
                      ::setenv("XDG_DATA_HOME", classmates_data.c_str(), 1);
                      const kiv::scoped_kill_mid_write kill;
                      kiv::replace_file(path, "the classmate's text");
                      return std::string("not killed");
                    }),
            "not run");
  const fs::path copy = folder / "a (old text 1).xlv";
  EXPECT_EQ(owner_group_mode(copy), "1001:1500 660");
  EXPECT_EQ(read_as(1000, {1000}, copy), "the learner's text") << "the file's owner";
  EXPECT_EQ(read_as(1003, {1003, 1500}, copy), "the learner's text") << "the file's group";
  EXPECT_EQ(read_as(1002, {1002}, copy), "refused") << "anyone else";
  EXPECT_EQ(owner_group_mode(path), "1000:1500 660");
  EXPECT_EQ(kept_as(1001, {1001, 1500}, classmates_data, path), copy.filename().string() + " ");
  EXPECT_EQ(kept_as(1000, {1000}, learners_data, path), "");
  EXPECT_EQ(as_user(1000, {1000},
                    [&] {
                      std::ofstream out(copy, std::ios::app);
                      return std::string(out << " and more" ? "written" : "refused");
                    }),
            "written")
      << "the file's owner may write the copy, as the file";
}

// A copy left by a classmate's save cut short is read by exactly those who could read the file:
// the users and groups that its access list names, its mask applied, as well as its owner and
// group, whether or not the copy could take the file's group.
TEST(ReplaceFile, ACopyLeftBesideAnotherUsersFileIsReadableAsItsAccessListLets) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  const fs::path path = folder / "a.xlv";
  const fs::path copy = folder / "a (old text 1).xlv";
  // The file's owner; a member of its group; a user the list names; one it refuses although
  // in the group; a member of a group it names; anyone else; a member of each saver's own group
  // alone, to whom the file gives nothing.
  const std::vector<std::pair<uid_t, std::vector<gid_t>>> readers = {
      {1000, {1000}},
      {1003, {1003, 1500}},
      {2000, {2000}},
      {2001, {2001, 1500}},
      {2700, {2700, 2500}},
      {1002, {1002}},
      {2800, {2800, 1000, 1001, 2000}}};
  const struct {
    const char* list;
    uid_t saver;
    std::vector<gid_t> saver_groups;
    const char* readable; // by each reader, as the file is
  } cases[] = {
      {"u:2000:r,u:2001:-,g:2500:r", 1001, {1001, 1500}, "yyynynn"},
      // The file's owner, not in its group, which the copy cannot take then; the mask lets
      // nobody but the owner read.
      {"u:2000:r,u:2001:-,g:2500:r,m::w", 1000, {1000}, "ynnnnnn"},
      // A user the list names, not in the file's group either.
      {"u:2000:rw,u:2001:-,g:2500:r", 2000, {2000}, "yyynynn"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << "the learner's text";
    ASSERT_EQ(::chown(path.c_str(), 1000, 1500), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    if (run("setfacl -m '" + std::string(c.list) + "' '" + path.string() + "'") != 0)
      GTEST_SKIP() << "no access lists here";
    std::string file_readable;
    for (const auto& [user, groups] : readers)
      file_readable += read_as(user, groups, path) == "refused" ? 'n' : 'y';
    ASSERT_EQ(file_readable, c.readable) << c.list;
    EXPECT_EQ(as_user(c.saver, c.saver_groups,
                      [&] {
                        const kiv::scoped_kill_mid_write kill;
                        kiv::replace_file(path, "the classmate's text");
                        return std::string("not killed");
                      }),
              "not run")
        << c.list;
    std::string copy_readable;
    for (const auto& [user, groups] : readers)
      copy_readable += read_as(user, groups, copy) == "the learner's text" ? 'y' : 'n';
    EXPECT_EQ(copy_readable, c.readable) << c.list;
    EXPECT_EQ(read_as(c.saver, c.saver_groups, copy), "the learner's text") << c.list;
    for (const std::string& name : entries(folder.path()))
      fs::remove(folder / name);
  }
}

// A class: a learner who owns the class's files, a classmate who may only read them and one who
// may write them, each in the class's group, in a folder of the learner's that the group may write.
constexpr uid_t learner = 2002;
constexpr uid_t reading_classmate = 2001;
constexpr uid_t writing_classmate = 2003;
constexpr gid_t class_group = 3000;

std::vector<gid_t> in_class(uid_t user_A) {
  return {static_cast<gid_t>(user_A), class_group};
}

// The class's folder, and in it the learner's file path_A holding text_A, which the group may read
// (mode_A 0640) or write (0660), with a second name where two_names_A.
void make_class_file(const fs::path& path_A, const std::string& text_A, mode_t mode_A,
                     bool two_names_A) {
  const fs::path folder = path_A.parent_path();
  ASSERT_EQ(::chown(folder.c_str(), learner, class_group), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  std::ofstream(path_A) << text_A;
  ASSERT_EQ(::chown(path_A.c_str(), learner, class_group), 0);
  ASSERT_EQ(::chmod(path_A.c_str(), mode_A), 0);
  if (two_names_A)
    fs::create_hard_link(path_A, folder / "b.xlv");
}

// A word that a child process says once it has come to a moment (a save that begins to wait), and
// that the test waits for: a pipe whose writing end the child keeps. Made after the children that
// are not to say it have been started, which would keep the pipe open.
class Word {
public:
  Word() {
    if (::pipe(ends_M) != 0)
      ends_M[0] = ends_M[1] = -1;
  }
  ~Word() {
    for (const int end : ends_M)
      if (end >= 0)
        ::close(end);
  }
  Word(const Word&) = delete;
  Word& operator=(const Word&) = delete;
  // In the child: says it, the first time.
  void say() {
    if (!said_M && ends_M[1] >= 0)
      said_M = ::write(ends_M[1], "w", 1) == 1;
  }
  // In the test, once the child that is to say it has been started: whether it said it before
  // it ended.
  bool heard() {
    ::close(ends_M[1]);
    ends_M[1] = -1;
    char word = 0;
    return ends_M[0] >= 0 && ::read(ends_M[0], &word, 1) == 1;
  }

private:
  int ends_M[2];
  bool said_M = false;
};

// A flock on a local disk is none of the save's locks: a classmate who may only read the file,
// with a shared or an exclusive flock, stops no save of its owner's, on either road. The owner's
// save neither waits nor is refused.
TEST(ReplaceFile, AReadersFlockStopsNoSave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can take another user's part";
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  const struct {
    const char* what;
    std::function<bool(int)> lock;
  } locks[] = {
      {"a shared flock", [](int file_A) { return ::flock(file_A, LOCK_SH) == 0; }},
      {"an exclusive flock", [](int file_A) { return ::flock(file_A, LOCK_EX) == 0; }},
  };
  for (const bool two_names : {false, true})
    for (const auto& l : locks) {
      const std::string what = std::string(l.what) + (two_names ? ", two names" : "");
      make_class_file(path, "the learner's text", 0640, two_names);
      HeldLock held([&] {
        const int file = become(reading_classmate, in_class(reading_classmate))
                             ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
                             : -1;
        return file >= 0 && l.lock(file);
      });
      ASSERT_TRUE(held.held) << what;
      EXPECT_EQ(as_user(learner, in_class(learner),
                        [&] {
                          const kiv::scoped_lock_patience patience(std::chrono::milliseconds(300));
                          int waits = 0;
                          kiv::save_hooks hooks;
                          hooks.waiting = [&] { ++waits; };
                          kiv::replace_file(path, "the learner's new text", hooks);
                          return "saved, waited " + std::to_string(waits);
                        }),
                "saved, waited 0")
          << what;
      EXPECT_EQ(file_text(path), "the learner's new text") << what;
      held.release();
      for (const std::string& name : entries(folder.path()))
        fs::remove(folder / name);
    }
}

// Two savers of a class's file within one second, a classmate who may write it and its owner: the
// second waits for the first, held up half-way through its write, and is told that it waits; once
// it holds the file, it finds the first one's text whole there, and its own text stands last.
TEST(ReplaceFile, TwoSaversWithinOneSecondTakeTurns) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can take another user's part";
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  for (const bool two_names : {false, true}) {
    make_class_file(path, "the learner's text", 0660, two_names);
    // The classmate's save goes into the file itself: a new file could not be the learner's.
    lvtest::ChildAlongside first([&] {
      if (!become(writing_classmate, in_class(writing_classmate)))
        return std::string("not run");
      const kiv::scoped_save_fault held_up(kiv::save_fault::stop, 1);
      kiv::replace_file(path, "the classmate's text");
      return std::string("saved");
    });
    ASSERT_TRUE(first.wait_until_stopped()) << two_names;
    Word waits;
    lvtest::ChildAlongside second([&] {
      if (!become(learner, in_class(learner)))
        return std::string("not run");
      std::string found = "not checked";
      kiv::save_hooks hooks;
      hooks.waiting = [&] { waits.say(); };
      hooks.locked = [&] { found = file_text(path); };
      kiv::replace_file(path, "the learner's new text", hooks);
      return "found " + found;
    });
    EXPECT_TRUE(waits.heard()) << "the second did not wait for the first";
    ::kill(first.pid(), SIGCONT);
    const std::optional<lvtest::ChildEnd> first_end = first.wait();
    const std::optional<lvtest::ChildEnd> second_end = second.wait();
    ASSERT_TRUE(first_end && second_end);
    EXPECT_EQ(first_end->answer, "saved") << two_names;
    EXPECT_EQ(second_end->answer, "found the classmate's text") << two_names;
    EXPECT_EQ(file_text(path), "the learner's new text") << two_names;
    EXPECT_EQ(entries(folder.path()).size(), two_names ? 2u : 1u) << two_names;
    for (const std::string& name : entries(folder.path()))
      fs::remove(folder / name);
  }
}

// A save that waits while another program holds the file, which meanwhile puts a new file in its
// place (as another save's rename does), takes the lock again on the file that the name now names,
// and keeps what that file is: its mode, not the replaced one's.
TEST(ReplaceFile, ASaveThatWaitedKeepsWhatTheFileNowIs) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  HeldLock held(path);
  ASSERT_TRUE(held.held);
  Word waits;
  lvtest::ChildAlongside saver([&] {
    kiv::save_hooks hooks;
    hooks.waiting = [&] { waits.say(); };
    kiv::replace_file(path, "new", hooks);
    return std::string("saved");
  });
  ASSERT_TRUE(waits.heard());
  std::ofstream(folder / "other.xlv") << "another program's";
  ASSERT_EQ(::chmod((folder / "other.xlv").c_str(), 0600), 0);
  fs::rename(folder / "other.xlv", path);
  held.release();
  const std::optional<lvtest::ChildEnd> saved = saver.wait();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->answer, "saved");
  EXPECT_EQ(file_text(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
}

// A signal that arrives while a save waits for another program's lock ends the program at once,
// the file as it was: nothing is written yet, and the wait may be long.
TEST(ReplaceFile, ASignalEndsASaveThatWaitsForAnotherProgram) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "old";
  HeldLock held(path);
  ASSERT_TRUE(held.held);
  // Each time the waiting save is heard, a byte, then the signal.
  int heard[2];
  ASSERT_EQ(::pipe(heard), 0);
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    ::close(heard[0]);
    const kiv::scoped_lock_patience patience(std::chrono::milliseconds(1000));
    kiv::save_hooks hooks;
    hooks.waiting = [&] {
      (void)::write(heard[1], "w", 1);
      ::raise(SIGTERM);
    };
    kiv::replace_file(path, "new", hooks);
    return std::string("saved");
  });
  ::close(heard[1]);
  std::string bytes(64, '\0');
  const ssize_t times = ::read(heard[0], bytes.data(), bytes.size());
  ::close(heard[0]);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->signal, SIGTERM) << end->answer;
  EXPECT_EQ(times, 1) << "the signal waited for the save";
  EXPECT_EQ(file_text(path), "old");
  EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.xlv"});
}

// Kills a save of path_A at its first write, which leaves the temporary it was writing (the new
// file, or the copy of the old text of a file with two names) beside the file, whole as it was.
void leave_a_stale_temporary(const fs::path& path_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    const kiv::scoped_save_fault kill(kiv::save_fault::kill, 1);
    kiv::replace_file(path_A, "never written");
    return std::string("not killed");
  });
  ASSERT_TRUE(end);
  ASSERT_EQ(end->signal, SIGKILL) << end->answer;
}

// A network file system refuses what a local one allows: a lock where it has no lock service
// (EINVAL, ENOLCK), or a write lock on a descriptor open only for reading (EBADF). A save goes on
// all the same, on either road. What an earlier save left is cleared where the save's lock tells
// that no save writes it, and stays where the file system takes no locks at all: nothing tells it
// from another save's work then.
TEST(ReplaceFile, ANetworkFileSystemsLockRefusalsStopNoSave) {
  const struct {
    int error;
    bool cleared;
  } cases[] = {{EINVAL, false}, {ENOLCK, false}, {EBADF, true}};
  for (const auto& c : cases)
    for (const bool two_names : {false, true}) {
      lvtest::TemporaryFolder folder;
      const fs::path path = folder / "a.xlv";
      std::ofstream(path) << "old";
      std::set<std::string> names = {"a.xlv"};
      if (two_names) {
        fs::create_hard_link(path, folder / "b.xlv");
        names.insert("b.xlv");
      }
      leave_a_stale_temporary(path);
      const std::set<std::string> left = entries_but(folder.path(), names);
      ASSERT_EQ(left.size(), 1u);
      {
        const kiv::scoped_refusal refusal(kiv::refused_call::lock, c.error);
        kiv::replace_file(path, "new");
      }
      for (const std::string& name : names)
        EXPECT_EQ(file_text(folder / name), "new") << c.error << " " << name;
      EXPECT_EQ(entries_but(folder.path(), names), c.cleared ? std::set<std::string>{} : left)
          << c.error << (two_names ? ", two names" : "");
    }
}

// Where the system will not rename without replacing (a network file system: EINVAL, ENOSYS), the
// copy of a file's old text is named all the same, and never over another file: beside a name
// planted before it, which stays as it was, and without its temporary's name.
TEST(ReplaceFile, ANetworkFileSystemNamesACopyNeverOverAnotherFile) {
  for (const int error : {EINVAL, ENOSYS}) {
    lvtest::TemporaryFolder folder;
    const fs::path path = folder / "a.xlv";
    std::ofstream(path) << "the old text";
    fs::create_hard_link(path, folder / "b.xlv");
    std::ofstream(folder / "a (old text 1).xlv") << "planted";
    const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
      const kiv::scoped_refusal refusal(kiv::refused_call::rename_without_replacing, error);
      const kiv::scoped_kill_mid_write kill;
      kiv::replace_file(path, "the new text, cut short");
      return std::string("not killed");
    });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->signal, SIGKILL) << error << ": " << end->answer;
    const fs::path copy = folder / "a (old text 2).xlv";
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"a.xlv", "b.xlv", "a (old text 1).xlv", copy.filename()}))
        << error;
    EXPECT_EQ(file_text(copy), "the old text") << error;
    EXPECT_EQ(file_text(folder / "a (old text 1).xlv"), "planted") << error;
    EXPECT_EQ(kept_paths(path), std::vector<fs::path>{copy}) << error;
  }
}

// Names planted beforehand stop no save. A classmate who fills a folder that everyone may write
// with the names of the temporaries that a save's process would once have tried, and with a
// thousand copy's names in order (files, links, pipes and folders of their own), only has the save
// choose names that nobody could foresee; what they planted stays as it was, and no kept_copies
// names it.
TEST(ReplaceFile, PlantedNamesStopNoSave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can take another user's part";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all | fs::perms::sticky_bit);
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "the old text";
  fs::create_hard_link(path, folder / "b.xlv");
  const uid_t classmate = 65534;
  // The save stops before it begins, so that the names of its process can be planted.
  lvtest::ChildAlongside saver([&] {
    ::raise(SIGSTOP);
    const kiv::scoped_kill_mid_write kill;
    kiv::replace_file(path, "the new text, cut short");
    return std::string("not killed");
  });
  ASSERT_TRUE(saver.wait_until_stopped());
  std::set<std::string> planted;
  const auto plant = [&](const std::string& name_A, int kind_A) {
    const fs::path place = folder / name_A;
    if (kind_A == 0)
      std::ofstream(place) << "planted";
    else if (kind_A == 1)
      fs::create_symlink("a.xlv", place);
    else if (kind_A == 2)
      ASSERT_EQ(::mkfifo(place.c_str(), 0666), 0);
    else
      fs::create_directory(place);
    ASSERT_EQ(::lchown(place.c_str(), classmate, classmate), 0);
    planted.insert(name_A);
  };
  for (int n = 1; n <= 1000; ++n) {
    if (n <= 100)
      plant(".a.xlv." + std::to_string(saver.pid()) + "." + std::to_string(n) + ".tmp", n % 4);
    plant("a (old text " + std::to_string(n) + ").xlv", n % 4);
  }
  ::kill(saver.pid(), SIGCONT);
  const std::optional<lvtest::ChildEnd> end = saver.wait();
  ASSERT_TRUE(end);
  ASSERT_EQ(end->signal, SIGKILL) << end->answer;
  std::set<std::string> names = planted;
  names.insert({"a.xlv", "b.xlv"});
  const std::set<std::string> left = entries_but(folder.path(), names);
  ASSERT_EQ(left.size(), 1u);
  const std::string copy = *left.begin();
  const std::string number = copy.substr(std::string("a (old text ").size());
  EXPECT_TRUE(copy.starts_with("a (old text ") && copy.ends_with(").xlv") &&
              std::stoul(number) > 1000)
      << copy;
  EXPECT_EQ(file_text(folder / copy), "the old text");
  EXPECT_EQ(kept_paths(path), std::vector<fs::path>{folder / copy});
  for (int n = 4; n <= 100; n += 4)
    EXPECT_EQ(file_text(folder / ("a (old text " + std::to_string(n) + ").xlv")), "planted");
  EXPECT_TRUE(fs::is_symlink(folder / "a (old text 1).xlv"));
  EXPECT_TRUE(fs::is_fifo(folder / "a (old text 2).xlv"));
  EXPECT_TRUE(fs::is_directory(folder / "a (old text 3).xlv"));
}

// Should every name tried for a file beside the target be taken, which only a fault of the
// system's brings about (here the seam, which answers that each is), the refusal names what is in
// the way, the file and its folder as they were.
TEST(ReplaceFile, ARefusalNamesWhatIsInTheWay) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "old";
  fs::create_hard_link(path, folder / "b.xlv");
  const std::string end = "\" is in the way, as is every other name that it tried for a file "
                          "beside it";
  // A new file's temporary, and the copy of a file with two names.
  const struct {
    fs::path path;
    bool copy;
    std::string in_the_way;
  } cases[] = {
      {folder / "new.xlv", false, (folder / ".new.xlv.").string()},
      {path, true, (folder / "a (old text ").string()},
  };
  for (const auto& c : cases) {
    int cause = 0;
    std::string failure;
    {
      std::optional<kiv::scoped_write_refusal> every_new_file_taken;
      std::optional<kiv::scoped_refusal> every_copy_name_taken;
      if (c.copy)
        every_copy_name_taken.emplace(kiv::refused_call::rename_without_replacing, EEXIST);
      else
        every_new_file_taken.emplace(EEXIST);
      failure = access_failure_of(c.path, cause);
    }
    const std::string start = "couldn't write file \"" + c.path.string() + "\": \"" + c.in_the_way;
    EXPECT_TRUE(failure.starts_with(start) && failure.ends_with(end)) << failure;
    EXPECT_EQ(cause, EEXIST) << c.path;
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.xlv", "b.xlv"})) << c.path;
    EXPECT_EQ(file_text(path), "old");
  }
}

// At no moment of a save can anyone open a file that it makes (the rename road's new file, the
// copy of the old text) whom the file's own list and mode would not let read it: not the users
// and groups that the folder's default access list names, whether the file has a list of its own
// or not.
TEST(ReplaceFile, NoMomentOfASaveOpensItsFilesToWhomTheFileWouldNot) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can read as another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  if (run("setfacl -d -m u:2000:rw,g:2500:rw '" + folder.path().string() + "'") != 0)
    GTEST_SKIP() << "no access lists here";
  const fs::path path = folder / "a.xlv";
  for (const bool two_names : {false, true})
    for (const char* list : {"", "u:2001:r"}) {
      const std::string what = std::string(two_names ? "two names" : "one name") + ", list " + list;
      std::ofstream(path) << "the private text";
      ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
      ASSERT_EQ(run("setfacl -b '" + path.string() + "'"), 0);
      if (*list) {
        ASSERT_EQ(run("setfacl -m " + std::string(list) + " '" + path.string() + "'"), 0);
      }
      if (two_names)
        fs::create_hard_link(path, folder / "b.xlv");
      int moments = 0;
      std::string opened;
      {
        const kiv::scoped_access_steps look([&] {
          ++moments;
          for (const std::string& name : entries_but(folder.path(), {"a.xlv", "b.xlv"}))
            if (read_as(2000, {2000, 2500}, folder / name) != "refused")
              opened += name + " ";
        });
        kiv::replace_file(path, "the new private text");
      }
      // Each change of the new file's or the copy's list, mode or owner is a moment; a list that
      // sets the mode as well leaves the mode nothing to change.
      EXPECT_GE(moments, 1) << what;
      EXPECT_EQ(opened, "") << what;
      EXPECT_EQ(read_as(2000, {2000, 2500}, path), "refused") << what;
      for (const std::string& name : entries(folder.path()))
        fs::remove(folder / name);
    }
}

// Saves path_A in a child process that is killed at the save's write at_A: with the old text
// "the old text" and the new "the new text" (one write each), at 2 before the new text, at 3 once
// it stands whole, with the copy of the old text still beside it. 0 kills half-way through the new
// text.
void kill_an_in_place_save(const fs::path& path_A, int at_A,
                           const std::string& new_text_A = "the new text") {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    std::optional<kiv::scoped_save_fault> fault;
    std::optional<kiv::scoped_kill_mid_write> mid_write;
    if (at_A == 0)
      mid_write.emplace();
    else
      fault.emplace(kiv::save_fault::kill, at_A);
    kiv::replace_file(path_A, new_text_A);
    return std::string("not killed");
  });
  ASSERT_TRUE(end);
  ASSERT_EQ(end->signal, SIGKILL) << end->answer;
}

// The note that earlier versions made on their copies: the digest and length of the text that
// the file was to hold.
std::string earlier_versions_note(const std::string& text_A) {
  char note[64];
  std::snprintf(note, sizeof note, "%016llx %llu",
                static_cast<unsigned long long>(kiv::content_digest(text_A)),
                static_cast<unsigned long long>(text_A.size()));
  return note;
}

// A learner's work saved under a copy's name is never removed by a save of the file it was a copy
// of: a copy left beside a whole file, opened and saved by a new file in its place or written into
// itself, stays, as does a file that an earlier version's note on it claims. A copy goes only while
// it holds exactly the old text its save put there. The save's own note never travels to a new file
// with the user's attributes.
TEST(ReplaceFile, ALearnersWorkSavedUnderACopysNameIsNeverRemoved) {
  const struct {
    const char* what;
    int kept_by;
  } cases[] = {{"saved by a new file in its place", 0},
               {"saved into itself", 1},
               {"an earlier version's copy, noted", 2}};
  for (const auto& c : cases) {
    lvtest::TemporaryFolder folder;
    const fs::path path = folder / "a.xlv";
    const fs::path copy = folder / "a (old text 1).xlv";
    std::ofstream(path) << "the old text";
    fs::create_hard_link(path, folder / "b.xlv");
    if (c.kept_by == 2) {
      std::ofstream(path, std::ios::trunc) << "the new text";
      std::ofstream(copy) << "the learner's work";
      if (run("setfattr -n user.lorvane.new_text -v '" + earlier_versions_note("the new text") +
              "' '" + copy.string() + "'") != 0)
        GTEST_SKIP() << "no user attributes here";
    } else {
      // Killed once the new text stands whole: the copy of the old one is left beside it.
      kill_an_in_place_save(path, 3);
      ASSERT_EQ(file_text(copy), "the old text") << c.what;
      if (c.kept_by == 1)
        fs::create_hard_link(copy, folder / "work.xlv");
      kiv::replace_file(copy, "the learner's work");
    }
    kiv::replace_file(path, "newer");
    EXPECT_EQ(file_text(copy), "the learner's work") << c.what;
    EXPECT_EQ(kept_paths(path), std::vector<fs::path>{}) << c.what;
  }

  lvtest::TemporaryFolder folder;
  const fs::path noted = folder / "noted.xlv";
  std::ofstream(noted) << "noted";
  if (run("setfattr -n user.lorvane.new_text -v '" + earlier_versions_note("noted") + "' '" +
          noted.string() + "'") != 0 ||
      run("setfattr -n user.topic -v spelling '" + noted.string() + "'") != 0)
    GTEST_SKIP() << "no user attributes here";
  kiv::replace_file(noted, "saved");
  EXPECT_EQ(attribute(noted, "user.lorvane.new_text"), "none");
  EXPECT_EQ(attribute(noted, "user.topic"), "spelling");
}

// kept_copies names only the copies that this user's cut-short saves made and recorded, each a
// regular file that stands as its save made it and holds the text it kept, the newest first with
// when it was made: not a name planted beside them (another user's file, a link to a copy, a pipe,
// a folder, the user's own file), nor a file that took a copy's place, nor a copy that the
// learner's work was saved into since.
TEST(ReplaceFile, KeptCopiesNamesOnlyTheSavesOwnCopiesNewestFirst) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "the old text";
  fs::create_hard_link(path, folder / "b.xlv");
  const auto before = fs::file_time_type::clock::now();
  // Each leaves the file torn otherwise, and a copy of the text it held.
  for (int cut = 0; cut < 3; ++cut)
    kill_an_in_place_save(path, 0, std::to_string(cut) + ": the new text");
  const auto after = fs::file_time_type::clock::now();
  const auto copy = [&](int number_A) {
    return folder / ("a (old text " + std::to_string(number_A) + ").xlv");
  };
  const uid_t classmate = 65534;
  std::ofstream(copy(4)) << "the old text";
  ASSERT_EQ(::chown(copy(4).c_str(), classmate, classmate), 0);
  fs::create_symlink(copy(1), copy(5));
  ASSERT_EQ(::mkfifo(copy(6).c_str(), 0666), 0);
  fs::create_directory(copy(7));
  std::ofstream(copy(8)) << "the old text";
  // A classmate puts a file of their own in the second copy's place.
  std::ofstream(folder / "theirs.xlv") << "the old text";
  ASSERT_EQ(::chown((folder / "theirs.xlv").c_str(), classmate, classmate), 0);
  fs::rename(folder / "theirs.xlv", copy(2));

  const std::vector<kiv::kept_copy> kept = kiv::kept_copies(path);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].path, copy(3));
  EXPECT_EQ(kept[1].path, copy(1));
  EXPECT_GE(kept[0].written, kept[1].written);
  EXPECT_GE(kept[1].written, before);
  EXPECT_LE(kept[0].written, after);
  EXPECT_EQ(kept_paths(folder / "b.xlv"), (std::vector<fs::path>{copy(3), copy(1)}))
      << "by its other name";
}

// Where the file system keeps no user attributes (as a USB stick's), a save killed once the new
// text stands whole leaves a copy that the next save removes, as anywhere else; a copy beside a
// torn file stays, named by kept_copies.
TEST(ReplaceFile, ACopyBesideAWholeFileGoesWhereNoUserAttributesAreKept) {
  lvtest::TemporaryFolder folder;
  const fs::path disk = folder / "disk";
  fs::create_directory(disk);
  const fs::path path = disk / "a.xlv";
  const std::optional<std::string> answer = on_a_file_system(disk, "ramfs", nullptr, [&] {
    std::string seen;
    for (const int at : {3, 0}) {
      std::ofstream(path, std::ios::trunc) << "the old text";
      fs::create_hard_link(path, disk / "b.xlv");
      if (::setxattr(path.c_str(), "user.topic", "x", 1, 0) == 0)
        return std::string("user attributes kept");
      kill_an_in_place_save(path, at);
      seen += std::to_string(kept_paths(path).size()) + " kept, ";
      kiv::replace_file(path, "newer");
      seen += std::to_string(kept_paths(path).size()) + " kept afterwards; ";
      for (const std::string& name : entries(disk))
        fs::remove(disk / name);
    }
    return seen;
  });
  if (!answer)
    GTEST_SKIP() << "no file system may be mounted here";
  EXPECT_EQ(*answer, "1 kept, 0 kept afterwards; 1 kept, 1 kept afterwards; ");
}

// The name "a.xlv" in a folder of folder_A that takes no new file from an ordinary user.
fs::path in_a_shut_folder(const lvtest::TemporaryFolder& folder_A) {
  fs::permissions(folder_A.path(), fs::perms(0755));
  fs::create_directory(folder_A / "shut");
  return folder_A / "shut" / "a.xlv";
}

// Where a file's folder takes no new file, the copy of its old text goes to the user's data
// folder. Where that cannot keep it (a data folder that the user may not write, another user's
// folder in its place, a link there, a full disk), the save is refused naming the folder of the
// data folder that failed and its reason, neither the file's folder nor the file; nothing is
// changed through the link, and the file keeps its old text.
TEST(ReplaceFile, TheDataFolderIsNamedWhereItCannotKeepACopy) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  const uid_t user = 65534;
  const fs::path path = in_a_shut_folder(folder);
  const auto own_folder = [&](const fs::path& folder_A) {
    fs::create_directories(folder_A);
    EXPECT_EQ(::chown(folder_A.c_str(), user, user), 0);
  };
  fs::create_directory(folder / "unwritable");
  own_folder(folder / "theirs");
  fs::create_directory(folder / "theirs" / "lorvane");
  own_folder(folder / "linked" / "lorvane");
  // The user's own folder that the class shares, which a link in the data folder leads to.
  own_folder(folder / "shared");
  fs::permissions(folder / "shared", fs::perms(0775));
  fs::create_directory_symlink(folder / "shared", folder / "linked" / "lorvane" / "kept copies");
  ASSERT_EQ(::lchown((folder / "linked" / "lorvane" / "kept copies").c_str(), user, user), 0);
  own_folder(folder / "disk");
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(kiv::content_digest(path.native())));
  const struct {
    const char* what;
    fs::path data;
    fs::path named;
    std::string reason;
  } cases[] = {
      {"a data folder that the user may not write", folder / "unwritable", folder / "unwritable",
       "permission denied"},
      {"another user's folder in its place", folder / "theirs", folder / "theirs" / "lorvane",
       "it belongs to another user"},
      {"a link in its place", folder / "linked", folder / "linked" / "lorvane" / "kept copies",
       "it is a symbolic link"},
      {"a full disk", folder / "disk", folder / "disk" / "lorvane" / "kept copies" / hash,
       "no space left on device"},
  };
  bool disk_refused = false;
  for (const auto& c : cases) {
    std::ofstream(path) << "the old text";
    ASSERT_EQ(::chown(path.c_str(), user, user), 0);
    const auto save = [&] {
      return lvtest::as_ordinary_user([&] {
        ::setenv("XDG_DATA_HOME", c.data.c_str(), 1);
        try {
          kiv::replace_file(path, "the new text");
        } catch (const kiv::file_error& error) {
          return error.message();
        }
        return std::string("saved");
      });
    };
    std::optional<std::string> failure;
    if (c.reason == "no space left on device") {
      const std::optional<std::string> on_disk = on_a_small_disk(c.data, [&] {
        if (::chown(c.data.c_str(), user, user) != 0)
          ::_exit(3);
        fill_leaving(c.data / "filler", 0);
        return save().value_or("not run");
      });
      if (!on_disk) {
        disk_refused = true;
        continue;
      }
      failure = on_disk;
    } else {
      failure = save();
    }
    EXPECT_EQ(failure.value_or("not run"),
              "couldn't write file \"" + path.string() +
                  "\": its folder takes no new file, and the folder \"" + c.named.string() +
                  "\" can't keep a copy of its old text instead: " + c.reason)
        << c.what;
    EXPECT_EQ(file_text(path), "the old text") << c.what;
    EXPECT_EQ(entries(folder / "shut"), std::set<std::string>{"a.xlv"}) << c.what;
  }
  EXPECT_EQ(fs::status(folder / "shared").permissions(), fs::perms(0775));
  EXPECT_TRUE(fs::is_empty(folder / "shared"));
  if (disk_refused)
    GTEST_SKIP() << "no file system may be mounted here, so none can be filled";
}

// The folders that keep the user's copies are the user's alone, also where an earlier version made
// them open to others: nobody else may list the names of the user's files there.
TEST(ReplaceFile, TheFoldersThatKeepCopiesAreTheUsersAlone) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  const uid_t user = 65534;
  const fs::path path = in_a_shut_folder(folder);
  std::ofstream(path) << "the old text";
  ASSERT_EQ(::chown(path.c_str(), user, user), 0);
  const fs::path kept = folder / "data" / "lorvane" / "kept copies";
  fs::create_directories(kept);
  for (const fs::path& made : {folder / "data", folder / "data" / "lorvane", kept}) {
    ASSERT_EQ(::chown(made.c_str(), user, user), 0);
    fs::permissions(made, fs::perms(0755));
  }
  EXPECT_EQ(lvtest::as_ordinary_user([&] {
              ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
              kiv::replace_file(path, "the new text");
              return std::string("saved");
            }),
            "saved");
  EXPECT_EQ(file_text(path), "the new text");
  std::string modes;
  for (const auto& entry : fs::recursive_directory_iterator(kept)) {
    if (entry.is_directory())
      modes += std::to_string(static_cast<int>(entry.status().permissions())) + " ";
  }
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_all);
  EXPECT_EQ(modes, std::to_string(static_cast<int>(fs::perms::owner_all)) + " ");
  EXPECT_EQ(as_user(2000, {2000},
                    [&] {
                      std::error_code refused;
                      fs::directory_iterator listed(kept, refused);
                      return std::string(refused ? "refused" : "listed");
                    }),
            "refused");
}

// A reader's lock of fcntl, on the whole file: the open file's (F_OFD_SETLK) or the process's
// (F_SETLK), on a descriptor open for reading alone.
struct ReadLock {
  const char* what;
  int command;
};
constexpr ReadLock read_locks[] = {{"the open file's read lock", F_OFD_SETLK},
                                   {"the process's read lock", F_SETLK}};

// A classmate who may only read the learner's file path_A holds lock_A on it, in a child process,
// until the test lets it go.
std::unique_ptr<HeldLock> reader_holds(const fs::path& path_A, const ReadLock& lock_A) {
  return std::make_unique<HeldLock>([&] {
    const int file = become(reading_classmate, in_class(reading_classmate))
                         ? ::open(path_A.c_str(), O_RDONLY | O_CLOEXEC)
                         : -1;
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    return file >= 0 && ::fcntl(file, lock_A.command, &whole) == 0;
  });
}

// The learner's file path_A, holding "the learner's text", which the class may read: saved by
// the learner by rename, or, in_place_A, into the file itself, its folder being one that the
// learner may not write (the copy of the old text goes to the learner's data folder, data_A).
void make_learners_file(const fs::path& path_A, bool in_place_A, const fs::path& data_A) {
  make_class_file(path_A, "the learner's text", 0640, false);
  if (in_place_A) {
    const fs::path folder = path_A.parent_path();
    ASSERT_EQ(::chown(folder.c_str(), 0, class_group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  }
  fs::create_directories(data_A);
  ASSERT_EQ(::chown(data_A.c_str(), learner, learner), 0);
}

// A reader's lock of fcntl holds a save off as a writer's does, on either road: the save waits,
// telling its caller so, and is refused in plain words that name a reader when the lock stays; the
// file and its folder stay as they were.
TEST(ReplaceFile, AReadersLockHoldsASaveOff) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can take another user's part";
  for (const ReadLock& lock : read_locks)
    for (const bool in_place : {false, true}) {
      const std::string what = std::string(lock.what) + (in_place ? ", in place" : "");
      lvtest::TemporaryFolder folder;
      const fs::path path = folder / "a.xlv";
      const fs::path data = folder.path().parent_path() / (folder.path().filename().string() + "d");
      make_learners_file(path, in_place, data);
      const std::unique_ptr<HeldLock> held = reader_holds(path, lock);
      ASSERT_TRUE(held->held) << what;
      EXPECT_EQ(as_user(learner, in_class(learner),
                        [&] {
                          ::setenv("XDG_DATA_HOME", data.c_str(), 1);
                          const kiv::scoped_lock_patience patience(std::chrono::milliseconds(250));
                          int waits = 0;
                          kiv::save_hooks hooks;
                          hooks.waiting = [&] { ++waits; };
                          try {
                            kiv::replace_file(path, "the learner's new text", hooks);
                          } catch (const kiv::file_error& error) {
                            return error.message() + (waits > 0 ? ", waited" : "");
                          }
                          return std::string("saved");
                        }),
                "couldn't write file \"" + path.string() +
                    "\": another program is reading the file and has not let go of it, waited")
          << what;
      EXPECT_EQ(file_text(path), "the learner's text") << what;
      EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.xlv"}) << what;
      fs::remove_all(data);
    }
}

// Two or three windows save the learner's file at once while a classmate who may only read it
// holds a reader's lock of fcntl, on either road, each checking under the lock that the file still
// holds what it last read, as the program does: they wait for the reader, then take turns, so
// that exactly one writes and each other one finds the change and writes nothing.
TEST(ReplaceFile, SavesBesideAReadersLockNeverBothWrite) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can take another user's part";
  for (const ReadLock& lock : read_locks)
    for (const bool in_place : {false, true})
      for (const int savers : {2, 3}) {
        const std::string what = std::string(lock.what) + (in_place ? ", in place, " : ", ") +
                                 std::to_string(savers) + " savers";
        lvtest::TemporaryFolder folder;
        const fs::path path = folder / "a.xlv";
        const fs::path data =
            folder.path().parent_path() / (folder.path().filename().string() + "d");
        make_learners_file(path, in_place, data);
        const std::unique_ptr<HeldLock> held = reader_holds(path, lock);
        ASSERT_TRUE(held->held) << what;
        std::vector<std::unique_ptr<Word>> waits;
        std::vector<std::unique_ptr<lvtest::ChildAlongside>> windows;
        for (int window = 0; window < savers; ++window) {
          waits.push_back(std::make_unique<Word>());
          Word& word = *waits.back();
          windows.push_back(std::make_unique<lvtest::ChildAlongside>([&, window] {
            if (!become(learner, in_class(learner)))
              return std::string("not run");
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            const std::string last_read = file_text(path);
            kiv::save_hooks hooks;
            hooks.waiting = [&] { word.say(); };
            hooks.locked = [&] {
              if (file_text(path) != last_read)
                throw std::runtime_error("changed");
            };
            kiv::replace_file(path, "window " + std::to_string(window), hooks);
            return "saved window " + std::to_string(window);
          }));
        }
        for (const auto& word : waits)
          EXPECT_TRUE(word->heard()) << what << ": a save did not wait for the reader";
        held->release();
        std::vector<std::string> saved;
        int changed = 0;
        for (const auto& window : windows) {
          const std::optional<lvtest::ChildEnd> end = window->wait();
          ASSERT_TRUE(end) << what;
          if (end->answer.starts_with("saved "))
            saved.push_back(end->answer.substr(6));
          else if (end->answer == "thrown: changed")
            ++changed;
          else
            ADD_FAILURE() << what << ": " << end->answer;
        }
        ASSERT_EQ(saved.size(), 1u) << what;
        EXPECT_EQ(changed, savers - 1) << what;
        EXPECT_EQ(file_text(path), saved.front()) << what;
        EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.xlv"}) << what;
        fs::remove_all(data);
      }
}

// A file made read-only while a save waits for another program's lock is not written once the
// lock is let go, on either road: what may be replaced is asked again of the file the save then
// holds.
TEST(ReplaceFile, AFileMadeReadOnlyWhileASaveWaitsIsNotWritten) {
  for (const bool two_names : {false, true}) {
    lvtest::TemporaryFolder folder;
    const fs::path path = folder / "a.xlv";
    std::ofstream(path) << "old";
    std::set<std::string> names = {"a.xlv"};
    if (two_names) {
      fs::create_hard_link(path, folder / "b.xlv");
      names.insert("b.xlv");
    }
    HeldLock held(path);
    ASSERT_TRUE(held.held) << two_names;
    Word waits;
    lvtest::ChildAlongside saver([&] {
      kiv::save_hooks hooks;
      hooks.waiting = [&] { waits.say(); };
      kiv::replace_file(path, "new", hooks);
      return std::string("saved");
    });
    ASSERT_TRUE(waits.heard()) << two_names;
    fs::permissions(path, fs::perms(0444));
    held.release();
    const std::optional<lvtest::ChildEnd> end = saver.wait();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->answer,
              "thrown: couldn't write file \"" + path.string() + "\": permission denied")
        << two_names;
    EXPECT_EQ(file_text(path), "old") << two_names;
    EXPECT_EQ(entries(folder.path()), names) << two_names;
  }
}

// A lock that the system refuses for another reason than a file system without locks (a failing
// disk, no memory) ends the save with the system's reason, whether a file stands there or is new:
// nothing is written, and nothing is left beside it.
TEST(ReplaceFile, ALockRefusedForAnotherReasonEndsTheSave) {
  for (const bool exists : {true, false}) {
    lvtest::TemporaryFolder folder;
    const fs::path path = folder / "a.xlv";
    if (exists)
      std::ofstream(path) << "old";
    std::string failure = "saved";
    {
      const kiv::scoped_refusal refusal(kiv::refused_call::lock, EIO);
      try {
        kiv::replace_file(path, "new");
      } catch (const kiv::file_error& error) {
        failure = error.message();
      }
    }
    EXPECT_EQ(failure, "couldn't write file \"" + path.string() + "\": input/output error")
        << exists;
    EXPECT_EQ(entries(folder.path()),
              exists ? std::set<std::string>{"a.xlv"} : std::set<std::string>{})
        << exists;
    EXPECT_EQ(exists ? file_text(path) : "old", "old");
  }
}

// Where the file system takes no locks, a copy that a save cut short left beside a whole file
// stays, and kept_copies goes on naming it: nothing tells it from another save's work in
// progress. Where it takes locks, the next save removes it. Either way a save that ends whole
// removes its own copy and temporary.
TEST(ReplaceFile, WithoutLocksACopyLeftBehindStaysAndASaveRemovesItsOwn) {
  for (const bool locks : {true, false}) {
    lvtest::TemporaryFolder folder;
    const fs::path path = folder / "a.xlv";
    std::ofstream(path) << "the old text";
    fs::create_hard_link(path, folder / "b.xlv");
    const std::set<std::string> names = {"a.xlv", "b.xlv"};
    std::optional<kiv::scoped_refusal> no_locks;
    if (!locks)
      no_locks.emplace(kiv::refused_call::lock, EINVAL);
    kill_an_in_place_save(path, 3);
    const std::set<std::string> left = entries_but(folder.path(), names);
    ASSERT_EQ(left, std::set<std::string>{"a (old text 1).xlv"}) << locks;
    kiv::replace_file(path, "the newer text");
    EXPECT_EQ(file_text(folder / "b.xlv"), "the newer text") << locks;
    EXPECT_EQ(entries_but(folder.path(), names), locks ? std::set<std::string>{} : left) << locks;
    EXPECT_EQ(kept_paths(path).size(), locks ? 0u : 1u) << locks;
  }
}

} // namespace

} // namespace lvtest_file::replace_file_test
