#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
int gQuality = QualitySettings::kDefaultLevel;
int gQualityRevision = 0;
int gTargetFps = -1;
bool gDrawEveryFrame = false;
Application::Opener& TheOpener() {
  static Application::Opener opener;
  return opener;
}
}  // namespace

int QualitySettings::GetQualityLevel() {
  return gQuality;
}

void QualitySettings::SetQualityLevel(int level) {
  level = std::clamp(level, 0, kLevels - 1);
  gQuality = level;
  ++gQualityRevision;
  if (EventLog::Enabled()) EventLog::Emit("quality", {{"level", level}, {"name", Name(level)}});
}

int QualitySettings::Revision() {
  return gQualityRevision;
}

void QualitySettings::Reset() {
  gQuality = kDefaultLevel;
}

const char* QualitySettings::Name(int level) {
  static const char* names[kLevels] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names[std::clamp(level, 0, kLevels - 1)];
}

int Application::targetFrameRate() {
  return gTargetFps;
}
void Application::SetTargetFrameRate(int fps) {
  gTargetFps = fps;
}
bool Application::drawsEveryFrame() {
  return gDrawEveryFrame;
}
void Application::SetDrawEveryFrame(bool on) {
  gDrawEveryFrame = on;
}

bool Application::IsOpenableUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters anywhere
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (starts("https://")) return url.size() > 8;
  if (starts("http://")) return url.size() > 7;
  if (starts("market://")) return url.size() > 9;
  return false;
}

bool Application::OpenURL(std::string_view url) {
  std::string u(url);
  if (!IsOpenableUrl(u)) {
    std::string shown;
    for (unsigned char c : u) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    Log("OpenURL refused '" + shown + "': only http, https and market addresses are opened");
    if (EventLog::Enabled()) EventLog::Emit("url", {{"url", u}, {"opened", false}});
    return false;
  }
  bool ok = true;
  if (auto& opener = TheOpener()) ok = opener(u);
  if (EventLog::Enabled()) EventLog::Emit("url", {{"url", u}, {"opened", ok}});
  return ok;
}

void Application::SetOpener(Opener opener) {
  TheOpener() = std::move(opener);
}

void Application::Quit() {
  if (Engine* e = Engine::Current()) e->RequestQuit();
}

std::string Application::WebPageOf(const std::string& url) {
  const std::string market = "market://details?";
  if (url.rfind(market, 0) != 0) return url;
  return "https://play.google.com/store/apps/details?" + url.substr(market.size());
}

}  // namespace eng
