// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, windowed or full screen
// on the desktop's resolution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class Window {
 public:
  struct Options {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "DoDare - Sa hình";
  };
  /// Opens the window; null with a one-line reason when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows the frame just drawn.
  void Swap();
  /// Size of the picture in pixels (larger than the window's on high-density screens).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Pixels per window unit (mouse and touch positions come in window units).
  float pixelScale() const;
  bool fullscreen() const;
  void SetFullscreen(bool on);
  bool minimized() const;
  /// What the desktop does to a window (for scripts that check the game survives it).
  void SetSize(int width, int height);
  void Minimize();
  void Restore();
  /// Posts the event of the window losing the keyboard focus.
  void PushFocusLost();
  /// The desktop showed the window again (after a minimise that a script asked for).
  void NoteShown();
  uint32_t id() const;
  /// The renderer and version of the OpenGL context, for the log.
  std::string glDescription() const;

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
