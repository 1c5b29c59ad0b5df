// A texture drawn as it is (pictures that come from content, like category icons).
#pragma once

#include "platform/resources/Resources.h"
#include "platform/ui/Graphic.h"

namespace eng {

class RawImage final : public Graphic {
 public:
  Picture texture;
};

}  // namespace eng
