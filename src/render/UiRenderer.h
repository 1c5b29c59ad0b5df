// Draws the UI tree of every canvas over the 3D view with Dear ImGui's draw lists: images with
// their sprites, tint, preserved aspect and horizontal fill; raw images; texts with colour
// mark-up in DejaVu Sans; rotated and scaled widgets; clipping under rectangle masks. Canvases
// draw in order of their sorting order, each tree depth first, so later siblings lie on top.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct ImDrawList;

namespace eng {
class Engine;
}

namespace render {

class Fonts;
class TextureCache;

class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Creates the drawing context, the font atlas and the GL back end. Returns false only when
  /// the GL back end cannot start; a missing font is reported in `warning` and drawn with the
  /// built-in one.
  bool Init(std::string& error, std::string& warning);
  /// Draws the UI of `engine` into the current framebuffer of `width` x `height` pixels;
  /// `underlay` may add its own shapes under the UI (the window's key help, which the game's
  /// buttons and dialogs then cover).
  void Draw(const eng::Engine& engine, int width, int height, float dt,
            const std::function<void(ImDrawList&)>& underlay = {});
  /// The first half of Draw: lays the UI out into draw lists without drawing them, and returns a
  /// signature of what they hold (equal signatures: the same picture).
  uint64_t Prepare(const eng::Engine& engine, int width, int height, float dt,
                   const std::function<void(ImDrawList&)>& underlay = {});
  /// The second half: draws the lists Prepare made (nothing when it was not called since).
  void Submit();
  const Fonts& fonts() const;
  /// Widgets drawn by the last frame.
  int drawnWidgets() const { return drawn_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int drawn_ = 0;
};

}  // namespace render
