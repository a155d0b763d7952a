#pragma once

#include <memory>

namespace LVUserLogic {

class MainWindowControl;

// What the user logic asks of the toolkit's context once it has built its controls: the main
// window's control, whose part controls and signal sets the start-up wiring connects.
class UserLogicContextControl {
public:
  virtual ~UserLogicContextControl() = default;
  virtual std::shared_ptr<MainWindowControl> main_window_control() = 0;
};

} // namespace LVUserLogic
