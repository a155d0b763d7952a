/*
 * Turns the word family into lines of markup and builds commands that change the family, the
 * active word sum or both. Each maker works on a copied value and hands back a command, so the
 * session's objects stay as they are until a caller runs it. A refresh has to come before the
 * makers that compare the lines with the family, because construction leaves the lines empty.
 * Changes that belong together are put in one composite, so they are undone together.
 */
#include "src/UserLogic/WordFamilyList.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include <sstream>

namespace LVUserLogic {

namespace {

constexpr const char* word_family_list_unit = "src/UserLogic/WordFamilyList";

// The expression is passed on as it is, but the result is copied into a new object; a later edit
// of one sum's result therefore cannot show up in the other. The sum must have a result, since it
// is dereferenced here.
LVCore::WordSum copy_with_own_result(const LVCore::WordSum& word_sum_A) {
  return LVCore::WordSum(word_sum_A.expression(),
                         std::make_shared<LVCore::LexicalPiece>(*word_sum_A.result()));
}

} // namespace

// The members are set before the checks run, which is harmless because copying a null shared
// pointer does nothing; a failed check then abandons the object.
WordFamilyList::WordFamilyList(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                               const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
                               const std::shared_ptr<LVCore::WordFamily>& word_family_A,
                               const std::shared_ptr<kiv::dynamic_context>& block_context_A)
    : pivot_element_M(pivot_element_A), current_word_sum_M(current_word_sum_A),
      word_family_M(word_family_A) {
  LV_REQUIRE_NOT_NULL(word_family_list_unit, pivot_element_A);
  LV_REQUIRE_NOT_NULL(word_family_list_unit, current_word_sum_A);
  LV_REQUIRE_NOT_NULL(word_family_list_unit, word_family_A);
  LV_REQUIRE_NOT_NULL(word_family_list_unit, block_context_A);
}

WordFamilyList::~WordFamilyList() = default;

void WordFamilyList::refresh(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                             const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
                             const std::shared_ptr<LVCore::WordFamily>& word_family_A) {
  LV_REQUIRE_NOT_NULL(word_family_list_unit, pivot_element_A);
  LV_REQUIRE_NOT_NULL(word_family_list_unit, current_word_sum_A);
  LV_REQUIRE_NOT_NULL(word_family_list_unit, word_family_A);
  // The new lines are built aside, so an exception while writing markup leaves the old objects and
  // the old lines together.
  std::vector<std::string> lines;
  for (const LVCore::WordSum& word_sum : word_family_A->word_sums()) {
    std::ostringstream line;
    word_sum_markup(line, word_sum);
    lines.push_back(line.str());
  }
  pivot_element_M = pivot_element_A;
  current_word_sum_M = current_word_sum_A;
  word_family_M = word_family_A;
  // The swap comes before the view is told, as the view reads the lines back from this object.
  lines_M.swap(lines);
  update_control();
}

// Compares counts: 3 lines against a family of 4 sums raises.
void WordFamilyList::check_screen_matches() const {
  if (lines_M.size() != word_family_M->size())
    throw LVException::LogicError("Screen doesn't match current word family.");
}

// Measured against the family itself, not the lines; callers check the screen first, so both have
// the same size by then.
void WordFamilyList::check_index(std::size_t index_A) const {
  LV_CHECK_INDEX(word_family_list_unit, index_A, word_family_M->size(), true);
}

// The family's present value is read when the command is made, not when it is run.
std::unique_ptr<LVSession::Command>
WordFamilyList::make_family_edit(const LVCore::WordFamily& new_value_A) const {
  return LVSession::make_word_family_edit(word_family_M, *word_family_M, new_value_A);
}

std::unique_ptr<LVSession::Command>
WordFamilyList::make_sum_edit(const LVCore::WordSum& new_value_A) const {
  return LVSession::make_word_sum_edit(current_word_sum_M, *current_word_sum_M, new_value_A);
}

std::unique_ptr<LVSession::Command>
WordFamilyList::make_add_sum_command(const LVCore::WordSum& word_sum_A) const {
  check_screen_matches();
  LVCore::WordFamily new_family = *word_family_M;
  // The family gets its own result object, as the caller may go on using the sum it passed in.
  new_family.insert_sorted(copy_with_own_result(word_sum_A));
  auto command = LVSession::CompositeCommand::make("adding word family sum");
  command->add(make_family_edit(new_family));
  // The active word sum starts afresh on the working element of the last refresh.
  command->add(make_sum_edit(LVSession::make_default_word_sum(pivot_element_M)));
  return command;
}

std::unique_ptr<LVSession::Command> WordFamilyList::make_add_sum_command(
    const LVCore::WordSum& word_sum_A,
    const std::shared_ptr<LVCore::LexicalPiece>& specimen_A) const {
  LV_REQUIRE_NOT_NULL(word_family_list_unit, specimen_A);
  auto add = make_add_sum_command(word_sum_A);
  // The specimen is filled in just when it is blank and the result is not. With a specimen already
  // there, or a sum whose result is blank, the plain command is returned and the specimen stays
  // untouched.
  if (!specimen_A->is_blank() || word_sum_A.result()->is_blank())
    return add;
  return LVSession::CompositeCommand::make_step(
      std::move(add), LVSession::make_element_edit(specimen_A, *specimen_A, *word_sum_A.result()));
}

std::unique_ptr<LVSession::Command> WordFamilyList::make_copy_sum_command(std::size_t index_A,
                                                                          bool keep_A) const {
  check_screen_matches();
  check_index(index_A);
  // Copied out by index while the family still holds the sum; the removal below is only a command
  // and has not happened yet.
  const LVCore::WordSum new_sum = copy_with_own_result(word_family_M->at(index_A));
  auto command = LVSession::CompositeCommand::make("change to word family sum");
  // For a family of three sums, index 1 without keep gives two edits: the family becomes sums 0
  // and 2, then the active word sum becomes the old sum 1.
  if (!keep_A)
    command->add(make_remove_sum_command(index_A));
  command->add(make_sum_edit(new_sum));
  return command;
}

std::unique_ptr<LVSession::Command>
WordFamilyList::make_replace_sum_command(std::size_t index_A,
                                         const LVCore::WordSum& word_sum_A) const {
  check_screen_matches();
  check_index(index_A);
  LVCore::WordFamily new_family = *word_family_M;
  // Erasing has to come first, because the index counts in the old order. With A, C, D and index
  // 1, inserting a sum that sorts before A would move C to index 2, and erasing index 1 would then
  // take A.
  new_family.erase(index_A);
  new_family.insert_sorted(copy_with_own_result(word_sum_A));
  auto command = LVSession::CompositeCommand::make("replace word family sum");
  command->add(make_sum_edit(LVSession::make_default_word_sum(pivot_element_M)));
  command->add(make_family_edit(new_family));
  return command;
}

std::unique_ptr<LVSession::Command>
WordFamilyList::make_remove_sum_command(std::size_t index_A) const {
  check_screen_matches();
  check_index(index_A);
  LVCore::WordFamily new_family = *word_family_M;
  new_family.erase(index_A);
  return make_family_edit(new_family);
}

// Needs no screen check: no index is involved, so it doesn't matter which lines the user saw.
std::unique_ptr<LVSession::Command> WordFamilyList::make_remove_all_command() const {
  return make_family_edit(LVCore::WordFamily());
}

std::shared_ptr<WordFamilyList>
make_word_family_list(const std::shared_ptr<LVCore::LexicalPiece>& pivot_element_A,
                      const std::shared_ptr<LVCore::WordSum>& current_word_sum_A,
                      const std::shared_ptr<LVCore::WordFamily>& word_family_A,
                      const std::shared_ptr<kiv::dynamic_context>& block_context_A) {
  return std::make_shared<WordFamilyList>(pivot_element_A, current_word_sum_A, word_family_A,
                                          block_context_A);
}

} // namespace LVUserLogic
