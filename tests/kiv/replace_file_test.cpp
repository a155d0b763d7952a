#include "kiv/replace_file.h"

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
using lvtest::file_text;

std::set<std::string> entries(const fs::path& folder_A) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_A))
    names.insert(entry.path().filename().string());
  return names;
}

// The paths of kiv::kept_copies, newest first.
std::vector<fs::path> kept_paths(const fs::path& path_A) {
  std::vector<fs::path> paths;
  for (const kiv::kept_copy& copy : kiv::kept_copies(path_A))
    paths.push_back(copy.path);
  return paths;
}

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
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Starts a save of path_A in a child process and kills it half-way: a file size limit below the
// text's size ends the child at its write, as a kill would, with its temporary left behind.
void kill_a_save_of(const fs::path& path_A) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    kiv::replace_file(path_A, std::string(4096, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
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

// Only the temporaries of this very target that no save is writing are removed: a save holds a
// lock on its temporary, and the process id in the name proves nothing (it may belong to another
// program by now, or to a program in another process-id namespace).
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
  const int writing = ::open((folder / written).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);

  kiv::replace_file(folder / "a.xlv", "new");
  ::close(writing);
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"a.xlv", ".a.xlv." + gone + ".2.tmp"});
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
// a file system of its own of 64 KiB. None where mounting is not allowed (not the superuser, or a
// container that forbids it), or where work_A ends the child with the status 2; a child that ends
// otherwise than by answering is told as the answer.
std::optional<std::string> on_a_small_disk(const fs::path& folder_A,
                                           const std::function<std::string()>& work_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lorvane-test", folder_A.c_str(), "tmpfs", 0, "size=64k") != 0)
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

// In a folder that everyone may write but only owners may empty (as /tmp), another user's link is
// not followed, as the system follows none there, whether it names the file or a folder on the
// way: it would have the file written where that user chose. The refusal names the link. The
// user's own links there, and the folder owner's, are followed as anywhere, and so is another
// user's link in a folder that only its group may write, or that everyone may write and empty.
// The names are given relative to the working folder, as a user types them.
TEST(ReplaceFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a link to another user";
  lvtest::TemporaryFolder folder;
  const uid_t other = 65534;
  fs::create_directory(folder / "chosen");
  const struct {
    const char* name;
    fs::perms permissions;
  } folders[] = {
      {"shared", fs::perms::all | fs::perms::sticky_bit},
      {"theirs", fs::perms::all | fs::perms::sticky_bit},
      {"group", fs::perms(01775)},
      {"open", fs::perms::all},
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
      {"open/their.xlv", "../chosen/open.xlv", other},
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
      {"theirs/to_chosen/file3.xlv", nullptr, "file3.xlv"},
      {"group/their.xlv", nullptr, "group.xlv"},
      {"open/their.xlv", nullptr, "open.xlv"},
  };
  for (const auto& c : cases) {
    const fs::path path = (folder / c.name).lexically_relative(fs::current_path());
    ASSERT_TRUE(path.is_relative()) << path;
    const std::set<std::string> chosen = entries(folder / "chosen");
    if (c.refused_link) {
      int cause = 0;
      EXPECT_EQ(access_failure_of(path, cause),
                "couldn't write file \"" + path.string() +
                    "\": it leads through another user's symbolic link \"" +
                    (folder / c.refused_link).string() + "\" in a folder that everyone may write");
      EXPECT_EQ(cause, EACCES) << c.name;
      EXPECT_EQ(entries(folder / "chosen"), chosen) << c.name;
      EXPECT_TRUE(fs::is_symlink(folder / c.refused_link)) << c.name;
    } else {
      kiv::replace_file(path, c.name);
      EXPECT_EQ(file_text(folder / "chosen" / c.written), c.name);
    }
  }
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

// What work_A answers when run by the user user_A with the groups groups_A (the first its own), in
// a child process; "not run" where the account could not be taken.
std::string as_user(uid_t user_A, const std::vector<gid_t>& groups_A,
                    const std::function<std::string()>& work_A) {
  const std::optional<lvtest::ChildEnd> end = lvtest::run_in_child([&] {
    if (::setgroups(groups_A.size(), groups_A.data()) != 0 ||
        ::setresgid(groups_A.front(), groups_A.front(), groups_A.front()) != 0 ||
        ::setresuid(user_A, user_A, user_A) != 0)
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
    const pid_t child = ::fork();
    if (child == 0) {
      const kiv::scoped_save_fault fault(fault_A, at_A);
      try {
        kiv::replace_file(path, new_text);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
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

// The file's lock, held as another save holds it, in a child process that ends once told to.
struct HeldLock {
  explicit HeldLock(const fs::path& path_A) {
    int ends[2];
    if (::pipe(ends) != 0)
      return;
    holder = ::fork();
    if (holder == 0) {
      ::close(ends[1]);
      const int file = ::open(path_A.c_str(), O_RDONLY | O_CLOEXEC);
      if (::flock(file, LOCK_EX) != 0)
        ::_exit(1);
      char told = 0;
      (void)::read(ends[0], &told, 1);
      ::_exit(0);
    }
    ::close(ends[0]);
    tell = ends[1];
    // Until the lock is held: a save that takes it first would meet none.
    for (int attempt = 0; attempt < 500; ++attempt) {
      const int file = ::open(path_A.c_str(), O_RDONLY | O_CLOEXEC);
      const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0;
      ::close(file);
      if (held)
        break;
      ::usleep(2000);
    }
  }
  void release() {
    if (tell >= 0) {
      ::close(tell);
      ::waitpid(holder, nullptr, 0);
      tell = -1;
    }
  }
  ~HeldLock() { release(); }
  pid_t holder = -1;
  int tell = -1;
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
                           "\": another save of the same file that has not ended");
    EXPECT_EQ(file_text(path), "old");
  }
  HeldLock held(path);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only the test tells the holder to let go.
    ::close(held.tell);
    try {
      kiv::replace_file(path, "new");
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::usleep(300 * 1000);
  EXPECT_EQ(file_text(path), "old") << "written while another save held the file";
  held.release();
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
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
    std::vector<pid_t> children;
    for (const std::string* text : {&first, &second}) {
      const pid_t child = ::fork();
      if (child == 0) {
        try {
          kiv::replace_file(path, *text);
        } catch (...) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      children.push_back(child);
    }
    for (const pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round;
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
  ::setenv("XDG_DATA_HOME", (folder / "home").c_str(), 1);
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
  ::unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(answer);
  const std::set<std::string> own = entries_but(folder / "home" / "lorvane" / "kept copies", {});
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

// A classmate who saves a learner's file (through their group) writes it into itself; a copy left
// by a save cut short is the classmate's, yet readable by the file's owner and group as the file
// was, and by nobody else.
TEST(ReplaceFile, ACopyLeftBesideAnotherUsersFileIsReadableAsTheFileWas) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only the superuser can give a file to another user";
  lvtest::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  const fs::path path = folder / "a.xlv";
  std::ofstream(path) << "the learner's text";
  ASSERT_EQ(::chown(path.c_str(), 1000, 1500), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
  EXPECT_EQ(as_user(1001, {1001, 1500},
                    [&] {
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
  // in the group; a member of a group it names; anyone else.
  const std::vector<std::pair<uid_t, std::vector<gid_t>>> readers = {
      {1000, {1000}},       {1003, {1003, 1500}}, {2000, {2000}},
      {2001, {2001, 1500}}, {2700, {2700, 2500}}, {1002, {1002}}};
  const struct {
    const char* list;
    uid_t saver;
    std::vector<gid_t> saver_groups;
    const char* readable; // by each reader, as the file is
  } cases[] = {
      {"u:2000:r,u:2001:-,g:2500:r", 1001, {1001, 1500}, "yyynyn"},
      // The file's owner, not in its group, which the copy cannot take then; the mask lets
      // nobody but the owner read.
      {"u:2000:r,u:2001:-,g:2500:r,m::w", 1000, {1000}, "ynnnnn"},
      // A user the list names, not in the file's group either.
      {"u:2000:rw,u:2001:-,g:2500:r", 2000, {2000}, "yyynyn"},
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

} // namespace

} // namespace lvtest_file::replace_file_test
