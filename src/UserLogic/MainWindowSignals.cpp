#include "src/UserLogic/MainWindowSignals.h"

namespace LVUserLogic {

// Out of line so that the six signals are built and torn down in one place.
MainWindowSignals::MainWindowSignals() = default;
MainWindowSignals::~MainWindowSignals() = default;

} // namespace LVUserLogic
