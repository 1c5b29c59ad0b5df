// Size-class pool for components: components of one size come from the same slabs, so a scene's
// behaviours of one class lie next to each other in memory and the per-frame loops over them stay
// in the cache. Freed blocks are reused by the next component of that size class.
#pragma once

#include <cstddef>

namespace eng {

class ComponentPool {
 public:
  static void* Allocate(size_t bytes);
  static void Free(void* p, size_t bytes) noexcept;
};

}  // namespace eng
