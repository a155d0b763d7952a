#include "src/UserLogic/MainLayoutSignals.h"

namespace LVUserLogic {

// Out of line so that the eight signals are built and torn down in one place.
MainLayoutSignals::MainLayoutSignals() = default;
MainLayoutSignals::~MainLayoutSignals() = default;

} // namespace LVUserLogic
