#include "kiv/replace_file_walk.h"

#include "kiv/replace_file.h"
#include "kiv/text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace kiv::replace_detail {
namespace {

namespace fs = std::filesystem;

// The system says "Too many levels of symbolic links", which tells a user nothing, and says it
// alike of links that lead round in a circle and of a long chain of them. The walk below tells the
// two apart; this text is true of both, for where the system alone knows.
constexpr const char* too_many_links_reason =
    "it leads through too many symbolic links (more than 40)";
constexpr const char* circle_reason = "it is a symbolic link that leads round in a circle";

} // namespace

std::string reason_of(int error_A) {
  return error_A == ELOOP ? too_many_links_reason : within_sentence(std::strerror(error_A));
}

std::string failure(const fs::path& path_A, const std::string& reason_A) {
  return "couldn't write file \"" + shown_text(path_A.string()) + "\": " + reason_A;
}

[[noreturn]] void fail(const fs::path& path_A, int error_A) {
  throw file_error(failure(path_A, reason_of(error_A)), path_A, reason_of(error_A));
}

[[noreturn]] void fail_access(const fs::path& path_A, const std::string& reason_A, int cause_A) {
  throw file_access_error(failure(path_A, reason_A), path_A, reason_A, cause_A);
}

[[noreturn]] void fail_access(const fs::path& path_A, int error_A) {
  fail_access(path_A, reason_of(error_A), error_A);
}

// The folder, not the file, would not take the new file: the user is to look at the folder.
[[noreturn]] void fail_in_folder(const fs::path& path_A, const fs::path& folder_A, int error_A) {
  const std::string reason = reason_of(error_A);
  throw file_access_error("couldn't write file \"" + shown_text(path_A.string()) +
                              "\" in the folder \"" + shown_text(folder_A.string()) +
                              "\": " + reason,
                          path_A, reason, error_A, folder_A);
}

