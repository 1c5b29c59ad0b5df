// The runner commands that differ in the window: `screenshot <file.png>` writes what the window
// shows now (headless runs only log that there is no window).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

/// Takes the picture for `screenshot`; false with a reason.
using ScreenshotFn = std::function<bool(const std::string& path, std::string& error)>;
/// The window's way of taking it (empty: none, as headless).
void SetWindowScreenshot(ScreenshotFn fn);
/// `window size <W>x<H> | minimize | restore | focus-lost | fullscreen <on|off>`: what a player
/// or the desktop does to the window, so that scripts can check the run survives it.
using WindowControlFn = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
void SetWindowControl(WindowControlFn fn);
/// Registers every command, with the window's `screenshot` in place of the headless one.
void RegisterWindowCommands();

}  // namespace app
