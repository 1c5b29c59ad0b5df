// GPU copies of pictures, made on first use and shared by the 3D view and the UI. A picture
// whose resource is gone frees its texture at the next collection.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/resources/Resources.h"

namespace render {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of a picture (uploaded now if needed); 0 when it has no pixels.
  unsigned Get(const eng::Picture& picture);
  /// Frees the textures of pictures nobody holds any more.
  void Collect();
  /// Frees every texture (the GL context is about to go).
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<const eng::PictureData> picture;
    unsigned texture = 0;
  };
  std::unordered_map<const eng::PictureData*, Entry> entries_;
};

}  // namespace render
