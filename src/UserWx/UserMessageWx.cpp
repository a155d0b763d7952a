/*
 * Hands the message itself to show_message_box and returns the button code it gives.
 */
#include "src/UserWx/UserMessageWx.h"

#include "src/UserWx/UserWxUtility.h"

namespace LVUserWx {

int UserMessageWx::show() {
  return show_message_box(*this);
}

} // namespace LVUserWx
