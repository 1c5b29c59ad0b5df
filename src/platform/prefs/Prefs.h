// Stored preferences: integers, floats and strings by key, kept in an SQLite file in the data
// folder (WAL mode, one row per key). Every write is committed before the call returns, so a
// killed process loses nothing it was told to store. Keys and values may hold any bytes; they
// are always bound as parameters. A corrupt file is moved aside with a log line and a fresh one
// is started. The event log gets a `pref` event after each committed write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  /// Opens (creating it if needed) the preference file; an empty path keeps them in memory.
  static void Open(const std::filesystem::path& file);
  static void OpenInMemory() { Open({}); }
  static void Close();
  /// The file in use (empty when in memory).
  static const std::filesystem::path& File();

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  /// The stored value, or `fallback` when the key is absent or holds another kind of value.
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Every stored preference, ordered by key.
  static std::vector<Entry> All();
};

/// The data folder: `explicitDir` if given, else $DODARE_DATA_DIR, else $XDG_DATA_HOME/dodare,
/// else ~/.local/share/dodare. Created when missing.
std::filesystem::path ResolveDataDir(const std::string& explicitDir = {});

}  // namespace eng
