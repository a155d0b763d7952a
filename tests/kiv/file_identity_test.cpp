#include "kiv/data_file_manager.h"
#include "kiv/file_identity.h"
#include "kiv/read_file.h"
#include "kiv/replace_file.h"

#include "tests/support/rewrite_in_place.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace lvtest_file::file_identity_test {

namespace {

namespace fs = std::filesystem;

// Every part of a file's status that the identity keeps tells two files apart, down to the
// nanoseconds of either time: a rewrite within the same second differs only there.
TEST(FileIdentity, EachPartOfTheStatusCounts) {
  struct stat base {};
  base.st_dev = 1;
  base.st_ino = 2;
  base.st_size = 3;
  base.st_mtim = {4, 5};
  base.st_ctim = {6, 7};
  const std::vector<std::pair<const char*, std::function<void(struct stat&)>>> changes = {
      {"device", [](struct stat& s) { s.st_dev = 9; }},
      {"inode", [](struct stat& s) { s.st_ino = 9; }},
      {"size", [](struct stat& s) { s.st_size = 9; }},
      {"modification seconds", [](struct stat& s) { s.st_mtim.tv_sec = 9; }},
      {"modification nanoseconds", [](struct stat& s) { s.st_mtim.tv_nsec = 9; }},
      {"change seconds", [](struct stat& s) { s.st_ctim.tv_sec = 9; }},
      {"change nanoseconds", [](struct stat& s) { s.st_ctim.tv_nsec = 9; }},
  };
  EXPECT_EQ(kiv::identity_of(base), kiv::identity_of(base));
  for (const auto& [name, change] : changes) {
    struct stat other = base;
    change(other);
    EXPECT_NE(kiv::identity_of(other), kiv::identity_of(base)) << name;
  }
}

// The reader and the writer give the identity of the very file they read or wrote, as the file
// then stands on disk, with the digest of the bytes they read or wrote: the writer's is taken
// after the rename that gives the file its name. A reader that stops short of the file's end has
// no digest to give.
TEST(FileIdentity, ReadAndWriteGiveTheFilesIdentity) {
  lvtest::TemporaryFolder folder;
  const fs::path path = folder / "a.xlv";
  const auto on_disk = [&](std::string_view bytes_A) {
    std::optional<kiv::file_identity> identity = kiv::identify_file(path);
    if (identity)
      identity->digest = kiv::content_digest(bytes_A);
    return identity;
  };
  const std::optional<kiv::file_identity> written = kiv::replace_file(path, "first");
  ASSERT_TRUE(written);
  EXPECT_EQ(written, on_disk("first"));
  kiv::file_identity read;
  EXPECT_EQ(kiv::read_regular_file(path, 100, read), "first");
  EXPECT_EQ(read, written);
  kiv::read_regular_file(path, 4, read);
  EXPECT_FALSE(read.digest);

  const std::optional<kiv::file_identity> rewritten = kiv::replace_file(path, "again");
  EXPECT_EQ(rewritten, on_disk("again"));
  EXPECT_NE(rewritten, written);
}

// What the program last saw of a file tells whether someone changed it since: a rewrite in place
// that keeps the size and puts the time back included. A file never seen or gone is no change.
TEST(FileIdentities, TellAChangeMadeOnDiskSinceTheProgramLastSawTheFile) {
  lvtest::TemporaryFolder folder;
  const std::string path = (folder / "a.xlv").string();
  const struct {
    const char* name;
    std::function<void(kiv::file_identities&)> act;
    bool changed;
  } cases[] = {
      {"as written", [](kiv::file_identities&) {}, false},
      {"replaced", [&](kiv::file_identities&) { std::ofstream(path) << "theirs"; }, true},
      {"rewritten, time put back",
       [&](kiv::file_identities&) { lvtest::rewrite_in_place(path, 'x'); }, true},
      {"gone", [&](kiv::file_identities&) { fs::remove(path); }, false},
      {"forgotten",
       [&](kiv::file_identities& seen_A) {
         seen_A.note(path, std::nullopt);
         std::ofstream(path) << "theirs";
       },
       false},
  };
  for (const auto& c : cases) {
    kiv::file_identities seen;
    seen.note(path, kiv::replace_file(path, "mine"));
    c.act(seen);
    EXPECT_EQ(seen.changed_on_disk(path), c.changed) << c.name;
    EXPECT_FALSE(seen.changed_on_disk((folder / "never seen.xlv").string())) << c.name;
  }
}

} // namespace

} // namespace lvtest_file::file_identity_test
