#include "ProcessFolder.h"

#include <unistd.h>

#include <set>
#include <string>
#include <system_error>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The folders made, removed at exit. Statics go in the reverse order of their making, so this
// goes after any static object that asked for a folder while it was made.
struct Made {
  std::set<fs::path> folders;
  ~Made() {
    std::error_code ec;
    for (const fs::path& f : folders) fs::remove_all(f, ec);
  }
};

Made& TheMade() {
  static Made made;
  return made;
}

}  // namespace

fs::path ProcessFolder(std::string_view name) {
  const fs::path dir =
      fs::temp_directory_path() / ("dodare-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
  Made& made = TheMade();
  std::error_code ec;
  if (made.folders.insert(dir).second) fs::remove_all(dir, ec);  // left by an earlier process of this id
  fs::create_directories(dir, ec);
  return dir;
}

}  // namespace bench
