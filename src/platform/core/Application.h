// Application-wide settings and services: quality levels, target frame rate, opening an
// address in the system, quitting.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The engine's table of quality presets, 0 (fastest) to 5 (finest). Setting a level emits a
/// `quality` event; the renderer reads the level each frame.
class QualitySettings {
 public:
  static constexpr int kLevels = 6;
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
  /// Counts the calls of SetQualityLevel, so that a watcher can tell whether someone chose a level
  /// since it last looked.
  static int Revision();
  /// Back to the level of a fresh run, without an event (runners, between runs).
  static void Reset();
  static const char* Name(int level);
  /// The level a fresh run starts with before the game restores its own.
  static constexpr int kDefaultLevel = 3;
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// While set, the window draws and shows every frame at the target rate, also where the picture
  /// is the one on screen (which it otherwise leaves alone, slowing an idle screen's frames): for
  /// a watcher that counts the frames the machine can draw.
  static bool drawsEveryFrame();
  static void SetDrawEveryFrame(bool on);

  /// Opens an address in the system: only http, https and store (market:) addresses, handed to
  /// the opener as an argument vector, never through a shell. Anything else is logged and
  /// refused. Emits a `url` event either way. Returns true when it was handed on.
  static bool OpenURL(std::string_view url);
  /// True for the addresses OpenURL hands on.
  static bool IsOpenableUrl(std::string_view url);
  /// The web page of an address: a store address ("market://details?id=...") becomes its store's
  /// page, for openers without the store; others are returned as they are.
  static std::string WebPageOf(const std::string& url);
  /// How addresses are opened (the window runs the desktop's opener; headless runs open nothing).
  using Opener = std::function<bool(const std::string& url)>;
  static void SetOpener(Opener opener);

  /// Asks the runner to end the program after this frame (OnApplicationQuit runs first).
  static void Quit();
};

}  // namespace eng
