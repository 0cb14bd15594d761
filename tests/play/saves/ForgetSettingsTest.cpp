// The title's developer aid that forgets every setting: off in the shipped game, where F12 changes
// nothing; switched on, F12 empties the preference store and leaves the save slots alone.
#include "SaveStage.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/DeletePreferencesOnPress.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(Saves, F12ForgetsEverySettingOnlyWhereTheTitleAllowsItAndKeepsTheSlots) {
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(game.waitForUnseen([] { return TitleIslandWait::islandReady(); }, 4000));
    auto* forget = Scene::current().findObjectOfType<DeletePreferencesOnPress>(true);
    ASSERT_NE(forget, nullptr) << "the title carries the aid";
    EXPECT_FALSE(forget->enabled()) << "switched off in the shipped game";
    const std::string slot = SaveLoad::slotFolder(3);
    files::makeFolder(slot);
    Preferences::setInt("testSetting", 7);

    game.press("f12");
    EXPECT_TRUE(Preferences::has("testSetting")) << "a stray press changes nothing";

    forget->setEnabled(true);
    game.press("f12");
    EXPECT_FALSE(Preferences::has("testSetting"));
    EXPECT_TRUE(files::exists(slot)) << "the save slots stay";
}

} // namespace
} // namespace fm::test
