#include "render/QualityPreset.h"

#include <algorithm>

namespace render {

QualityPreset PresetFor(int level) {
  static const QualityPreset kPresets[] = {
      {0.6f, 0, 0, false, 0},        // 0: quick: a softer picture, hard edges, no shadows
      {0.8f, 0, 0, false, 0},        // 1
      {1.0f, 0, 1024, false, 60},    // 2: full resolution with the sun's shadows
      {1.0f, 2, 2048, true, 80},     // 3
      {1.0f, 4, 2048, true, 90},     // 4: smooth edges and soft shadows
      {1.0f, 8, 4096, true, 120},    // 5
  };
  return kPresets[std::clamp(level, 0, 5)];
}

}  // namespace render
