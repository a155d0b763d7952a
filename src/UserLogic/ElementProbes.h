#pragma once

#include "src/UserLogic/ProbeContext.h"

#include <memory>

namespace LVCore {
class LexicalPiece;
class WordSum;
} // namespace LVCore

// The Ideas Probe opened from the main screen on what the user points at: each opening starts a
// fresh page history on the page made for it and shows the dialog. Empty arguments raise
// "probe_dialog_A is null!", "probe_context_A is null!" or "element_A is null!" before anything
// changes; so does a failure to make the first page. When the page behind it cannot be made, the
// dialog is left on a new opening page, never half set, and the failure passes on.
namespace LVUserLogic {

class ProbeDialog;

// A cell holding an element: the Inspect page of its kind; for a base, its Explore page with the
// Inspect Base page in front. A final silent e has no page of its own: the dialog opens on a new
// opening page rather than on pages of an earlier probe.
void probe_check_element(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                         const ProbeContext& probe_context_A,
                         const std::shared_ptr<LVCore::LexicalPiece>& element_A);
// A cell holding a whole word: its Explore page with the Inspect Whole Word page in front.
void probe_explore_element(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                           const ProbeContext& probe_context_A,
                           const std::shared_ptr<LVCore::LexicalPiece>& element_A);
// The active word sum: its Explore page with the Inspect Word Sum page in front.
void probe_explore_word_sum(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                            const ProbeContext& probe_context_A, const LVCore::WordSum& word_sum_A);

} // namespace LVUserLogic
