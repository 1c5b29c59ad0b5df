// Hands the window's input to the game: mouse and touches to the UI's event system and to the
// touches of Input (the mouse is finger 0), keys to Input, and driving from the keyboard, game
// controllers and steering wheels to DriverInput. The control the player used last wins: a
// touch on the screen hands driving back to the on-screen controls unless a device is being
// driven with at that moment.
#pragma once

#include <memory>

#include "app/KeyboardDriving.h"
#include "app/window/WheelSettings.h"

union SDL_Event;

namespace app {

/// Keys the window keeps for itself.
enum class WindowKey { KeysHelp, Fullscreen, Screenshot, Count };

class InputRouter {
 public:
  explicit InputRouter(WheelSettings wheels);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  /// How window positions map to the game's screen: pixels per window unit and the picture's
  /// height in pixels (the game's y runs up from the bottom).
  void SetScreen(float pixelScale, int pixelWidth, int pixelHeight);
  /// How the pedals follow the gas and brake keys (the settings are read after the router is made).
  void SetPedalRamps(const PedalRamps& ramps);
  /// How the wheel follows the steering keys (from the settings, as the pedals' ramps).
  void SetSteerRamps(const SteerRamps& steering);
  /// Takes one event of the window.
  void Handle(const SDL_Event& event);
  /// Once per frame after the events: the keyboard's ramps, the controllers' and wheels' axes,
  /// and the winner's demands into DriverInput.
  void Update(float dt);
  /// Lets go of every key, button and finger (the window lost the focus).
  void ReleaseAll();
  /// True once since the last call when the window key was pressed.
  bool TakeWindowKey(WindowKey key);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
