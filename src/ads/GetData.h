// Downloads a fresh app-information record once per run. The server sends the bare record; a
// good one replaces the stored record and takes effect at the next start. Any failure (no
// server, an HTTP error, a time-out, a body too large or not a record) changes nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/net/HttpRequest.h"

class GetData final : public eng::Behaviour {
 public:
  /// The document of this build, at the configured server.
  std::string Url_Str_Android;
  /// The document of the other mobile platform's build (not fetched).
  std::string Url_Str_Ios;

  GetData();
  GetData(const GetData& o) : eng::Behaviour(o), Url_Str_Android(o.Url_Str_Android), Url_Str_Ios(o.Url_Str_Ios) {}

  static constexpr const char* kAndroidPath = "/Adc/dodare_android.json";
  static constexpr const char* kIosPath = "/Adc/dodare_ios.json";

  /// When the component first runs: starts the download routine.
  void Start() override;

  /// Applies a downloaded body; false (and nothing changed) when it is not a record.
  static bool ApplyDownloaded(const std::string& body);

 private:
  eng::Routine Download();
  std::unique_ptr<eng::HttpRequest> request_;
};
