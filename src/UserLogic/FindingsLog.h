#pragma once

#include "src/Exception/BaseException.h"
#include "src/UserLogic/ControlOf.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace LVSession {
class SessionState;
} // namespace LVSession

namespace LVUserLogic {

// The names of the seven sections of the Findings document, by index; the keys of the stored
// choices.
inline constexpr std::array<const char*, 7> findings_log_section_names = {
    "title",      "word_matrix",      "specimen", "pivot_element",
    "word_table", "word_family_sums", "elements"};

// Which sections of the Findings document are shown, one flag per section in index order; all
// shown when made. An index outside the seven raises "Container index out of range.".
class FindingsLogShowFlags {
public:
  using tree = boost::property_tree::ptree;
  static constexpr std::size_t count = findings_log_section_names.size();

  FindingsLogShowFlags();

  bool test(std::size_t index_A) const;
  void set(std::size_t index_A, bool on_A);
  // All shown again.
  void reset();
  void swap(FindingsLogShowFlags& other_A) noexcept { bits_M.swap(other_A.bits_M); }
  // The flags as the Findings document writer takes them.
  const std::vector<bool>& bits() const noexcept { return bits_M; }

  // From the stored choices: "show.<name>" that reads as false hides its section; a missing or
  // unreadable value shows it, so a section is hidden only by the user's explicit choice.
  void read_tree(const tree& options_A);
  // The choices to store: "show.<name>" = "false" for each hidden section, nothing else.
  tree write_tree() const;

  friend bool operator==(const FindingsLogShowFlags&, const FindingsLogShowFlags&) = default;

private:
  std::vector<bool> bits_M;
};

// A file name proposed from the investigation: the working element's spelling, "--" and the
// specimen word's spelling, or the one of them that is not empty, or default_stem_A; then
// extension_A. The spellings lose path separators and what no spelling may hold
// (kiv::replace_refused), so that the name stays one plain name in the folder the user picks.
std::string make_investigation_file_name(const LVSession::SessionState& state_A,
                                         const std::string& extension_A,
                                         const std::string& default_stem_A);

// The Findings page: the investigation written as one HTML document with the sections the user
// chose. The choices live here, in memory, until the user stores them; they are not part of the
// investigation and Undo never touches them.
// A failed export: "Error writing Findings log file: <cause>." for the box, and the cause alone
// (the file and the system's reason, "couldn't write file "<path>": no space left on device") for
// the one line of the message log.
class FindingsNotWritten : public LVException::RuntimeError {
public:
  explicit FindingsNotWritten(const std::string& cause_A);
  const std::string& cause() const noexcept { return cause_M; }

private:
  std::string cause_M;
};

class FindingsLog : public HasBasicControlOf<BasicControl> {
public:
  // An empty state raises "findings_A is null!".
  explicit FindingsLog(const std::shared_ptr<LVSession::SessionState>& findings_A);
  virtual ~FindingsLog();

  // The refresh hands over the state to show; an empty one raises "findings_A is null!" and
  // keeps the old.
  void update(const std::shared_ptr<LVSession::SessionState>& findings_A);
  void set_show_flag(std::size_t index_A, bool on_A);
  void apply_show_flags(const FindingsLogShowFlags::tree& options_A);
  const FindingsLogShowFlags& show_flags() const noexcept { return show_flags_M; }

  std::string render() const;
  // The least the document takes, before it is written: a sum of the word family takes 140 bytes
  // of it at the least (a single term), when the family's sums are shown.
  std::size_t least_size() const;
  // About how long the document will be, before it is written, when the family's sums are shown:
  // a member of the word family takes 400 bytes of it with every section shown (410 in a generated
  // investigation of 10,000 sums; a family of single-term sums takes a third of that). Without the
  // family's sums, none is expected.
  std::size_t expected_size() const;
  std::string default_file_name() const;
  // Exports the document. The file is replaced whole or not at all; a failure raises
  // FindingsNotWritten and leaves the old file as it was. A file name that require_file_name
  // refuses is refused so, and nothing is written.
  void save(const std::string& path_A) const;

private:
  // The word family's sums that the document shows: every one, or none when their section is not.
  std::size_t shown_family_sums() const;

  std::shared_ptr<LVSession::SessionState> findings_M;
  FindingsLogShowFlags show_flags_M;
  // The length of the document last written.
  mutable std::size_t rendered_size_M = 0;
};

std::shared_ptr<FindingsLog>
make_findings_log(const std::shared_ptr<LVSession::SessionState>& findings_A);

} // namespace LVUserLogic
