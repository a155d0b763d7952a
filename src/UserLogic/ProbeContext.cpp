/*
 * Builds and reads the tagged set of objects that the probe's displays share. The four-pointer
 * factory stores its arguments untested; the session factory delegates to it and adds the session
 * state under a private tag. The getters for the anchor word, the pivot element and the word sum
 * look for that state first and fall back to the stored entries, so a context made without a state
 * goes on answering with the objects it was given. The analyser, and the language store reached
 * through it, come from the stored entry in both cases.
 */
#include "src/UserLogic/ProbeContext.h"

#include "src/Core/Analyser.h"
#include "src/Core/LexicalPiece.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/LVDynamic.h"

namespace LVUserLogic {

namespace {

constexpr const char* probe_context_unit = "src/UserLogic/ProbeContext";

// The investigation the context was made from. The dialog is modeless: the user may change the
// specimen word, the working element or the active word sum while its pages stay open, so the
// getters read them from the investigation as it is, never the objects it held when the probe
// was opened.
struct session_state_tag {
  using value_type = LVSession::SessionState;
};

// Null here means that the context was made without a state, which is no error: the getters then
// read the stored entries. Only a null context raises.
std::shared_ptr<LVSession::SessionState> session_state(const ProbeContext& probe_context_A) {
  LV_REQUIRE_NOT_NULL(probe_context_unit, probe_context_A);
  return probe_context_A->find<session_state_tag>().value_or(nullptr);
}

template <class Tag>
kiv::dynamic_context::pointer<Tag> entry(const ProbeContext& probe_context_A) {
  LV_REQUIRE_NOT_NULL(probe_context_unit, probe_context_A);
  auto result = probe_context_A->get<Tag>();
  // The message takes the name of the checked variable, so renaming result would change the
  // documented "result is null!".
  LV_REQUIRE_NOT_NULL(probe_context_unit, result);
  return result;
}

} // namespace

ProbeContext make_probe_context(const std::shared_ptr<LVCore::Analyser>& analyser_A,
                                const std::shared_ptr<LVCore::LexicalPiece>& anchor_word_A,
                                const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                                const std::shared_ptr<LVCore::WordSum>& current_word_sum_A) {
  auto context = std::make_shared<kiv::dynamic_context>();
  context->set<LVDynamic::analyser_tag>(analyser_A);
  context->set<LVDynamic::anchor_word_tag>(anchor_word_A);
  context->set<LVDynamic::pivot_element_tag>(pivot_element_A);
  context->set<LVDynamic::current_word_sum_tag>(current_word_sum_A);
  return context;
}

ProbeContext make_probe_context(const std::shared_ptr<LVCore::Analyser>& analyser_A,
                                const std::shared_ptr<LVSession::SessionState>& session_state_A) {
  // Must come before the call below, whose arguments already dereference the state.
  LV_REQUIRE_NOT_NULL(probe_context_unit, session_state_A);
  ProbeContext context =
      make_probe_context(analyser_A, session_state_A->anchor_word(),
                         session_state_A->pivot_element(), session_state_A->current_word_sum());
  // From here on the three getters prefer the state; the entries filled above keep the objects of
  // this moment for whoever reads the LVDynamic tags directly.
  context->set<session_state_tag>(session_state_A);
  return context;
}

std::shared_ptr<LVCore::Analyser> probe_analyser(const ProbeContext& probe_context_A) {
  return entry<LVDynamic::analyser_tag>(probe_context_A);
}

// Both steps are checked, first the analyser entry and then its store, so callers may dereference
// the result without a test.
std::shared_ptr<LVCore::LanguageStore> probe_language_store(const ProbeContext& probe_context_A) {
  std::shared_ptr<LVCore::LanguageStore> result = probe_analyser(probe_context_A)->language_store();
  LV_REQUIRE_NOT_NULL(probe_context_unit, result);
  return result;
}

std::shared_ptr<LVCore::LexicalPiece> probe_anchor_word(const ProbeContext& probe_context_A) {
  if (const auto state = session_state(probe_context_A))
    return state->anchor_word();
  return entry<LVDynamic::anchor_word_tag>(probe_context_A);
}

LVCore::Piece probe_anchor_piece(const ProbeContext& probe_context_A) {
  return probe_anchor_word(probe_context_A)->piece();
}

LVCore::Piece probe_pivot_element(const ProbeContext& probe_context_A) {
  if (const auto state = session_state(probe_context_A))
    return state->pivot_element()->piece();
  return entry<LVDynamic::pivot_element_tag>(probe_context_A)->piece();
}

LVCore::WordSum probe_current_word_sum(const ProbeContext& probe_context_A) {
  if (const auto state = session_state(probe_context_A))
    return *state->current_word_sum();
  return *entry<LVDynamic::current_word_sum_tag>(probe_context_A);
}

// Hands back the very reference it was given, so that a constructor can check its argument inside
// an initialiser. A temporary passed in is gone at the end of the full expression, so the result
// must not be kept beyond it.
const ProbeContext& checked_probe_context(const ProbeContext& probe_context_A, const char* unit_A,
                                          int line_A) {
  // Raised by hand because the macro would name probe_context_A, while the message has to name the
  // display's probe_context_M and carry the caller's unit and line.
  if (!probe_context_A)
    raise_located_error(unit_A, line_A, "probe_context_M is null!");
  return probe_context_A;
}

std::shared_ptr<LVCore::Analyser> checked_probe_analyser(const ProbeContext& probe_context_A,
                                                         const char* unit_A, int line_A) {
  // probe_analyser never yields null: it raises for an empty entry.
  return probe_analyser(checked_probe_context(probe_context_A, unit_A, line_A));
}

} // namespace LVUserLogic
