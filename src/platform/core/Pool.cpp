#include "platform/core/Pool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace eng {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kMaxPooled = 1024;  // larger components come from the general heap
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;
  char* end = nullptr;
};

struct PoolState {
  std::mutex mutex;
  SizeClass classes[kMaxPooled / kGranule + 1];
  std::vector<void*> slabs;
  ~PoolState() {
    for (void* s : slabs) std::free(s);
  }
};

PoolState& State() {
  static PoolState* s = new PoolState;  // never destroyed: components may outlive static teardown
  return *s;
}

}  // namespace

void* ComponentPool::Allocate(size_t bytes) {
  size_t rounded = (bytes + kGranule - 1) / kGranule * kGranule;
  if (rounded > kMaxPooled) {
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  PoolState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  SizeClass& c = s.classes[rounded / kGranule];
  if (c.free) {
    FreeBlock* b = c.free;
    c.free = b->next;
    return b;
  }
  if (c.cursor == nullptr || c.cursor + rounded > c.end) {
    char* slab = static_cast<char*>(std::aligned_alloc(64, kSlabBytes));
    if (!slab) throw std::bad_alloc();
    s.slabs.push_back(slab);
    c.cursor = slab;
    c.end = slab + kSlabBytes;
  }
  void* p = c.cursor;
  c.cursor += rounded;
  return p;
}

void ComponentPool::Free(void* p, size_t bytes) noexcept {
  if (!p) return;
  size_t rounded = (bytes + kGranule - 1) / kGranule * kGranule;
  if (rounded > kMaxPooled) {
    std::free(p);
    return;
  }
  PoolState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  SizeClass& c = s.classes[rounded / kGranule];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = c.free;
  c.free = b;
}

}  // namespace eng
