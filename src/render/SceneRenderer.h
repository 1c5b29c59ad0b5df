// Draws the 3D scene: every enabled MeshRenderer of an active object, seen through every enabled
// Camera in order of depth, lit by the scene's sun (a Light) with its shadows, over a sky that
// fades from the camera's clear colour at the zenith to a hazy horizon. The quality level sets
// the resolution scale, the anti-aliasing and the shadows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace render {

class TextureCache;

/// What the last frame drew.
struct SceneStats {
  int cameras = 0;
  int renderers = 0;  ///< enabled mesh renderers of active objects
  int baked = 0;      ///< of them, drawn from the static bake
  int instances = 0;  ///< shapes drawn, over every camera and the shadow pass
  int drawCalls = 0;
  int triangles = 0;  ///< over every camera and pass: what the software renderer pays for most
};

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Creates the GL objects in the current context; false with a reason when that fails.
  bool Init(std::string& error);
  /// Draws the scene of `engine` into the default framebuffer of `width` x `height` pixels.
  void Draw(const eng::Engine& engine, int width, int height, int qualityLevel);
  /// The first half of Draw, without GL drawing: collects the cameras, the sun and the shapes,
  /// and returns a signature of everything the picture would show (equal signatures: the same
  /// picture).
  uint64_t Prepare(const eng::Engine& engine, int width, int height, int qualityLevel);
  /// The second half: draws what Prepare collected (nothing when it was not called since).
  void Draw();
  /// What the last picture drawn drew: one prepared and left undrawn (the same as the one on
  /// screen) does not change it.
  const SceneStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
