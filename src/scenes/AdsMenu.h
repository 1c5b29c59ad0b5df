// What the menu carries for ads and app information: the record store and its downloader (kept
// for the whole run), the update prompt, the rating prompt with a native-ad slot, and the
// start-up cover. The menu's builder calls this once, after the persistent RemoteController
// exists and after its own UI, so the prompts lie above the menu.
#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace scenes {

/// Adds the objects under `canvas` (a canvas of its own, "PromptCanvas", when null).
void AddAdsToMenu(eng::Engine& engine, eng::Transform* canvas);

}  // namespace scenes
