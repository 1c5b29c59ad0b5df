#include "shell/StoreLinks.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace {

std::string Setting(const char* key, const char* fallback) {
  auto text = eng::Resources::ReadFile(eng::Resources::ContentDir() / "settings.json");
  if (!text) {
    eng::Log(std::string("StoreLinks: no content/settings.json, using the built-in ") + key);
    return fallback;
  }
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log(std::string("StoreLinks: content/settings.json is not a JSON object, using the built-in ") + key);
    return fallback;
  }
  auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  if (!it->is_string() || it->get<std::string>().empty()) {
    eng::Log(std::string("StoreLinks: ") + key + " in content/settings.json is not an address, using the built-in one");
    return fallback;
  }
  return it->get<std::string>();
}

}  // namespace

std::string StoreLinks::App() { return Setting("store_link_app", kDefaultApp); }
std::string StoreLinks::Theory() { return Setting("store_link_theory", kDefaultTheory); }
