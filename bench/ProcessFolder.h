// Folders the benchmarks keep their files in (data folders, a content folder of links): each
// process has its own, "dodare-bench-<name>-<pid>" under the system's temporary folder, so that
// runs side by side never meet in one (a data folder another game holds keeps a game from
// starting), and every one made is removed when the process exits.
#pragma once

#include <filesystem>
#include <string_view>

namespace bench {

/// This process's folder of that name: emptied when first asked for, made again if it was
/// removed since, and removed at exit.
std::filesystem::path ProcessFolder(std::string_view name);

}  // namespace bench
