#pragma once
// What the game asks of the device: where data and saves live, the date and time, the language, the
// network addresses, opening pages and folders in the desktop's own programs, and quitting. Everything
// a test needs to pin down (folders, clock, language, addresses) can be set here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm {

/// A moment on the device's calendar, in its local time zone.
struct DeviceTime {
    int year = 2000;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
    int hour = 0;  ///< 0..23
    int minute = 0;
    int second = 0;
    int weekday = 0;   ///< 0 Sunday .. 6 Saturday
    int dayOfYear = 0; ///< 0..365
};

class Platform {
public:
    // --- Folders
    /// The shipped data (read only).
    static const std::string& dataFolder();
    /// Saves and preferences: the engine config's folder, $FENMOOR_HOME, or the user's data folder
    /// ($XDG_DATA_HOME/fenmoor, else ~/.local/share/fenmoor). Made on first use.
    static const std::string& persistentFolder();
    static void setPersistentFolder(std::string folder);
    /// An absolute path stays as it is; any other is taken inside the persistent folder.
    static std::string persistentPath(const std::string& path);

    // --- Clock and calendar
    /// Seconds since 1970 in UTC.
    static std::int64_t utcSeconds();
    static DeviceTime localTime();
    /// Pins the device clock: UTC seconds fixed to `utc`, local time `utcOffsetMinutes` ahead. Empty frees it.
    static void setClock(std::optional<std::int64_t> utc, int utcOffsetMinutes = 0);
    /// Pins the device clock to a local date and time.
    static void setLocalTime(int year, int month, int day, int hour = 12, int minute = 0);
    /// Milliseconds since start, wrapping in 32 bits.
    static std::uint32_t tickCount();

    // --- Language and network
    /// The device's language as a two-letter code ("en", "de", "ja"); "en" when unknown.
    static std::string systemLanguage();
    static void setSystemLanguage(std::optional<std::string> code);
    /// The machine's own IPv4 addresses, loopback excluded, as dotted text.
    static std::vector<std::string> localIPv4Addresses();
    static void setLocalIPv4Addresses(std::optional<std::vector<std::string>> addresses);
    static std::string hostName();

    // --- Desktop
    /// Opens a web address (http, https or mailto) in the desktop's browser. False when refused.
    static bool openAddress(const std::string& address);
    /// Shows a folder in the desktop's file manager. False when it is not a folder.
    static bool showFolder(const std::string& folder);
    /// The program that opens addresses and folders ("xdg-open"); tests point it elsewhere.
    static void setOpener(std::string program);

    /// Asks the game to end after this frame.
    static void quit();
    /// Tells every behaviour the app was paused (true) or resumed; SIGTERM, window close and
    /// minimising come through here.
    static void deliverAppPause(bool paused);
};

} // namespace fm
