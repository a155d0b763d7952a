#include "src/UserLogic/BlockSignals.h"

namespace LVUserLogic {

// Out of line so that the thirteen signals are built and torn down in one place.
BlockSignals::BlockSignals() = default;
BlockSignals::~BlockSignals() = default;

} // namespace LVUserLogic
