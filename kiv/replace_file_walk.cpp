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

// Whether the system would follow the link whose status is link_A, standing in the folder
// folder_A, for this program. In a folder that everyone may write but only owners may empty, as
// /tmp, it follows a link only for the link's owner or the folder's: another user's link there
// would have the program write where that user chose. The links are followed by hand, so the rule
// is kept by hand, whatever the system is set to do itself.
bool may_follow(int folder_A, const struct stat& link_A) {
  struct stat folder {};
  if (::fstat(folder_A, &folder) != 0)
    return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link_A.st_uid == ::geteuid() || link_A.st_uid == folder.st_uid;
}

[[noreturn]] void fail_for_link(const fs::path& path_A, const fs::path& link_A) {
  fail_access(path_A,
              "it leads through another user's symbolic link \"" + shown_text(link_A.string()) +
                  "\" in a folder that everyone may write",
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

} // namespace

Target resolve_target(const fs::path& path_A) {
  Target target;
  const std::string& name = path_A.native();
  if (name.empty()) {
    target.refusal = ENOENT;
    return target;
  }
  start_at(name, target);
  std::vector<std::string> parts;
  push_parts(name, parts);
  // Where each link was met: the walk goes on from a link by its folder, the link and the parts
  // still to follow alone, so a walk that meets a link again with all three the same would go
  // round for ever.
  struct followed_link {
    dev_t folder_device;
    ino_t folder_inode;
    dev_t device;
    ino_t inode;
    std::vector<std::string> rest;
    bool operator==(const followed_link&) const = default;
  };
  std::vector<followed_link> followed;
  while (!parts.empty() && target.refusal == 0) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    const bool last = parts.empty();
    if (part == "." || part == "..") {
      if (part == "..") {
        target.folder = unique_descriptor(
            ::openat(target.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (target.folder.get() < 0) {
          target.refusal = errno;
          break;
        }
        target.folder_name = parent_name(target.folder_name);
      }
      if (last)
        target.exists = ::fstat(target.folder.get(), &target.status) == 0;
      continue;
    }
    unique_descriptor entry(
        ::openat(target.folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0) {
      if (!last || errno != ENOENT)
        target.refusal = errno;
      target.name = part;
      break;
    }
    if (S_ISLNK(status.st_mode)) {
      struct stat folder {};
      ::fstat(target.folder.get(), &folder);
      followed_link here{folder.st_dev, folder.st_ino, status.st_dev, status.st_ino, parts};
      if (std::find(followed.begin(), followed.end(), here) != followed.end())
        fail_access(path_A, circle_reason, ELOOP);
      if (followed.size() == max_links)
        fail_access(path_A, ELOOP);
      followed.push_back(std::move(here));
      if (!may_follow(target.folder.get(), status))
        fail_for_link(path_A, target.folder_name / part);
      const std::string leads_to = link_text(entry.get());
      if (leads_to.empty()) {
        target.refusal = ENOENT;
        break;
      }
      if (leads_to.starts_with('/'))
        start_at(leads_to, target);
      push_parts(leads_to, parts);
      continue;
    }
    if (last) {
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
  return target;
}

} // namespace kiv::replace_detail
