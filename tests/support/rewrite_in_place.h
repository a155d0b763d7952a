#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lvtest {

// Another program's change that leaves no trace in the file's size or modification time: the file
// is rewritten where it stands with as many bytes, and its modification time is put back, as
// cp -p, rsync -t or touch -r do. Only the status-change time tells, and the system keeps that at
// a coarse tick: the rewrite is done again until the time has moved on.
inline void rewrite_in_place(const std::filesystem::path& path_A, char byte_A) {
  struct stat before {};
  ASSERT_EQ(::stat(path_A.c_str(), &before), 0) << path_A;
  const std::string bytes(static_cast<std::size_t>(before.st_size), byte_A);
  struct stat after {};
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int file = ::open(path_A.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(file, 0) << path_A;
    ASSERT_EQ(::pwrite(file, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    ASSERT_EQ(::futimens(file, times), 0);
    ::close(file);
    ASSERT_EQ(::stat(path_A.c_str(), &after), 0);
    if (after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
        after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  ASSERT_EQ(after.st_ino, before.st_ino);
}

// Another program's change of the file's status alone, as chmod, chown or a backup tool makes it:
// change_A (0 on success, as the system call answers) leaves the bytes, the size and the
// modification time, and moves only the status-change time, which it is made again to wait for.
inline void change_status_only(const std::filesystem::path& path_A,
                               const std::function<int()>& change_A) {
  struct stat before {};
  ASSERT_EQ(::stat(path_A.c_str(), &before), 0) << path_A;
  struct stat after {};
  for (int attempt = 0; attempt < 200; ++attempt) {
    ASSERT_EQ(change_A(), 0) << path_A;
    ASSERT_EQ(::stat(path_A.c_str(), &after), 0);
    if (after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
        after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
              after.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  ASSERT_EQ(after.st_ino, before.st_ino);
}

} // namespace lvtest
