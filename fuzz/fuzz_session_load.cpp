// Reads any bytes as a session file. A bad file must fail with the reading message and leave the
// state it was read into as it was, and the archive library must never fail on a text that the
// check has let through; a good file must hold a whole investigation, and writing it and reading
// that back must write the same bytes again, and none of its texts holds what no spelling or name
// may, but tabs and line breaks.
#include "fuzz/fuzz_support.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/Session/ArchiveCheck.h"
#include "src/Session/ArchiveText.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string saved(const LVSession::SessionState& state_A) {
  std::ostringstream out;
  LVSession::save_session(out, state_A);
  return out.str();
}

// Reads everything a view would read.
void look_at(const LVSession::SessionState& state_A) {
  (void)LVCore::lexical_piece_text(state_A.anchor_word());
  (void)LVCore::lexical_piece_text(state_A.pivot_element());
  (void)state_A.current_word_sum()->text();
  for (const LVCore::WordSum& member : state_A.word_family()->word_sums())
    (void)member.text();
  (void)state_A.word_matrix()->to_text();
  const auto state = std::make_shared<LVSession::SessionState>(state_A);
  const LVSession::SessionQuery query(state);
  // Texts may hold tabs and line breaks, nothing else that the text rule refuses.
  lvfuzz::require(!kiv::find_text_fault(state_A.user(), "\t\n\r"));
  for (const auto& element : LVSession::collect_session_elements(*state)) {
    lvfuzz::require(query.count_element_uses(element) > 0 || element->is_blank());
    lvfuzz::require(!kiv::find_text_fault(element->spelling(), "\t\n\r"));
  }
}

} // namespace

bool passes_check(const std::string& bytes_A) {
  try {
    LVSession::Detail::checked_archive(LVSession::session_text_as_utf8(bytes_A), "session",
                                       LVSession::Detail::ArchiveClass::session_state);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_A, std::size_t size_A) {
  const std::string bytes(reinterpret_cast<const char*>(data_A), size_A);
  LVSession::SessionState state = LVSession::make_new_session_state();
  const LVSession::SessionState before = state;
  std::istringstream in(bytes);
  try {
    LVSession::load_session(in, state);
  } catch (const LVException::RuntimeError& error) {
    lvfuzz::require(error.message().starts_with("Error reading session file due to "));
    lvfuzz::require(!passes_check(bytes));
    lvfuzz::require(state.anchor_word() == before.anchor_word() &&
                    state.pivot_element() == before.pivot_element() &&
                    state.current_word_sum() == before.current_word_sum() &&
                    state.word_family() == before.word_family() &&
                    state.word_matrix() == before.word_matrix() && state.user() == before.user());
    return 0;
  }
  look_at(state);
  const std::string first = saved(state);
  LVSession::SessionState again;
  std::istringstream in_again(first);
  LVSession::load_session(in_again, again);
  lvfuzz::require(saved(again) == first);
  return 0;
}
