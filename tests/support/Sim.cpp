#include "support/Sim.h"

#include <unistd.h>

#include "app/Runner.h"
#include "app/Script.h"
#include "platform/prefs/Prefs.h"

namespace testing_support {

namespace fs = std::filesystem;

bool RunLines(app::Runner& runner, const std::string& script, std::string& error) {
  app::ScriptContext ctx{runner};
  return RunLines(ctx, script, error);
}

bool RunLines(app::ScriptContext& ctx, const std::string& script, std::string& error) {
  std::vector<app::ScriptLine> lines;
  if (!app::ParseScript(script, lines, error)) return false;
  app::RegisterAllCommands();
  for (auto& l : lines) {
    const auto* cmd = app::ScriptCommands::Find(l.args[0]);
    if (!cmd) return error = "no command '" + l.args[0] + "'", false;
    if (!cmd->fn(ctx, l.args, error)) return false;
  }
  return true;
}

std::vector<eng::EventLog::Line> SimResult::Of(const std::string& ev) const {
  std::vector<eng::EventLog::Line> out;
  for (auto& e : events)
    if (e["ev"] == ev) out.push_back(e);
  return out;
}

eng::EventLog::Line SimResult::Last(const std::string& ev) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if ((*it)["ev"] == ev) return *it;
  return eng::EventLog::Line::object();
}

std::vector<std::string> SimResult::Texts(const std::string& path) const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e["ev"] == "text" && e["path"] == path) out.push_back(e["text"]);
  return out;
}

bool SimResult::Logged(const std::string& part) const {
  for (auto& e : events)
    if (e["ev"] == "log" && e["msg"].get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

bool SimResult::Played(const std::string& clip) const {
  for (auto& e : events)
    if (e["ev"] == "clip" && e["clip"] == clip) return true;
  return false;
}

bool SimResult::Shown(const std::string& path) const {
  for (auto& e : Of("active"))
    if (e["path"] == path && e["on"] == true) return true;
  return false;
}

bool SimResult::LastActive(const std::string& path, bool fallback) const {
  bool on = fallback;
  for (auto& e : Of("active"))
    if (e["path"] == path) on = e["on"];
  return on;
}

eng::EventLog::Line SimResult::Inspected(const std::string& path) const {
  auto all = Of("inspect");
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)["path"] == path) return *it;
  return eng::EventLog::Line::object();
}

std::vector<std::string> SimResult::Faults() const {
  std::vector<std::string> out;
  for (auto& t : Texts("HUD/ErrorPanel/Text"))
    if (!t.empty()) out.push_back(t);
  return out;
}

std::string SimResult::RouteEnd() const {
  for (auto& e : Of("log")) {
    std::string m = e["msg"];
    if (m.rfind("autopilot: route", 0) == 0 && m.find(" ended: ") != std::string::npos)
      return m.substr(m.find(" ended: ") + 8);
  }
  return "(never ended)";
}

std::string SimResult::Dump() const {
  std::string s = errors;
  for (auto& e : events) s += eng::EventLog::Format(e) + "\n";
  return s;
}

SimSession::SimSession() {
  static int counter = 0;
  dir_ = fs::temp_directory_path() / ("dodare-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

SimSession::~SimSession() {
  eng::Prefs::OpenInMemory();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

SimResult SimSession::Run(const std::string& script, unsigned seed, double dt) {
  SimResult r;
  std::vector<app::ScriptLine> lines;
  if (!app::ParseScript(script, lines, r.errors)) {
    r.status = 2;
    return r;
  }
  eng::EventCapture capture;
  {
    app::RunnerOptions opt{.dataDir = dir_.string(), .seed = seed, .dt = dt};
    opt.appInfoUrl = appInfoUrl;
    opt.settings = settings;
    opt.screenWidth = screenWidth;
    opt.screenHeight = screenHeight;
    if (appInfoUrl.empty()) opt.settings.push_back("app_info.base_url=\"\"");  // never the environment's
    app::Runner runner(opt);
    runner.Start();
    r.status = app::RunScript(runner, lines, r.errors);
  }
  r.events = capture.Lines();
  eng::Prefs::Close();
  return r;
}

}  // namespace testing_support
