/*
 * Answers questions about folders, clock, language and network from the system, or from values
 * pinned by the setters. The pins are file-level variables that the getters check before asking
 * the system, so a pin counts from the next call and an empty optional hands the question back.
 * That state has no lock, so a setter must not run while another thread reads it.
 */
#include "engine/platform/Platform.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

namespace fm {
namespace {
std::string persistent;
std::optional<std::int64_t> pinnedUtc;
int pinnedOffsetMinutes = 0;
std::optional<std::string> pinnedLanguage;
std::optional<std::vector<std::string>> pinnedAddresses;

// A variable counts only when set and not empty. With none of the three, the folder is relative
// and so depends on the working directory.
std::string userDataFolder() {
    if (const char* home = std::getenv("FENMOOR_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return files::join(xdg, "fenmoor");
    if (const char* home = std::getenv("HOME"); home && *home) return files::join(home, ".local/share/fenmoor");
    return "fenmoor-saves";
}

/// "de_DE.UTF-8" -> "de"; "C" and "POSIX" mean no language was chosen.
std::string languageOf(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a letter, so "pt-BR" and "pt_BR.UTF-8" both
        // give "pt".
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" is caught by its length: the loop leaves just "c". Three-letter codes such as
    // "fil" pass.
    if (code.size() < 2 || code.size() > 3 || locale == "C" || locale == "POSIX") return {};
    return code;
}

DeviceTime fromTm(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 1 is February
    // 2024.
    return DeviceTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday, t.tm_yday};
}
} // namespace

const std::string& Platform::dataFolder() { return Assets::dataFolder(); }

const std::string& Platform::persistentFolder() {
    if (persistent.empty()) persistent = userDataFolder();
    // Checked on every call, so a folder deleted during the run is made again.
    if (!files::isFolder(persistent)) files::makeFolder(persistent);
    return persistent;
}

void Platform::setPersistentFolder(std::string folder) { persistent = std::move(folder); }

std::string Platform::persistentPath(const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : files::join(persistentFolder(), path);
}

std::int64_t Platform::utcSeconds() {
    if (pinnedUtc) return *pinnedUtc;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DeviceTime Platform::localTime() {
    std::tm t{};
    if (pinnedUtc) {
        // The offset is added first and the sum read as UTC, which keeps the machine's own time
        // zone out: UTC 0 with offset 90 gives 5400, or 01:30 on 1 January 1970.
        std::time_t shifted = static_cast<std::time_t>(*pinnedUtc + pinnedOffsetMinutes * 60);
        gmtime_r(&shifted, &t);
    } else {
        std::time_t now = static_cast<std::time_t>(utcSeconds());
        localtime_r(&now, &t);
    }
    return fromTm(t);
}

void Platform::setClock(std::optional<std::int64_t> utc, int utcOffsetMinutes) {
    pinnedUtc = utc;
    pinnedOffsetMinutes = utcOffsetMinutes;
}

void Platform::setLocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // timegm reads the fields as UTC and the offset is 0, so localTime() gives the same fields
    // back. Out-of-range days roll over: 31 April becomes 1 May.
    setClock(static_cast<std::int64_t>(timegm(&t)), 0);
}

std::uint32_t Platform::tickCount() { return Time::tickCount(); }

std::string Platform::systemLanguage() {
    if (pinnedLanguage) return *pinnedLanguage;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code = locales[0].language ? languageOf(locales[0].language) : "";
        // The list belongs to the caller; the code was copied out of it above.
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    // The first variable with a value decides, even if it names no language: LC_ALL=C with
    // LANG=de_DE gives "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            std::string code = languageOf(v);
            return code.empty() ? "en" : code;
        }
    return "en";
}

void Platform::setSystemLanguage(std::optional<std::string> code) { pinnedLanguage = std::move(code); }

std::vector<std::string> Platform::localIPv4Addresses() {
    if (pinnedAddresses) return *pinnedAddresses;
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) out.emplace_back(text);
    }
    freeifaddrs(list);
    return out;
}

void Platform::setLocalIPv4Addresses(std::optional<std::vector<std::string>> addresses) {
    pinnedAddresses = std::move(addresses);
}

std::string Platform::hostName() {
    char name[256] = {};
    // The last byte is never offered to the call, so the text stays terminated even if the name is
    // cut short.
    if (gethostname(name, sizeof name - 1) != 0) return "fenmoor";
    return name;
}

} // namespace fm
