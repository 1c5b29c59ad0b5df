// Runs runner scripts in the test process against the real scene builders and collects the
// event log, so scenario tests can assert on it. Each fixture gets its own data folder, which
// survives between runs of the fixture (a restart of the program).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/EventLog.h"

namespace app {
class Runner;
struct ScriptContext;
}  // namespace app

namespace testing_support {

struct SimResult {
  int status = 0;
  std::string errors;
  std::vector<eng::EventLog::Line> events;

  /// Events of one kind.
  std::vector<eng::EventLog::Line> Of(const std::string& ev) const;
  /// The last event of a kind (an empty object if none).
  eng::EventLog::Line Last(const std::string& ev) const;
  /// The texts set on one object path, in order.
  std::vector<std::string> Texts(const std::string& path) const;
  /// True when some `log` event contains `part`.
  bool Logged(const std::string& part) const;
  /// True when a clip event played `clip`.
  bool Played(const std::string& clip) const;
  /// True when an `active` event ever switched the object on.
  bool Shown(const std::string& path) const;
  /// Whether the last `active` event of the object switched it on; `fallback` when there was none.
  bool LastActive(const std::string& path, bool fallback) const;
  /// The last `inspect` event of an object (an empty object if none).
  eng::EventLog::Line Inspected(const std::string& path) const;
  /// The course examiner's fault messages, in order (the panel's emptied text left out).
  std::vector<std::string> Faults() const;
  /// Why the autopilot's route ended, from its log line ("(never ended)" when it did not).
  std::string RouteEnd() const;
  /// The whole log as text, for failure messages.
  std::string Dump() const;
};

/// Runs a script's lines against a runner the test keeps, so that it can look at the engine's
/// objects between scripts; false (and the reason) when a line is not accepted.
bool RunLines(app::Runner& runner, const std::string& script, std::string& error);
/// The same in a context the test keeps, so that keys one script holds down stay down in the next.
bool RunLines(app::ScriptContext& ctx, const std::string& script, std::string& error);

class SimSession {
 public:
  SimSession();
  ~SimSession();
  /// Runs a script as one start of the program (data folder kept between calls).
  SimResult Run(const std::string& script, unsigned seed = 1, double dt = 1.0 / 60);
  const std::filesystem::path& dataDir() const { return dir_; }

  /// Settings laid over content/settings.json for every run ("ads.fill=never").
  std::vector<std::string> settings;
  /// Base address of the app-information server for every run (empty: none).
  std::string appInfoUrl;
  /// The screen of every run, in pixels.
  int screenWidth = 1920, screenHeight = 1080;

 private:
  std::filesystem::path dir_;
};

}  // namespace testing_support
