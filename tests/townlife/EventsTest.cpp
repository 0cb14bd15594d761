// The general store's anniversary decorations: out only in the first week of spring from the second
// year on, and looked at again at every new day.
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "townlife/events/SpecialEventObjects.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(AnniversaryDecorations, ShowOnlyInTheAnniversaryWeekAndChangeWithTheDay) {
    Scene::current().clear();
    Object* root = Scene::current().create("Managers");
    WorldManager* world = root->add<WorldManager>();
    root->add<MapStorer>();
    Object* shop = Scene::current().create("Shop");
    Object* bunting = Scene::current().create("Bunting", shop);
    bunting->setActive(false);
    shop->add<SpecialEventObjects>()->eventObjects = {Ref<Object>(bunting)};
    Engine::frame(1.0f / 60);
    EXPECT_FALSE(bunting->activeSelf()) << "the first year has no anniversary";
    const struct {
        int year, month, week;
        bool shown;
    } days[] = {{2, 1, 1, true}, {2, 1, 2, false}, {1, 1, 1, false}, {3, 2, 1, false}, {3, 1, 1, true}};
    for (const auto& d : days) {
        world->year = d.year;
        world->month = d.month;
        world->week = d.week;
        world->changeDayEvent.raise();
        EXPECT_EQ(bunting->activeSelf(), d.shown) << d.year << "/" << d.month << "/" << d.week;
    }
    Scene::current().clear();
}

} // namespace
} // namespace fm::test
