// Text helpers shared by the runtime and the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The pieces of `text` between each `separator`, empty ones included ("a//b" gives three).
std::vector<std::string> SplitAt(std::string_view text, char separator);

}  // namespace eng
