#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/Command.h"
#include "src/UserLogic/ControlOf.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

// The word family as a list of lines of HTML, one per word sum in the family's order, and the
// undoable commands that move sums between the active word sum and the family. The list works
// on the session state's own objects and never runs a command itself.
//
// A sum that enters the family, or leaves it for the active word sum, goes with a result element
// of its own, so the family and the active word sum never share a result object.
class WordFamilyList : public HasBasicControlOf<BasicControl> {
public:
  // Raises "pivot_element_A is null!", "current_word_sum_A is null!", "word_family_A is null!"
  // and then "block_context_A is null!", in that order; the context is only required, not kept.
  WordFamilyList(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                 const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
                 const std::shared_ptr<LVCore::WordFamily>& word_family_A,
                 const std::shared_ptr<kiv::dynamic_context>& block_context_A);
  virtual ~WordFamilyList();

  // Follows the objects the session state now holds and rewrites the lines; then the view, if
  // any, shows them. Raises the constructor's first three errors before changing anything.
  void refresh(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
               const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
               const std::shared_ptr<LVCore::WordFamily>& word_family_A);

  // What the view shows, as of the last refresh. Spellings in them are HTML-escaped.
  std::vector<std::string> lines() const { return lines_M; }

  // The makers below, except remove all, raise "Screen doesn't match current word family." when
  // the family has changed since the last refresh, and those given an index raise
  // "Container index out of range." for an index past the family; no command is made then.
  //
  // "adding word family sum": the family gains the sum at its sorted place (after sums whose
  // results spell the same); the active word sum becomes the default sum on the working element.
  std::unique_ptr<LVSession::Command> make_add_sum_command(const LVCore::WordSum& word_sum_A) const;
  // The same, and a family started without a specimen word takes the sum's result as its
  // specimen in the same step: a blank specimen_A gets the value of a result that is not blank.
  std::unique_ptr<LVSession::Command>
  make_add_sum_command(const LVCore::WordSum& word_sum_A,
                       const std::shared_ptr<LVCore::LexicalPiece>& specimen_A) const;
  // "change to word family sum": the active word sum becomes family sum index; without keep the
  // family also loses it.
  std::unique_ptr<LVSession::Command> make_copy_sum_command(std::size_t index_A, bool keep_A) const;
  // "replace word family sum": family sum index gives way to the sum, at the sum's sorted place;
  // the active word sum becomes the default sum.
  std::unique_ptr<LVSession::Command>
  make_replace_sum_command(std::size_t index_A, const LVCore::WordSum& word_sum_A) const;
  // "change to word family": the family loses sum index.
  std::unique_ptr<LVSession::Command> make_remove_sum_command(std::size_t index_A) const;
  // "change to word family": the family becomes empty, whatever the screen shows.
  std::unique_ptr<LVSession::Command> make_remove_all_command() const;

private:
  void check_screen_matches() const;
  void check_index(std::size_t index_A) const;
  std::unique_ptr<LVSession::Command> make_family_edit(const LVCore::WordFamily& new_value_A) const;
  std::unique_ptr<LVSession::Command> make_sum_edit(const LVCore::WordSum& new_value_A) const;

  std::shared_ptr<LVCore::LexicalPiece> pivot_element_M;
  std::shared_ptr<LVCore::WordSum> current_word_sum_M;
  std::shared_ptr<LVCore::WordFamily> word_family_M;
  std::vector<std::string> lines_M;
};

std::shared_ptr<WordFamilyList>
make_word_family_list(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                      const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
                      const std::shared_ptr<LVCore::WordFamily>& word_family_A,
                      const std::shared_ptr<kiv::dynamic_context>& block_context_A);

} // namespace LVUserLogic
