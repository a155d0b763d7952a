#pragma once

#include <memory>

namespace LVSession {
class SessionManager;
} // namespace LVSession

namespace LVUserLogic {

class BlockMatrixSignals;

// Connects the five signals of the word matrix's control, once at start-up, each to a handler
// that asks the matrix for its command and runs it through the session manager: add the sum,
// clear, isolate the cells, simplify, and add the family's sums to the matrix as it stands (never
// a rebuild from the pivot alone). The handlers run what is asked whether or not the matrix
// follows the word family. A matrix that has gone runs nothing; failures reach the raiser.
// Every slot keeps the session manager alive. An empty session manager raises
// "session_manager_M is null!" and connects nothing.
void connect_word_matrix_handlers(
    BlockMatrixSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A);

} // namespace LVUserLogic
