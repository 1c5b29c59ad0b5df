// A 64-bit fingerprint built a word at a time, to tell whether something drawn has changed: far
// cheaper per value than a byte-wise hash, and as good at telling pictures apart.
#pragma once

#include <cstdint>
#include <cstring>

namespace render {

class Signature {
 public:
  void Add(uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdull;
  }
  void Add(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Add(uint64_t(bits));
  }
  void Add(const void* p) { Add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
  /// Plain data of `n` bytes, eight at a time.
  void AddBytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, b += 8) {
      uint64_t w;
      std::memcpy(&w, b, 8);
      Add(w);
    }
    if (n > 0) {
      uint64_t w = 0;
      std::memcpy(&w, b, n);
      Add(w | (uint64_t(n) << 56));
    }
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace render
