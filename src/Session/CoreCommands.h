#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/Command.h"
#include "src/Session/SessionQuery.h"
#include "src/Session/SessionState.h"

#include <memory>
#include <optional>
#include <string>

namespace LVSession {

// The commands that the rest of the system asks for by name. Every maker captures what its
// command needs and changes nothing; the investigation changes when the command is done.
// Elements are the same when they are the same object, never because their pieces are equal.
// Where the text that a command adds to the session file is that of one value it was made with
// (an element, the active word sum, a name, the working element, a new investigation), it says
// how much at most (Command::most_added_bytes); the others leave it unknown.

// Rebuilds the word matrix from the word family around the pivot of the matrix as it was when
// the command was made; the family is read each time the command is done. Undo gives back the
// matrix as it was made.
class AutomaticWordMatrixUpdateCommand : public Command {
public:
  AutomaticWordMatrixUpdateCommand(const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                                   const std::shared_ptr<LVCore::WordFamily>& word_family_A);

private:
  bool do_impl() override;
  bool undo_impl() override;

  std::shared_ptr<LVCore::WordMatrix> word_matrix_M;
  std::shared_ptr<LVCore::WordFamily> word_family_M;
  LVCore::WordMatrix saved_matrix_M;
};

// Re-points the state's working element; neither element object, the active word sum nor the
// word matrix changes. Made by the element replacements only; described "set pivot element".
class SetPivotCommand : public Command {
public:
  SetPivotCommand(const std::shared_ptr<SessionState>& state_A,
                  const std::shared_ptr<LVCore::LexicalPiece>& old_pivot_A,
                  const std::shared_ptr<LVCore::LexicalPiece>& new_pivot_A);

private:
  bool do_impl() override;
  bool undo_impl() override;

  std::shared_ptr<SessionState> state_M;
  std::shared_ptr<LVCore::LexicalPiece> old_pivot_M;
  std::shared_ptr<LVCore::LexicalPiece> new_pivot_M;
};

// Signs on (a name: only the name changes) or off (an empty name: a new investigation with
// nobody signed on). Undo gives back the whole state as it was made.
//
// The new investigation of a sign-off is made once, with the command: the commands done after it
// change its objects, so every redo must give back those very objects.
class SetUserCommand : public Command {
public:
  SetUserCommand(const std::shared_ptr<SessionState>& state_A, const std::string& user_A);

private:
  bool do_impl() override;
  bool undo_impl() override;

  std::string user_M;
  std::shared_ptr<SessionState> state_M;
  SessionState saved_state_M;
  std::optional<SessionState> signed_off_state_M;
};

// Replaces the investigation by a new one that keeps the signed-on user. The new investigation is
// made once, with the command, and every redo gives back those same objects, which the commands
// done after it change; undo gives back the state as it was made.
class NewSessionCommand : public Command {
public:
  explicit NewSessionCommand(const std::shared_ptr<SessionState>& state_A);

private:
  bool do_impl() override;
  bool undo_impl() override;

  std::shared_ptr<SessionState> state_M;
  SessionState saved_state_M;
  SessionState new_state_M;
};

// "automatic word matrix update". Raises "word_matrix_A is null!", then "word_family_A is null!".
std::unique_ptr<Command>
make_automatic_word_matrix_update(const std::shared_ptr<LVCore::WordMatrix>& word_matrix_A,
                                  const std::shared_ptr<LVCore::WordFamily>& word_family_A);
// "sign on or sign off"; an empty name signs off.
std::unique_ptr<Command> make_set_user_command(const std::shared_ptr<SessionState>& state_A,
                                               const std::string& user_A);
// "new session".
std::unique_ptr<Command> make_new_session_command(const std::shared_ptr<SessionState>& state_A);

// Value edits of one shared object: do assigns the new value into the object behind the holder,
// undo the old one, so every holder of the object sees the change. An empty holder raises
// "current_value_holder_A is null!".
//
// "shared change to element or word": the element object keeps its identity and takes the piece.
std::unique_ptr<Command> make_element_edit(const std::shared_ptr<LVCore::LexicalPiece>& element_A,
                                           const LVCore::LexicalPiece& old_value_A,
                                           const LVCore::LexicalPiece& new_value_A);
// "change to word family".
std::unique_ptr<Command> make_word_family_edit(const std::shared_ptr<LVCore::WordFamily>& family_A,
                                               const LVCore::WordFamily& old_value_A,
                                               const LVCore::WordFamily& new_value_A);
// "change to word matrix".
std::unique_ptr<Command> make_word_matrix_edit(const std::shared_ptr<LVCore::WordMatrix>& matrix_A,
                                               const LVCore::WordMatrix& old_value_A,
                                               const LVCore::WordMatrix& new_value_A);
// "change to word sum".
std::unique_ptr<Command> make_word_sum_edit(const std::shared_ptr<LVCore::WordSum>& word_sum_A,
                                            const LVCore::WordSum& old_value_A,
                                            const LVCore::WordSum& new_value_A);
// "change to session data": the state object takes the stored name and five handles.
std::unique_ptr<Command> make_session_data_edit(const std::shared_ptr<SessionState>& state_A,
                                                const SessionState& old_value_A,
                                                const SessionState& new_value_A);

// "element replacement": puts new_element_A in the place of old_element_A throughout the
// investigation, as one step of three or four commands: the working element (only when it is the
// old element), the active word sum, the word family and the word matrix. A replaced term loses
// its ending. With the automatic word matrix on, the matrix is rebuilt from the new family around
// its pivot (the new element when the pivot is replaced); with it off, the old element is replaced
// in every cell, the pivot included. Every new value is computed now, from the state as it is.
std::unique_ptr<Command>
make_element_replacement(const std::shared_ptr<SessionState>& state_A,
                         const std::shared_ptr<LVCore::LexicalPiece>& old_element_A,
                         const std::shared_ptr<LVCore::LexicalPiece>& new_element_A,
                         bool automatic_A);
// The same for every element of the set, each in turn, in the set's order.
std::unique_ptr<Command> make_element_replacement_for_piece(
    const std::shared_ptr<SessionState>& state_A, const ElementSet& elements_A,
    const std::shared_ptr<LVCore::LexicalPiece>& new_element_A, bool automatic_A);

} // namespace LVSession
