#include "src/Session/SessionFile.h"

#include "kiv/read_file.h"
#include "kiv/replace_file.h"
#include "kiv/signals_held.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveText.h"
#include "src/Session/SessionArchive.h"
#include "src/Session/SessionState.h"
#include "src/Session/WordModelArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Version 0 kept the word family's sums directly, without a family around them.
BOOST_CLASS_VERSION(LVSession::SessionState, 1)

namespace LVSession {

template <class Archive>
void SessionState::serialize(Archive& archive_A, unsigned version_A) {
  archive_A& boost::serialization::make_nvp("user", user_M);
  archive_A& boost::serialization::make_nvp("anchor_word", anchor_word_M);
  archive_A& boost::serialization::make_nvp("pivot_element", pivot_element_M);
  archive_A& boost::serialization::make_nvp("current_word_sum", current_word_sum_M);
  if (version_A >= 1) {
    archive_A& boost::serialization::make_nvp("word_family", word_family_M);
  } else {
    // Only read: a state is always written in the current version.
    std::shared_ptr<LVCore::WordFamily::WordSums> word_sums;
    archive_A& boost::serialization::make_nvp("word_family", word_sums);
    word_family_M = std::make_shared<LVCore::WordFamily>(std::move(*word_sums));
  }
  archive_A& boost::serialization::make_nvp("word_matrix", word_matrix_M);
}

namespace {

constexpr const char* root_name = "session";

std::string reason(const std::exception& error_A) {
  const std::string message = error_A.what();
  return message.empty() ? "unknown failure" : message;
}

std::string writing_message(const std::exception& error_A) {
  return (boost::format("Error writing session file due to %1%.") % reason(error_A)).str();
}

[[noreturn]] void raise_writing_error(const std::exception& error_A) {
  throw LVException::RuntimeError(writing_message(error_A));
}

// One sentence that names the file and the system's reason, rather than the writer's own message
// within another. The reason follows a colon, as it may be a clause of its own ("another program
// holds the file ...") as well as the system's words ("no space left on device").
std::string file_writing_message(const kiv::file_error& error_A) {
  return (boost::format("Error writing session file \"%1%\": %2%.") %
          kiv::shown_text(error_A.path().string()) % kiv::within_sentence(error_A.reason()))
      .str();
}

std::string reading_message(const std::exception& error_A) {
  return (boost::format("Error reading session file due to %1%.\n\nCheck you've chosen a valid "
                        "input file.") %
          reason(error_A))
      .str();
}

[[noreturn]] void raise_reading_error(const std::exception& error_A) {
  throw LVException::RuntimeError(reading_message(error_A));
}

// A reason of the reader's own ("unexpected end of file at line 40", "Unexpected error in setting
// state for joins.") to follow a colon within a sentence.
std::string reason_within_sentence(const std::exception& error_A) {
  std::string text = kiv::within_sentence(reason(error_A));
  if (text.ends_with('.'))
    text.pop_back();
  return text;
}

// The file, then what is wrong with it in words a learner can act on: the reader's inner words
// (an archive element, a class version) would tell no one what to do.
[[noreturn]] void raise_file_reading_error(const std::filesystem::path& path_A,
                                           const std::string& what_A, bool check_choice_A) {
  throw LVException::RuntimeError(
      "Error reading session file.\n\n\"" + kiv::shown_text(path_A.string()) + "\" " + what_A +
      (check_choice_A ? ".\n\nCheck you've chosen a valid input file." : "."));
}

// When a copy was written, as a learner reads a date and time: "17 December 2026 at 08:36:11", in
// the local time; empty when that is not known. Month names are English whatever the locale, as
// every other text of the program is.
std::string written_time(std::filesystem::file_time_type written_A) {
  if (written_A == std::filesystem::file_time_type::min())
    return {};
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(written_A)));
  std::tm local{};
  if (!::localtime_r(&seconds, &local))
    return {};
  static constexpr std::array<const char*, 12> months = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return std::to_string(local.tm_mday) + " " + months.at(static_cast<std::size_t>(local.tm_mon)) +
         " " + std::to_string(local.tm_year + 1900) + " at " + clock;
}

// "<copy>", written <time>
std::string named_copy(const kiv::kept_copy& copy_A) {
  const std::string time = written_time(copy_A.written);
  return "\"" + kiv::shown_text(copy_A.path.string()) + "\"" +
         (time.empty() ? std::string() : ", written " + time);
}

// The name of the user numbered user_A, as the system knows it; empty when it knows none.
std::string user_name(uid_t user_A) {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(user_A, &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_name)
    return {};
  return found->pw_name;
}

