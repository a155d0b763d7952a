/*
 * Turns requests raised on a BlockMatrixSignals set into commands run through the session manager.
 * The connect function builds one handler and gives each signal a slot holding a copy of it. A
 * raised signal passes its weak matrix pointer to the matching handler method, which locks it, has
 * the matrix make the command and hands that to execute.
 */
#include "src/UserLogic/BlockMatrixHandling.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixSignals.h"
#include "src/UserLogic/CommandHandler.h"

namespace LVUserLogic {

namespace Detail {

// Copied into each connection; the copies share the one session manager.
class BlockMatrixCommandHandler : public CommandHandler {
public:
  explicit BlockMatrixCommandHandler(
      const std::shared_ptr<LVSession::SessionManager>& session_manager_A)
      : CommandHandler(session_manager_A) {}

  void add_word_sum(const std::weak_ptr<BlockMatrix>& matrix_A,
                    const LVCore::WordSum& sum_A) const {
    // The locked pointer lives to the end of the if statement, so the matrix cannot be destroyed
    // while its command is made and run. An expired pointer locks to null and the request is
    // dropped without an error.
    if (const auto matrix = matrix_A.lock())
      execute(matrix->make_add_word_sum_command(sum_A));
  }
  void clear_matrix(const std::weak_ptr<BlockMatrix>& matrix_A) const {
    if (const auto matrix = matrix_A.lock())
      execute(matrix->make_clear_matrix_command());
  }
  void isolate_cells(const std::weak_ptr<BlockMatrix>& matrix_A) const {
    if (const auto matrix = matrix_A.lock())
      execute(matrix->make_isolate_cells_command());
  }
  void simplify_matrix(const std::weak_ptr<BlockMatrix>& matrix_A) const {
    if (const auto matrix = matrix_A.lock())
      execute(matrix->make_simplify_command());
  }
  // The user asks to bring the family's sums in, not to lose what the matrix holds.
  void update_from_family(const std::weak_ptr<BlockMatrix>& matrix_A,
                          const LVCore::WordFamily& family_A) const {
    if (const auto matrix = matrix_A.lock())
      execute(matrix->make_update_from_family_command(family_A, false));
  }
};

} // namespace Detail

void connect_word_matrix_handlers(
    BlockMatrixSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A) {
  using MatrixRef = BlockMatrixSignals::MatrixRef;
  // Built before the first connect, so if the constructor throws, no slot has been added.
  const Detail::BlockMatrixCommandHandler handler(session_manager_A);
  // Captured by value, because the local handler ends with this function while the slots live on.
  // The captured copy is const inside the lambda, so the handler's methods have to be const. A
  // second call on the same set would add second slots, and each request would then run two
  // commands.
  signals_A.add_word_sum.connect([handler](MatrixRef matrix_A, const LVCore::WordSum& sum_A) {
    handler.add_word_sum(matrix_A, sum_A);
  });
  signals_A.clear_matrix.connect([handler](MatrixRef matrix_A) { handler.clear_matrix(matrix_A); });
  signals_A.isolate_cells.connect(
      [handler](MatrixRef matrix_A) { handler.isolate_cells(matrix_A); });
  signals_A.simplify_matrix.connect(
      [handler](MatrixRef matrix_A) { handler.simplify_matrix(matrix_A); });
  signals_A.update_from_family.connect(
      [handler](MatrixRef matrix_A, const LVCore::WordFamily& family_A) {
        handler.update_from_family(matrix_A, family_A);
      });
}

} // namespace LVUserLogic
