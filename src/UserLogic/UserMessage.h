#pragma once

#include "kiv/user_message.h"

#include <memory>

namespace LVUserLogic {

// A message box as the user logic builds it; the toolkit side shows it.
class UserMessage : public kiv::user_message_default {};

// Shows nothing and answers Cancel at once, whatever the buttons: what stands in until the
// toolkit installs its message, so that an unanswerable question does nothing.
class NullUserMessage : public UserMessage {
public:
  int show() override;
};

// Holds a user message that is never empty, so that askers never test it: a null message until
// one is installed, and again whenever an empty one is installed. The one message is reused for
// every question, each setting it up afresh.
class HasUserMessage {
public:
  HasUserMessage();

  void set_user_message(const std::shared_ptr<UserMessage>& user_message_A);
  const std::shared_ptr<UserMessage>& user_message() const noexcept { return user_message_M; }

protected:
  ~HasUserMessage() = default;

private:
  std::shared_ptr<UserMessage> user_message_M;
};

} // namespace LVUserLogic
