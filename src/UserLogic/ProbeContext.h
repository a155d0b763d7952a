#pragma once

#include "kiv/dynamic_context.h"
#include "src/Core/Piece.h"
#include "src/Core/WordSum.h"

#include <memory>

namespace LVCore {
class Analyser;
class LanguageStore;
class LexicalPiece;
} // namespace LVCore

namespace LVSession {
class SessionState;
} // namespace LVSession

// The objects one opening of the Ideas Probe works on: the analyser, the specimen word (anchor
// word), the working element (pivot element) and the active word sum: the investigation's own
// objects, not copies. The displays read them only through the getters below.
namespace LVUserLogic {

using ProbeContext = std::shared_ptr<kiv::dynamic_context>;

// Stores the four pointers as they are; an empty one is reported only when a getter reads it.
ProbeContext make_probe_context(const std::shared_ptr<LVCore::Analyser>& analyser_A,
                                const std::shared_ptr<LVCore::LexicalPiece>& anchor_word_A,
                                const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                                const std::shared_ptr<LVCore::WordSum>& current_word_sum_A);
// The same for the state's three objects; the context also keeps the state itself, from which the
// getters read the specimen word, the working element and the active word sum as they are when
// asked. A null state raises "session_state_A is null!".
ProbeContext make_probe_context(const std::shared_ptr<LVCore::Analyser>& analyser_A,
                                const std::shared_ptr<LVSession::SessionState>& session_state_A);

// Each getter raises "probe_context_A is null!" for a null context, "result is null!" for an
// empty entry, and the context's own errors for a missing or mistyped one. Pieces and the word
// sum are copies: changing them leaves the investigation alone.
std::shared_ptr<LVCore::Analyser> probe_analyser(const ProbeContext& probe_context_A);
std::shared_ptr<LVCore::LanguageStore> probe_language_store(const ProbeContext& probe_context_A);
std::shared_ptr<LVCore::LexicalPiece> probe_anchor_word(const ProbeContext& probe_context_A);
LVCore::Piece probe_anchor_piece(const ProbeContext& probe_context_A);
LVCore::Piece probe_pivot_element(const ProbeContext& probe_context_A);
LVCore::WordSum probe_current_word_sum(const ProbeContext& probe_context_A);

// For the constructors of the probe's displays, which test their context before they read it:
// the context itself, or the located error "probe_context_M is null!" of the display's unit.
// The line is the caller's (std::source_location is not available to every compiler we build
// with).
const ProbeContext& checked_probe_context(const ProbeContext& probe_context_A, const char* unit_A,
                                          int line_A = __builtin_LINE());
// The same check, then the context's analyser, with the context's own error for an empty one.
std::shared_ptr<LVCore::Analyser> checked_probe_analyser(const ProbeContext& probe_context_A,
                                                         const char* unit_A,
                                                         int line_A = __builtin_LINE());

} // namespace LVUserLogic
