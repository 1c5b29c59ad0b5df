// The engine log: the one place where diagnostic texts of the game and the engine go.
// Players never see it; the headless runner prints each line as a `log` event.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Writes one diagnostic line to the engine log.
void Log(std::string_view message);

/// Where log lines go besides the event log; the window writes them to standard error.
using LogSink = std::function<void(std::string_view)>;
/// Replaces the extra sink (empty function: none).
void SetLogSink(LogSink sink);

}  // namespace eng
