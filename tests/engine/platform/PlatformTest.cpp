/*
 * Checks the parts of the platform layer that touch the system: clock, language, network
 * addresses, opening links and folders, and SIGTERM. Values can be pinned for a test, and passing
 * std::nullopt returns to the real ones. These settings are process-wide, so the tests put them
 * back before they end. The opener is replaced by a script that records its arguments, and the
 * signal test runs the engine with a temporary folder for saved data.
 */
#include "engine/platform/Platform.h"
#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace fm {
namespace {

TEST(Platform, TheDeviceClockAndLanguageCanBePinned) {
    Platform::setLocalTime(2026, 12, 24, 18, 30);
    DeviceTime t = Platform::localTime();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 24);
    EXPECT_EQ(t.hour, 18);
    EXPECT_EQ(t.minute, 30);
    EXPECT_EQ(t.weekday, 4);
    std::int64_t utc = Platform::utcSeconds();
    // The offset is in minutes. The same instant moves from 18:30 to 20:30 local time, while
    // utcSeconds() must not change.
    Platform::setClock(utc, 120);
    EXPECT_EQ(Platform::localTime().hour, 20) << "two hours ahead of UTC";
    EXPECT_EQ(Platform::utcSeconds(), utc);
    Platform::setClock(std::nullopt);
    EXPECT_GT(Platform::utcSeconds(), utc - 400LL * 86400 * 365) << "the real clock again";

    Platform::setSystemLanguage("de");
    EXPECT_EQ(Platform::systemLanguage(), "de");
    Platform::setSystemLanguage(std::nullopt);
    EXPECT_EQ(Platform::systemLanguage().size(), 2u);

    Platform::setLocalIPv4Addresses(std::vector<std::string>{"192.0.2.7"});
    EXPECT_EQ(Platform::localIPv4Addresses(), std::vector<std::string>{"192.0.2.7"});
    Platform::setLocalIPv4Addresses(std::nullopt);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    for (auto& a : Platform::localIPv4Addresses()) EXPECT_NE(a.rfind("127.", 0), 0u) << "loopback is left out";
}

TEST(Platform, AddressesReachTheOpenerAsOneWordWithoutAShell) {
    test::FaultWatch faults;
    test::TempFolder folder;
    std::string record = folder.file("opened.txt");
    std::string opener = folder.file("opener.sh");
    // printf repeats its format for each argument, so every argument ends in its own bar. The
    // script writes to a side file and renames it, so the waiting loop cannot read a half-written
    // record.
    files::writeText(opener,
                     "#!/bin/sh\nprintf '%s|' \"$@\" > " + record + ".part && mv " + record + ".part " + record + "\n");
    chmod(opener.c_str(), 0755);
    Platform::setOpener(opener);

    // A shell would split this at the semicolon, run touch and expand $(id). The single bar at the
    // end of the record and the absent "pwned" file show that the text went through as one plain
    // argument.
    const std::string address = "https://example.org/a?b=1;touch " + folder.file("pwned") + "&c=$(id)";
    EXPECT_TRUE(Platform::openAddress(address));
    for (int i = 0; i < 10000 && !files::exists(record); ++i) usleep(1000);
    ASSERT_TRUE(files::exists(record));
    EXPECT_EQ(files::readText(record), address + "|");
    EXPECT_FALSE(files::exists(folder.file("pwned")));

    // Without this, the next wait would end at once on the record from the first call.
    files::remove(record);
    EXPECT_TRUE(Platform::showFolder(folder.path()));
    for (int i = 0; i < 10000 && !files::exists(record); ++i) usleep(1000);
    EXPECT_EQ(files::readText(record), folder.path() + "|");

    // Refused input is reported by a false return: a file address, a word that the opener would
    // take as an option, and a folder that does not exist.
    EXPECT_FALSE(Platform::openAddress("file:///etc/passwd"));
    EXPECT_FALSE(Platform::openAddress("--help"));
    EXPECT_FALSE(Platform::showFolder(folder.file("no-such-folder")));
    Platform::setOpener("xdg-open");
}

} // namespace
} // namespace fm

namespace fm {
namespace {

class PauseListener : public Behaviour {
public:
    // Keeps each call in order, so the test can tell one pause from a repeated pause or a pause
    // followed by a resume.
    std::vector<bool> seen;
    void onAppPause(bool paused) override { seen.push_back(paused); }
};
REGISTER_BEHAVIOUR(PauseListener)

TEST(Platform, SigtermPausesTheAppThenStopsTheLoop) {
    test::FaultWatch faults;
    test::TempFolder home;
    EngineConfig config;
    config.drawing = false;
    config.persistentFolder = home.path();
    ASSERT_TRUE(Engine::init(config));
    Preferences::reload();
    Preferences::setInt("viewDistance", 5);
    auto* listener = Scene::current().create("Listener")->add<PauseListener>();
    Engine::frame(1.0f / 60);
    EXPECT_FALSE(Engine::quitting());
    // raise() returns only after the signal has been handled, and the next frame acts on it. The
    // engine must be running by now, as SIGTERM's default action would end the test process.
    std::raise(SIGTERM);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(listener->seen, std::vector<bool>{true}) << "the game hears \"paused\" before it stops";
    EXPECT_TRUE(Engine::quitting());
    // The test only calls setInt() and never saves, so the file must have been written on the way
    // to the pause.
    EXPECT_TRUE(files::exists(Preferences::path())) << "preferences are on disk once paused";
    listener->object().destroy();
    Engine::shutdown();
    Preferences::reload();
}

} // namespace
} // namespace fm