// Whether the folders folder_A and other_A are one folder, whatever the names.
bool same_folder(const std::filesystem::path& folder_A, const std::filesystem::path& other_A) {
  struct stat one {};
  struct stat other {};
  return ::stat(folder_A.empty() ? "." : folder_A.c_str(), &one) == 0 &&
         ::stat(other_A.empty() ? "." : other_A.c_str(), &other) == 0 &&
         one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Where the copy copy_A of the file path_A, another user's, lies in this user's own folder for
// copies rather than beside the file (a save of this user's into it was cut short where the file's
// folder took no new file), that the file's owner cannot open it, and what this user can do.
std::string copy_beyond_owners_reach(const std::filesystem::path& path_A,
                                     const std::filesystem::path& copy_A) {
  std::error_code unknown;
  const std::filesystem::path file = std::filesystem::canonical(path_A, unknown);
  struct stat status {};
  if (::stat(path_A.c_str(), &status) != 0 || status.st_uid == ::geteuid() ||
      same_folder(copy_A.parent_path(), (unknown ? path_A : file).parent_path()))
    return {};
  std::string owner = kiv::shown_text(user_name(status.st_uid));
  if (owner.empty())
    owner = "user " + std::to_string(status.st_uid);
  return "\n\nThe newest copy is in a folder of your own, which " + owner +
         ", whose file it is, cannot open: to give the file its text back, open the copy and save "
         "it as \"" +
         kiv::shown_text(path_A.string()) + "\".";
}

// "is damaged: <reason>", and, where saves of the file were cut short and left copies of the text
// it held before, where those copies are, the newest first: the learner's work may be whole there.
// A folder full of them is counted rather than named, so that the message fits the screen.
std::string damaged(const std::filesystem::path& path_A, const std::string& reason_A,
                    const std::vector<kiv::kept_copy>& copies_A) {
  std::string what = "is damaged: " + reason_A + ".\n\n";
  if (copies_A.empty())
    return what + "Check you've chosen a valid input file.";
  if (copies_A.size() == 1)
    return what + "A save of it was cut short; the text it held before is kept in " +
           named_copy(copies_A.front()) + "." +
           copy_beyond_owners_reach(path_A, copies_A.front().path);
  what += "Saves of it were cut short; the texts it held before are kept in these copies, the "
          "newest first:";
  const std::size_t named = std::min(copies_A.size(), named_kept_copies);
  for (std::size_t at = 0; at < named; ++at)
    what += "\n" + named_copy(copies_A[at]);
  if (copies_A.size() > named)
    what += "\nand " + std::to_string(copies_A.size() - named) + " more";
  return what + "." + copy_beyond_owners_reach(path_A, copies_A.front().path);
}

// The failure of a file that holds no whole session, with the copies that cut-short saves left.
[[noreturn]] void raise_damaged_file_error(const std::filesystem::path& path_A,
                                           const std::exception& error_A) {
  std::vector<kiv::kept_copy> copies = kiv::kept_copies(path_A);
  const std::string message = "Error reading session file.\n\n\"" +
                              kiv::shown_text(path_A.string()) + "\" " +
                              damaged(path_A, reason_within_sentence(error_A), copies);
  throw damaged_file_error(message, std::move(copies));
}

void read_session(std::istream& in_A, SessionState& state_A) {
  SessionState read;
  Detail::read_archive(in_A, root_name, Detail::ArchiveClass::session_state, read);
  state_A = std::move(read);
}

} // namespace

void save_session(std::ostream& out_A, const SessionState& state_A) {
  try {
    Detail::write_archive(out_A, root_name, Detail::ArchiveClass::session_state, state_A);
  } catch (const std::exception& error) {
    raise_writing_error(error);
  }
}

std::optional<std::size_t> session_file_size(const SessionState& state_A, std::size_t most_A) {
  try {
    return Detail::written_archive_size(root_name, state_A, most_A);
  } catch (const std::exception& error) {
    raise_writing_error(error);
  }
}

void load_session(std::istream& in_A, SessionState& state_A) {
  try {
    read_session(in_A, state_A);
  } catch (const std::exception& error) {
    raise_reading_error(error);
  }
}

std::optional<kiv::file_identity> save_session_file(const std::filesystem::path& path_A,
                                                    const SessionState& state_A,
                                                    const kiv::save_hooks& hooks_A) {
  // From the making of the text on: a signal in the second that a large session takes to be made
  // would otherwise end the program with the save never written.
  const kiv::signals_held held;
  std::ostringstream archive;
  save_session(archive, state_A);
  try {
    return kiv::replace_file(path_A, archive.view(), hooks_A);
  } catch (const kiv::file_access_error& error) {
    // Keeps its kind, the file and the reason, so that the main window can say them and, where
    // the reason is one, to check the name or the location.
    throw kiv::file_access_error(file_writing_message(error), error.path(), error.reason(),
                                 error.cause(), error.folder());
  } catch (const kiv::file_error& error) {
    throw LVException::RuntimeError(file_writing_message(error));
  } catch (const std::exception& error) {
    raise_writing_error(error);
  }
}

kiv::file_identity load_session_file(const std::filesystem::path& path_A, SessionState& state_A) {
  std::string bytes;
  kiv::file_identity identity;
  try {
    bytes = kiv::read_regular_file(path_A, max_session_file_size, identity);
  } catch (const kiv::not_a_file_error& error) {
    // Keep their kinds, so that the main window can say what the name is.
    throw kiv::not_a_file_error(reading_message(error), error.is_folder());
  } catch (const kiv::file_access_error& error) {
    throw kiv::file_access_error(reading_message(error), error.path(), error.reason(),
                                 error.cause());
  } catch (const kiv::file_error& error) {
    raise_file_reading_error(path_A, "can't be read: " + kiv::within_sentence(error.reason()),
                             false);
  } catch (const std::exception& error) {
    raise_reading_error(error);
  }
  std::istringstream in(std::move(bytes));
  try {
    read_session(in, state_A);
  } catch (const too_large_archive_error&) {
    // Most likely a file of another kind; if it is a session after all, the user learns why it
    // cannot be opened.
    raise_file_reading_error(path_A,
                             "is larger than Lorvane opens: a session file holds at most " +
                                 std::to_string(max_session_file_size / (1024 * 1024)) + " MiB",
                             true);
  } catch (const not_an_archive_error&) {
    raise_file_reading_error(path_A, "is not a Lorvane session file", true);
  } catch (const boost::archive::archive_exception& error) {
    if (error.code == boost::archive::archive_exception::unsupported_version ||
        error.code == boost::archive::archive_exception::unsupported_class_version)
      raise_file_reading_error(path_A, "was written by a newer version of Lorvane", false);
    raise_damaged_file_error(path_A, error);
  } catch (const std::exception& error) {
    raise_damaged_file_error(path_A, error);
  }
  return identity;
}

} // namespace LVSession
