// The light a signal head shows.
#pragma once

#include <cstdint>

/// Red, green or yellow (stored as a 32-bit integer).
enum class LightSignNow : int32_t { Red = 0, Green = 1, Yellow = 2 };

/// The next light of the cycle red, green, yellow, red; any other value stays as it is.
LightSignNow NextLight(LightSignNow light);
