#include "app/Runner.h"

#include <cstdlib>

#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClock.h"
#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "scenes/SceneList.h"

namespace app {

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {}

Runner::~Runner() {
  Quit();
  engine_.reset();
  // What the objects wrote as they went is in; now the last waiting writes, and the folder is free.
  if (storeOpened_) eng::Prefs::Close();
}

bool Runner::Start() {
  engine_ = std::make_unique<eng::Engine>(eng::Engine::Options{.seed = options_.seed});
  eng::Screen::SetSize(options_.screenWidth, options_.screenHeight);
  eng::EventSystem::Reset();
  eng::Input::Reset();
  eng::DriverInput::Reset();
  eng::Input::Attach(*engine_);
  eng::QualitySettings::Reset();
  eng::Application::SetTargetFrameRate(-1);
  eng::Application::SetDrawEveryFrame(false);
  eng::AudioListener::Reset();
  eng::WallClock::Release();
  if (!options_.contentDir.empty()) eng::Resources::SetContentDir(options_.contentDir);
  LoadSettings();
  const std::filesystem::path dataDir = eng::ResolveDataDir(options_.dataDir);
  eng::DataStore::Options store;
  store.folderWaitSeconds = eng::Settings::GetDouble("data.folder_wait_seconds", store.folderWaitSeconds);
  store.busyWaitSeconds = eng::Settings::GetDouble("data.busy_wait_seconds", store.busyWaitSeconds);
  eng::Prefs::Open(dataDir / "prefs.sqlite", store);
  storeOpened_ = true;
  if (eng::DataStore::FolderInUse()) {
    refusal_ = "another game is using the data folder '" + dataDir.string() +
               "'; close it first, or give this one a folder of its own (--data-dir)";
    return false;
  }
  eng::ads::NetworkConfig ads = eng::ads::AdNetwork::ConfigFromSettings();
  if (options_.headless && ads.autoCloseSeconds < 0)
    ads.autoCloseSeconds = eng::Settings::GetDouble("ads.headless_auto_close_seconds", -1);
  eng::ads::AdNetwork::Attach(*engine_, ads);
  scenes::RegisterAll(engine_->Scenes());
  if (host_.engineReady) host_.engineReady(*engine_);
  engine_->LoadSceneNow(0);
  Frame();
  return true;
}

void Runner::LoadSettings() {
  eng::Settings::Load(eng::Resources::ContentDir() / "settings.json");
  std::string url = options_.appInfoUrl;
  if (url.empty())
    if (const char* env = std::getenv("DODARE_APP_INFO_URL")) url = env;
  if (!url.empty()) eng::Settings::Override("app_info.base_url", url);
  for (auto& s : options_.settings) {
    std::string why;
    if (!eng::Settings::OverrideFromText(s, why)) eng::Log("settings: '" + s + "' ignored: " + why);
  }
}

void Runner::Frame() {
  Frame(options_.dt);
}

void Runner::Frame(double dt) {
  if (host_.beforeFrame) host_.beforeFrame();
  engine_->Frame(dt);
  eng::DataStore::Retry();
  if (host_.afterFrame) host_.afterFrame();
  ++frames_;
  elapsed_ += dt;
}

void Runner::Frames(int n) {
  for (int i = 0; i < n && !engine_->QuitRequested(); ++i) Frame();
}

void Runner::Quit() {
  if (quit_ || !engine_) return;
  quit_ = true;
  engine_->Quit();
}

}  // namespace app
