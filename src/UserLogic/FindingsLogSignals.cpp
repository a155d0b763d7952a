#include "src/UserLogic/FindingsLogSignals.h"

namespace LVUserLogic {

// Out of line so that the signal is built and torn down in one place.
FindingsLogSignals::FindingsLogSignals() = default;
FindingsLogSignals::~FindingsLogSignals() = default;

} // namespace LVUserLogic
