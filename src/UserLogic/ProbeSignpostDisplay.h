#pragma once

#include "src/Core/LexicalData.h"
#include "src/UserLogic/ProbeContext.h"
#include "src/UserLogic/ProbeDisplay.h"

#include <memory>
#include <random>
#include <string>

namespace LVUserLogic {

class ProbeDialog;
class ProbePage;

// The probe's one source of chance: made and seeded once by its owner, so that two draws never
// repeat each other for being made close together; tests seed it with a fixed number.
using ProbeRandom = std::mt19937;

// The opening page of the Ideas Probe command: "What would you like to do next?", with options to
// explore the specimen word, the target, each base of the active word sum and the word sum
// itself; when none of the specimen word, the target and the word sum can be offered, a word
// drawn from the example list and one from the word pool.
class SignpostDisplay : public ProbeChoiceDisplay {
public:
  SignpostDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                  const std::shared_ptr<const LVCore::PieceList>& example_pool_A,
                  const ProbeContext& probe_context_A,
                  const std::shared_ptr<ProbeRandom>& random_A);

  // The opening page's key, title and label.
  std::string option_id() override;
  std::string title() override;
  std::string label() override;
  std::string option_phrase() override;
  // How to learn more, with the Help link.
  std::string intro() override;
  std::string footer() override;
  std::string write_body() override;
  std::string after_options() override;
  // Reads the probe context and draws the random words once: the list stays for the page's life.
  // Raises "probe_context_M is null!" or "random_M is null!" when one is missing, with no list
  // kept.
  void make_options() override;

private:
  const std::weak_ptr<ProbeDialog> probe_dialog_M;
  const std::shared_ptr<const LVCore::PieceList> example_pool_M;
  const ProbeContext probe_context_M;
  const std::shared_ptr<ProbeRandom> random_M;
};

// A new signpost page on a new display of the four.
std::shared_ptr<ProbePage>
make_signpost_page(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                   const std::shared_ptr<const LVCore::PieceList>& example_pool_A,
                   const ProbeContext& probe_context_A,
                   const std::shared_ptr<ProbeRandom>& random_A);

// The spelling of a piece of the list drawn with the generator. A null or empty list raises
// "list_A is null!" or "!list_A->empty() failed!".
std::string pick_random(const std::shared_ptr<const LVCore::PieceList>& list_A,
                        ProbeRandom& random_A);

} // namespace LVUserLogic
