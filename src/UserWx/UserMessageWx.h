#pragma once

#include "src/UserLogic/UserMessage.h"

namespace LVUserWx {

// The user logic's messages as the toolkit's message boxes: modal, without a parent, with the
// buttons, icon and default the message asks for as far as the toolkit allows them.
class UserMessageWx : public LVUserLogic::UserMessage {
public:
  // The code of the button pressed: OK, Yes or No, else Cancel (also for a box closed without a
  // button).
  int show() override;
};

} // namespace LVUserWx
