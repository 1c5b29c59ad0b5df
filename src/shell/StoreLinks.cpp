#include "shell/StoreLinks.h"

#include "platform/core/Settings.h"

namespace {

std::string Link(const char* path, const char* fallback) {
  std::string s = eng::Settings::GetString(path, fallback);
  return s.empty() ? fallback : s;
}

}  // namespace

std::string StoreLinks::App() {
  return Link("app_info.store_link", kDefaultApp);
}
std::string StoreLinks::Theory() {
  return Link("store_links.theory_app", kDefaultTheory);
}
