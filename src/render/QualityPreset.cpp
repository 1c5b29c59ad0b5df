#include "render/QualityPreset.h"

#include <algorithm>

namespace render {

QualityPreset PresetFor(int level) {
  static const QualityPreset kPresets[] = {
      {0.6f, 0, false, 0, false, 0},      // 0: quick: a softer picture, hard edges, no shadows
      {0.8f, 0, false, 0, false, 0},      // 1
      {1.0f, 0, true, 0, false, 60},      // 2: full resolution, shadows on the ground
      {1.0f, 2, false, 2048, false, 80},  // 3: shadows on everything
      {1.0f, 4, false, 2048, true, 90},   // 4: smooth edges and soft shadows on everything
      {1.0f, 8, false, 4096, true, 120},  // 5
  };
  return kPresets[std::clamp(level, 0, 5)];
}

}  // namespace render
