#include "src/UserLogic/UserMessage.h"

namespace LVUserLogic {

int NullUserMessage::show() {
  return cancel;
}

} // namespace LVUserLogic
