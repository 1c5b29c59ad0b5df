// The whole picture of a frame: the 3D scene, then the UI over it, in the current GL context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/SceneRenderer.h"

struct ImDrawList;

namespace eng {
class Engine;
}

namespace render {

class Fonts;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Creates the GL objects of the scene and UI drawing; false with a reason. A missing font is
  /// only a warning (texts fall back to the built-in font).
  bool Init(std::string& error, std::string& warning);
  /// Draws the engine's scene and UI into the window's framebuffer at the given quality level.
  void Draw(const eng::Engine& engine, int width, int height, float dt, int qualityLevel,
            const std::function<void(ImDrawList&)>& underlay = {});
  /// Gets the same picture ready without drawing it (the scene's shapes collected, the UI laid
  /// out), and tells whether it differs from the last one drawn: a screen where nothing moved or
  /// changed need not be drawn and shown again.
  bool Prepare(const eng::Engine& engine, int width, int height, float dt, int qualityLevel,
               const std::function<void(ImDrawList&)>& underlay = {});
  /// Draws what Prepare got ready.
  void Submit();
  /// Clears the framebuffer only (what a frame costs without any drawing).
  void Clear(int width, int height);
  /// Draws the UI alone (to measure it).
  void DrawUiOnly(const eng::Engine& engine, int width, int height);
  const SceneStats& sceneStats() const;
  /// The UI's fonts (for what the window draws over the game).
  const Fonts& fonts() const;

  /// The framebuffer's pixels as RGBA rows from the top.
  static std::vector<unsigned char> ReadPixels(int width, int height);
  /// Writes the framebuffer as a PNG; false with a reason.
  static bool SavePng(const std::string& path, int width, int height, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
