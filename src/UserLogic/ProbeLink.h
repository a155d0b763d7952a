#pragma once

#include <string>
#include <string_view>

namespace LVUserLogic {

// Links inside probe pages that the probe dialog's window answers as its own commands: the
// prefix followed by "backward", "forward", "close" or "help".
inline constexpr std::string_view probe_link_prefix = "lv://command/probe/";

// The one writer of probe links: <a href="lv://command/probe/COMMAND">TEXT</a>. Both are the
// program's own fixed words and are written as they stand.
std::string make_link(const std::string& command_A, const std::string& text_A);

} // namespace LVUserLogic
