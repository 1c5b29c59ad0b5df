// Clips the drawing of its children to its rectangle and ignores pointer hits outside it
// (the viewport of a scroll view).
#pragma once

#include "platform/core/Component.h"

namespace eng {

class RectMask final : public Component {};

}  // namespace eng
