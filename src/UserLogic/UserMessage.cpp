#include "src/UserLogic/UserMessage.h"

namespace LVUserLogic {

int NullUserMessage::show() {
  return cancel;
}

HasUserMessage::HasUserMessage() : user_message_M(std::make_shared<NullUserMessage>()) {}

void HasUserMessage::set_user_message(const std::shared_ptr<UserMessage>& user_message_A) {
  user_message_M = user_message_A ? user_message_A : std::make_shared<NullUserMessage>();
}

} // namespace LVUserLogic
