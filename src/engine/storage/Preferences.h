#pragma once
// Preferences: small settings kept between runs (view distance, control overrides, developer switch),
// by key, in one JSON file in the persistent folder. Changes are kept in memory until flush(), which
// also runs when the game stops. A value read with the wrong kind gives the default.
#include <string>
#include <string_view>

namespace fm {

class Preferences {
public:
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool has(std::string_view key);
    static void remove(std::string_view key);
    static void removeAll();
    /// Writes the file when anything changed.
    static void flush();
    /// Forgets what is in memory, so the next read loads the file again (tests, a new persistent folder).
    static void reload();
    /// The file's path.
    static std::string path();
};

} // namespace fm
