/*
 * Turns a command word and a link text into the HTML anchor that probe pages embed.
 */
#include "src/UserLogic/ProbeLink.h"

#include "kiv/markup.h"

namespace LVUserLogic {

std::string make_link(const std::string& command_A, const std::string& text_A) {
  const kiv::markup href("href", std::string(probe_link_prefix) + command_A);
  return kiv::markup("a", href, text_A).str();
}

} // namespace LVUserLogic
