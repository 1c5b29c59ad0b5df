#include "app/window/WindowCommands.h"

#include "app/Runner.h"
#include "app/Script.h"
#include "platform/core/Log.h"

namespace app {

namespace {
ScreenshotFn& Fn() {
  static ScreenshotFn fn;
  return fn;
}
WindowControlFn& Control() {
  static WindowControlFn fn;
  return fn;
}
}  // namespace

void SetWindowScreenshot(ScreenshotFn fn) {
  Fn() = std::move(fn);
}
void SetWindowControl(WindowControlFn fn) {
  Control() = std::move(fn);
}

void RegisterWindowCommands() {
  RegisterAllCommands();
  ScriptCommands::Add("screenshot", "screenshot <file.png>",
                      [](ScriptContext&, const std::vector<std::string>& a, std::string& err) {
                        if (!ExpectArgs(a, 1, 1, err)) return false;
                        if (!Fn()) {
                          eng::Log("screenshot: there is no window to take '" + a[1] + "' from");
                          return true;
                        }
                        std::string why;
                        // A picture that cannot be written is the program's failure, not the script's: the run goes on.
                        if (Fn()(a[1], why))
                          eng::Log("screenshot: wrote " + a[1]);
                        else
                          eng::Log("screenshot: " + why);
                        return true;
                      });
  ScriptCommands::Add(
      "window",
      "window size <W>x<H> | minimize | restore | focus-lost | fullscreen <on|off> | stats | pictures | fps <seconds>",
      [](ScriptContext& ctx, const std::vector<std::string>& a, std::string& err) {
        if (!ExpectArgs(a, 1, 2, err)) return false;
        if (!Control()) {
          eng::Log("window: a headless run has no window");
          return true;
        }
        if (!Control()(a, err)) return false;
        ctx.runner.Frame();
        return true;
      });
}

}  // namespace app
