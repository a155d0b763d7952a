/*
 * Holds an investigation with the choice of sections to show, and turns both into an HTML
 * document, size estimates, a proposed file name or an exported file. Each change of state or
 * flags ends in update_control, so the page follows the log. Rendering leaves both untouched and
 * remembers only the length of its result, to make room for the next one.
 */
#include "src/UserLogic/FindingsLog.h"

#include "kiv/replace_file.h"
#include "kiv/text.h"
#include "src/Core/WordFamily.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/EnteredText.h"
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include <boost/property_tree/ptree.hpp>

#include <sstream>
#include <string_view>

namespace LVUserLogic {

namespace {

constexpr const char* findings_log_unit = "src/UserLogic/FindingsLog";

// The flags are handed to the document writer by position, so the list of names and the writer's
// sections must stay equal in number and order.
static_assert(FindingsLogShowFlags::count == findings_section_count);

std::string show_path(std::size_t index_A) {
  // The dot is the property tree's path separator: "show.title" is the child "title" under "show".
  return std::string("show.") + findings_log_section_names[index_A];
}

// The spelling as part of a file name: without separators of either platform, and without what
// no spelling may hold (kiv::replace_refused), should a spelling ever carry it.
std::string name_part(const std::string& spelling_A) {
  // Replacing each refused piece with an empty text removes it.
  std::string part = kiv::replace_refused(spelling_A, [](std::string_view) { return ""; });
  std::erase_if(part, [](char c_A) { return c_A == '/' || c_A == '\\'; });
  return part;
}

} // namespace

FindingsLogShowFlags::FindingsLogShowFlags() : bits_M(count, true) {}

bool FindingsLogShowFlags::test(std::size_t index_A) const {
  LV_CHECK_INDEX(findings_log_unit, index_A, count, true);
  return bits_M[index_A];
}

void FindingsLogShowFlags::set(std::size_t index_A, bool on_A) {
  LV_CHECK_INDEX(findings_log_unit, index_A, count, true);
  bits_M[index_A] = on_A;
}

void FindingsLogShowFlags::reset() {
  bits_M.assign(count, true);
}

void FindingsLogShowFlags::read_tree(const tree& options_A) {
  // Every flag is overwritten, not merged with the former choice: an empty tree shows all sections
  // again.
  for (std::size_t index = 0; index < count; ++index)
    bits_M[index] = options_A.get_optional<bool>(show_path(index)).value_or(true);
}

FindingsLogShowFlags::tree FindingsLogShowFlags::write_tree() const {
  tree options;
  for (std::size_t index = 0; index < count; ++index) {
    // With everything shown the tree stays empty, which read_tree takes as everything shown, so
    // the choices survive a round trip.
    if (!bits_M[index])
      options.put(show_path(index), "false");
  }
  return options;
}

std::string make_investigation_file_name(const LVSession::SessionState& state_A,
                                         const std::string& extension_A,
                                         const std::string& default_stem_A) {
  const std::string pivot = name_part(state_A.pivot_element()->spelling());
  const std::string specimen = name_part(state_A.anchor_word()->spelling());
  std::string stem;
  // Emptiness is tested after the cleaning, so a spelling made of separators alone counts as
  // empty. With "sign" and "signal" the stem is "sign--signal"; with only "signal" it is "signal".
  if (!pivot.empty() && !specimen.empty())
    stem = pivot + "--" + specimen;
  else if (!pivot.empty())
    stem = pivot;
  else if (!specimen.empty())
    stem = specimen;
  else
    stem = default_stem_A;
  return stem + extension_A;
}

FindingsLog::FindingsLog(const std::shared_ptr<LVSession::SessionState>& findings_A)
    : findings_M(findings_A) {
  LV_REQUIRE_NOT_NULL(findings_log_unit, findings_A);
}

FindingsLog::~FindingsLog() = default;

void FindingsLog::update(const std::shared_ptr<LVSession::SessionState>& findings_A) {
  LV_REQUIRE_NOT_NULL(findings_log_unit, findings_A);
  findings_M = findings_A;
  update_control();
}

void FindingsLog::set_show_flag(std::size_t index_A, bool on_A) {
  // A bad index raises here, before the refresh.
  show_flags_M.set(index_A, on_A);
  update_control();
}

void FindingsLog::apply_show_flags(const FindingsLogShowFlags::tree& options_A) {
  show_flags_M.read_tree(options_A);
  update_control();
}

std::string FindingsLog::render() const {
  // A large investigation's document runs to megabytes. Written into room for what the last one
  // took, which a command changes little, it is not copied each time it outgrows its room; and it
  // leaves the stream without a copy: a copy of the whole, whose pages are new to the program,
  // took a fifth of the first document's time.
  std::string room;
  // An eighth is added for growth: after a document of 8,000,000 bytes, room for 9,000,000 is
  // reserved. The first time both terms are 0 and nothing is reserved.
  room.reserve(rendered_size_M + rendered_size_M / 8);
  std::ostringstream out(std::move(room));
  write_findings_document(out, *findings_M, show_flags_M.bits());
  // Taking the text from the moved stream empties it, so this has to be the last use of out.
  std::string document = std::move(out).str();
  // A const method writes this mutable field, so two threads must not render the same log at once.
  rendered_size_M = document.size();
  return document;
}

std::size_t FindingsLog::least_size() const {
  constexpr std::size_t least_bytes_per_family_sum = 140;
  // For 1,000 shown sums this gives 140,000 bytes, where expected_size gives 400,000.
  return shown_family_sums() * least_bytes_per_family_sum;
}

std::size_t FindingsLog::expected_size() const {
  constexpr std::size_t bytes_per_family_member = 400;
  return shown_family_sums() * bytes_per_family_member;
}

std::size_t FindingsLog::shown_family_sums() const {
  // With the section hidden the count is 0, which makes both size estimates 0.
  return show_flags_M.test(word_family_sums_section) ? findings_M->word_family()->size() : 0;
}

std::string FindingsLog::default_file_name() const {
  return make_investigation_file_name(*findings_M, ".html", "findings");
}

FindingsNotWritten::FindingsNotWritten(const std::string& cause_A)
    : LVException::RuntimeError("Error writing Findings log file: " + cause_A + "."),
      cause_M(cause_A) {}

void FindingsLog::save(const std::string& path_A) const {
  // Checked before rendering, so a refused name costs no document. It also stays outside the try:
  // RefusedText is a RuntimeError too and would otherwise be reported as a failed write.
  require_file_name(path_A);
  const std::string document = render();
  try {
    kiv::replace_file(path_A, document);
  } catch (const LVException::RuntimeError& error) {
    throw FindingsNotWritten(error.message());
  }
}

std::shared_ptr<FindingsLog>
make_findings_log(const std::shared_ptr<LVSession::SessionState>& findings_A) {
  return std::make_shared<FindingsLog>(findings_A);
}

} // namespace LVUserLogic