namespace {

// The system follows no more links than this in one name.
constexpr std::size_t max_links = 40;

// Whether the link whose status is link_A, standing in the folder folder_A, may be followed for
// this program. In a folder that others may write (its group or everyone, whether or not only
// owners may empty it), a link that another user made would have the program write where that user
// chose: a classmate's link to a learner's private file, for one. Only the user's own links are
// followed there: the folder's owner is another user as well, whose link to the learner's private
// file would send a save there all the same (the owner could put a file in the folder, but not
// reach through it into the learner's own folders). The links are followed by hand, so the rule is
// kept by hand, whatever the system is set to do.
bool may_follow(int folder_A, const struct stat& link_A) {
  struct stat folder {};
  if (::fstat(folder_A, &folder) != 0)
    return false;
  const bool others_may_write = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !others_may_write || link_A.st_uid == ::geteuid();
}

[[noreturn]] void fail_for_link(const fs::path& path_A, const fs::path& link_A,
                                const std::string& leads_to_A) {
  fail_access(path_A,
              "it leads through \"" + shown_text(link_A.string()) +
                  "\", another user's symbolic link in a folder that others may write, to \"" +
                  shown_text(leads_to_A) + "\"",
              EACCES);
}

// The parts of name_A pushed onto parts_A, which holds the parts still to follow last first, so
// that a link's parts take the link's place. A name that ends in "/" names a folder; a final "."
// keeps that.
void push_parts(std::string_view name_A, std::vector<std::string>& parts_A) {
  if (name_A.ends_with('/'))
    parts_A.emplace_back(".");
  while (!name_A.empty()) {
    const std::size_t slash = name_A.rfind('/');
    const std::string_view part =
        slash == std::string_view::npos ? name_A : name_A.substr(slash + 1);
    if (!part.empty())
      parts_A.emplace_back(part);
    name_A = name_A.substr(0, slash == std::string_view::npos ? 0 : slash);
  }
}

// Opens the folder where a name (a link's text, the caller's name) starts: the root for an
// absolute one, the working folder otherwise.
void start_at(std::string_view name_A, Target& target_A) {
  std::error_code unknown;
  if (name_A.starts_with('/')) {
    target_A.folder = unique_descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    target_A.folder_name = "/";
  } else {
    target_A.folder = unique_descriptor(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    target_A.folder_name = fs::current_path(unknown);
    if (unknown)
      target_A.folder_name = ".";
  }
  if (target_A.folder.get() < 0)
    target_A.refusal = errno;
}

fs::path parent_name(const fs::path& folder_A) {
  const fs::path parent = folder_A.parent_path();
  return folder_A.filename() == "." || folder_A.filename() == ".." || parent.empty()
             ? folder_A / ".."
             : parent;
}

// The text of the link open as link_A; empty when it cannot be read.
std::string link_text(int link_A) {
  char text[PATH_MAX + 1];
  const ssize_t length = ::readlinkat(link_A, "", text, sizeof text);
  if (length <= 0 || length > PATH_MAX)
    return {};
  return std::string(text, static_cast<std::size_t>(length));
}

// Where a link was met: the walk goes on from a link by its folder, the link and the parts still to
// follow alone, so a walk that meets a link again with all three the same would go round for ever.
struct FollowedLink {
  dev_t folder_device;
  ino_t folder_inode;
  dev_t device;
  ino_t inode;
  std::vector<std::string> rest;
  bool operator==(const FollowedLink&) const = default;
};

// A name followed a part at a time: the target as far as the walk has come, the parts still to
// follow (last first) and the links met on the way.
struct Walk {
  const fs::path& path;
  Target target;
  std::vector<std::string> parts;
  std::vector<FollowedLink> followed;
};

// "." stays, ".." leads to the folder above; either, last, names that folder itself.
void step_in_place(Walk& walk_A, const std::string& part_A, bool last_A) {
  Target& target = walk_A.target;
  if (part_A == "..") {
    target.folder =
        unique_descriptor(::openat(target.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (target.folder.get() < 0) {
      target.refusal = errno;
      return;
    }
    target.folder_name = parent_name(target.folder_name);
  }
  if (last_A)
    target.exists = ::fstat(target.folder.get(), &target.status) == 0;
}

// The parts of the link open as link_A, in the folder of the walk, take the link's place; links
// that lead round in a circle, too many links, and links that may not be followed are refused.
void follow_link(Walk& walk_A, int link_A, const struct stat& status_A, const std::string& part_A) {
  Target& target = walk_A.target;
  struct stat folder {};
  ::fstat(target.folder.get(), &folder);
  FollowedLink here{folder.st_dev, folder.st_ino, status_A.st_dev, status_A.st_ino, walk_A.parts};
  if (std::find(walk_A.followed.begin(), walk_A.followed.end(), here) != walk_A.followed.end())
    fail_access(walk_A.path, circle_reason, ELOOP);
  if (walk_A.followed.size() == max_links)
    fail_access(walk_A.path, ELOOP);
  walk_A.followed.push_back(std::move(here));
  const std::string leads_to = link_text(link_A);
  if (!may_follow(target.folder.get(), status_A))
    fail_for_link(walk_A.path, target.folder_name / part_A, leads_to);
  if (leads_to.empty()) {
    target.refusal = ENOENT;
    return;
  }
  if (leads_to.starts_with('/'))
    start_at(leads_to, target);
  push_parts(leads_to, walk_A.parts);
}

// Takes the next part of the walk's name: a file or a link that it names, the folder it leads
// into.
void take_part(Walk& walk_A) {
  Target& target = walk_A.target;
  const std::string part = std::move(walk_A.parts.back());
  walk_A.parts.pop_back();
  const bool last = walk_A.parts.empty();
  if (part == "." || part == "..") {
    step_in_place(walk_A, part, last);
    return;
  }
  unique_descriptor entry(
      ::openat(target.folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0) {
    if (!last || errno != ENOENT)
      target.refusal = errno;
    target.name = part;
    walk_A.parts.clear();
  } else if (S_ISLNK(status.st_mode)) {
    follow_link(walk_A, entry.get(), status, part);
  } else if (last) {
    target.name = part;
    target.exists = true;
    target.status = status;
  } else if (!S_ISDIR(status.st_mode)) {
    target.refusal = ENOTDIR;
  } else {
    target.folder = std::move(entry);
    target.folder_name /= part;
  }
}

} // namespace

Target resolve_target(const fs::path& path_A) {
  Walk walk{path_A, Target(), {}, {}};
  const std::string& name = path_A.native();
  if (name.empty()) {
    walk.target.refusal = ENOENT;
    return std::move(walk.target);
  }
  start_at(name, walk.target);
  push_parts(name, walk.parts);
  while (!walk.parts.empty() && walk.target.refusal == 0)
    take_part(walk);
  return std::move(walk.target);
}

} // namespace kiv::replace_detail
