#include "app/AdCommands.h"

#include "app/Runner.h"
#include "app/Script.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"

namespace app {

namespace {

// Closes the interstitial on screen as its close button would (also before the button shows).
bool Ad(ScriptContext& ctx, const std::vector<std::string>& a, std::string& err) {
  if (!ExpectArgs(a, 1, 1, err)) return false;
  if (a[1] != "close") return err = "expected 'ad close'", false;
  if (!eng::ads::AdNetwork::CloseInterstitial()) eng::Log("ad close: no interstitial is on screen");
  ctx.runner.Frame();
  return true;
}

}  // namespace

void RegisterAdCommands() { ScriptCommands::Add("ad", "ad close", Ad); }

}  // namespace app
