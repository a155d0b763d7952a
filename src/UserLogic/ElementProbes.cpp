/*
 * Turns the element or word sum that the user points at into the first page of the probe dialog.
 * Each entry point checks its arguments, builds a display, wraps it in a confirm or choice page
 * and passes the resulting Opening to open, which resets the dialog, goes forward where asked and
 * shows it last. For an inspected element a visitor on its role picks the page; the two explore
 * functions name their display directly.
 */
#include "src/UserLogic/ElementProbes.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/PieceCharacter.h"
#include "src/Core/WordSum.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeCheckDisplays.h"
#include "src/UserLogic/ProbeChoicePage.h"
#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeExploreDisplays.h"
#include "src/UserLogic/ProbeOpeningDisplay.h"

namespace LVUserLogic {

namespace {

constexpr const char* element_probes_unit = "src/UserLogic/ElementProbes";

void check_arguments(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                     const ProbeContext& probe_context_A) {
  LV_REQUIRE_NOT_NULL(element_probes_unit, probe_dialog_A);
  LV_REQUIRE_NOT_NULL(element_probes_unit, probe_context_A);
}

// The first page of an opening, and whether Forward brings up the page behind it at once.
struct Opening {
  std::shared_ptr<ProbePage> page;
  // True for choice pages alone: they stay in the history as the earlier page while the user lands
  // on the one behind.
  bool forward = false;
};

// A template because the concrete display supplies its own option_id and is then handed to the
// page maker.
template <class Display>
Opening confirm_opening(const std::shared_ptr<Display>& display_A) {
  return {make_probe_confirm_page(display_A->option_id(), display_A), false};
}

template <class Display>
Opening explore_opening(const std::shared_ptr<Display>& display_A) {
  return {make_probe_choice_page(display_A->option_id(), display_A), true};
}

// Chooses the page by the element's kind.
class InitialiseProbeChecks : public LVCore::PieceCharacterQuery {
public:
  // Gathers what a display needs, so that the visit methods can build one without parameters. The
  // result is read through opening() after accept has run; until then its page is null.
  InitialiseProbeChecks(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                        const ProbeContext& probe_context_A, const LVCore::Piece& element_A)
      : dialog_M(probe_dialog_A), context_M(probe_context_A), element_M(element_A) {}

  void visit(const LVCore::UnknownCharacter&) override {
    opening_M =
        confirm_opening(std::make_shared<CheckUnknownRoleDisplay>(dialog_M, context_M, element_M));
  }
  void visit(const LVCore::PrefixCharacter&) override { open_affix(); }
  void visit(const LVCore::BaseCharacter&) override {
    // The last argument is false for a base found by its role; probe_explore_element passes true
    // for a cell taken as a whole word.
    opening_M = explore_opening(
        std::make_shared<ExploreBaseDisplay>(dialog_M, context_M, element_M, false));
  }
  void visit(const LVCore::ConnectorCharacter&) override {
    opening_M =
        confirm_opening(std::make_shared<CheckConnectorDisplay>(dialog_M, context_M, element_M));
  }
  void visit(const LVCore::SuffixCharacter&) override { open_affix(); }
  void visit(const LVCore::TerminatorCharacter&) override {
    // No display is built for this kind, so neither the context nor the element is used.
    opening_M = {make_opening_page(), false};
  }

  const Opening& opening() const { return opening_M; }

private:
  // Prefix and suffix share one display, which receives the whole element and so can still tell
  // them apart by its role.
  void open_affix() {
    opening_M =
        confirm_opening(std::make_shared<CheckAffixDisplay>(dialog_M, context_M, element_M));
  }

  // Held weakly and passed on so to the displays: a dialog that owned pages whose displays owned
  // the dialog would never be freed.
  const std::weak_ptr<ProbeDialog> dialog_M;
  const ProbeContext context_M;
  const LVCore::Piece element_M;
  Opening opening_M;
};

void open(const std::shared_ptr<ProbeDialog>& probe_dialog_A, const Opening& opening_A) {
  // The reset comes before go_forward, which has to start from the new first page and not from a
  // page of an earlier probe.
  probe_dialog_A->reset(opening_A.page);
  if (opening_A.forward) {
    try {
      probe_dialog_A->go_forward();
    } catch (...) {
      // The first page alone would leave the probe pointing past a page it could not make.
      probe_dialog_A->reset(make_opening_page());
      // The rethrow skips show, so this call does not bring up the dialog after a failed step
      // forward.
      throw;
    }
  }
  probe_dialog_A->show();
}

} // namespace

void probe_check_element(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                         const ProbeContext& probe_context_A,
                         const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  check_arguments(probe_dialog_A, probe_context_A);
  LV_REQUIRE_NOT_NULL(element_probes_unit, element_A);
  const LVCore::Piece element = element_A->piece();
  InitialiseProbeChecks checks(probe_dialog_A, probe_context_A, element);
  // Must run before opening() is read: the visit it triggers is what fills in the page.
  element.role().accept(checks);
  open(probe_dialog_A, checks.opening());
}

void probe_explore_element(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                           const ProbeContext& probe_context_A,
                           const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  check_arguments(probe_dialog_A, probe_context_A);
  LV_REQUIRE_NOT_NULL(element_probes_unit, element_A);
  // The display and its page are made while the argument is evaluated, before open touches the
  // dialog, so a throw here leaves the current history in place.
  open(probe_dialog_A, explore_opening(std::make_shared<ExploreBaseDisplay>(
                           probe_dialog_A, probe_context_A, element_A->piece(), true)));
}

void probe_explore_word_sum(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                            const ProbeContext& probe_context_A,
                            const LVCore::WordSum& word_sum_A) {
  check_arguments(probe_dialog_A, probe_context_A);
  open(probe_dialog_A, explore_opening(std::make_shared<ExploreWordSumDisplay>(
                           probe_dialog_A, probe_context_A, word_sum_A)));
}

} // namespace LVUserLogic
