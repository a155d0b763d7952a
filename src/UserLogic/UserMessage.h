#pragma once

#include "kiv/user_message.h"

namespace LVUserLogic {

// A message box as the user logic builds it; the toolkit side shows it.
class UserMessage : public kiv::user_message_default {};

// Shows nothing and answers Cancel at once, whatever the buttons: what stands in until the
// toolkit installs its message, so that an unanswerable question does nothing.
class NullUserMessage : public UserMessage {
public:
  int show() override;
};

} // namespace LVUserLogic
