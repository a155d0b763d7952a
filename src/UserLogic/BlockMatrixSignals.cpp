#include "src/UserLogic/BlockMatrixSignals.h"

namespace LVUserLogic {

// Out of line so that the five signals are built and torn down in one place.
BlockMatrixSignals::BlockMatrixSignals() = default;
BlockMatrixSignals::~BlockMatrixSignals() = default;

} // namespace LVUserLogic
