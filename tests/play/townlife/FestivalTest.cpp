// The festivals at the band stand, on the host by real input. Without a band stand no date is a
// festival. With one, the morning of Island Day dresses the stand, calls everyone there with a banner
// and brings the guide to host it; from noon the guide hands each player one festival bun, and a
// second set-up of the same date (a player joining) neither shows the morning again nor offers a
// second bun; at 20:00 fireworks burst over the town, and the next morning clears it all. Sky Fest's
// afternoon fills the sky with paper lanterns around the player, never more than 53, and a lantern
// that is hit drops a gift and floats off elsewhere; its evening brings the aurora.
#include "TownLifeStage.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCBuildingDoors.h"
#include "tools/ranged/Projectile.h"
#include "town/TownManager.h"
#include "ui/journal/MenuButtonsTop.h"

#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/events/PaperLantern.h"
#include "townlife/events/TownEventManager.h"
#include <fmt/format.h>

#include <cmath>

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using Event = TownEventManager::TownEventType;
constexpr int kGuide = TownEventManager::kHostResident;

/// The date before the festival's; the next morning is then the festival's day.
void setDate(int day, int week, int month) {
    WorldManager& world = *WorldManager::instance();
    world.day = day;
    world.week = week;
    world.month = month;
}

void setHour(int hour) { RealWorldTimeLight::time->currentHour = hour; }

void shoot(const char* name) {
    if (!Renderer::ready()) return;
    Engine::redraw();
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/" + name + ".png");
}

int itemCount(const char* key) {
    const Inventory& pockets = *Inventory::instance();
    return pockets.getAmountOfItemInAllSlots(pockets.idOfKey(key));
}

TEST(Festivals, TheDateRulesOfTheCalendar) {
    // Without a manager (no island) nothing is a festival, and the ordinals read as English does.
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
                                                    {11, "11th"},   {12, "12th"},   {13, "13th"}, {21, "21st"},
                                                    {111, "111th"}, {112, "112th"}, {0, "0"},     {-3, "-3"}};
    for (const auto& [n, text] : ordinals) EXPECT_EQ(TownEventManager::AddOrdinal(n), text) << n;
    TownEventManager::TownEvent row;
    row.eventDay = 14;
    row.eventMonth = 2;
    EXPECT_TRUE(row.isEventDay(7, 2, 2));
    EXPECT_FALSE(row.isEventDay(7, 2, 3));
    EXPECT_FALSE(row.isEventDay(6, 2, 2));
}

/// The camera's tilt that looks over the player's head to the sky ahead, where fireworks burst.
constexpr float kSkyPitch = 55;

/// Residents who come to the festival besides its guide.
constexpr int kFestivalCrowd[] = {1, 7, 10, 12};

/// The camera's tilt that shows the band stand whole from a few steps back, the square before it too.
constexpr float kStandPitch = 40;

/// Stands the player south-west of the band stand (a 3 by 3 object from `stand`), far enough back that
/// the stage and the square before it are both in view.
void frameTheStand(CharMovement& player, ivec2 stand) {
    const WorldManager& world = *WorldManager::instance();
    const vec3 middle(2.0f * stand.x + 2, 0, 2.0f * stand.y + 2);
    putPlayer(player, vec3(middle.x - 1, world.heightMap(stand.x, stand.y) + 1.0f, middle.z - 11));
    player.object().setEulerAngles({0, 0, 0});
}

/// Takes the picture with the free camera tilted to `pitch`, then gives the camera back as it was.
void shootTilted(const char* name, float pitch, const std::function<void()>& settle) {
    CameraController& camera = *CameraController::control;
    const float before = camera.Yrotation;
    const bool wasFree = camera.isFreeCamOn();
    if (!wasFree) camera.swapFreeCam();
    camera.Yrotation = pitch;
    settle();
    shoot(name);
    camera.Yrotation = before;
    if (!wasFree) camera.swapFreeCam();
}

TEST(Festivals, IslandDayAtTheBandStandWithOneGiftEachAndFireworks) {
    FaultWatch faults;
    CharMovement* player = hostTownByTheDock(960, 540);
    ASSERT_TRUE(player);
    BannerWatch banners;
    const auto step = [&] { banners.step(); };
    TownEventManager& events = *TownEventManager::manage;
    // Island Day is day 4 of week 2 in the second month; with no band stand it is an ordinary day.
    EXPECT_EQ(TownEventManager::checkEventDay(4, 2, 2), nullptr);
    ASSERT_TRUE(bringToLife(kGuide, dock()));
    const ivec2 stand = placeTownObject("bandStand", 1);
    ASSERT_GE(stand.x, 0);
    const TownEventManager::TownEvent* islandDay = TownEventManager::checkEventDay(4, 2, 2);
    ASSERT_TRUE(islandDay);
    EXPECT_EQ(islandDay->myEventType, Event::IslandDay);
    EXPECT_NE(islandDay->getEventName().find(NetworkMapSharer::Instance->islandName.get()), std::string::npos);

    setDate(3, 2, 2);
    ASSERT_TRUE(nextMorning(step));
    EXPECT_EQ(TownEventManager::townEventOn(), Event::IslandDay);
    EXPECT_EQ(WorldManager::instance()->onTileStatusMap(stand.x, stand.y), islandDay->bandStandStatusOnDay);
    EXPECT_EQ(NPCDetails::get(kGuide)->workLocation, Locations::BandStand);
    EXPECT_EQ(events.specialEventLocation, Locations::BandStand);
    ASSERT_TRUE(runFor(60 * 120, [&] { return banners.saw("Band Stand"); })) << banners.all();
    EXPECT_TRUE(banners.saw(" Day!")) << banners.all();
    EXPECT_EQ(NPCDetails::get(kGuide)->keeperConvos, events.islandDay_MorningConvo);
    putPlayer(*player, vec3(2.0f * stand.x + 2, WorldManager::instance()->heightMap(stand.x, stand.y) + 1.0f,
                            2.0f * stand.y - 3));
    wait(90);

    // From noon the guide, at the foot of the stage, hands over one bun.
    setHour(12);
    ASSERT_TRUE(runFor(300, [] { return TownEventManager::snagAvaliable; }));
    EXPECT_EQ(NPCDetails::get(kGuide)->keeperConvos, events.islandDay_GetSnagConvo);
    // The day change gave the guide a new body for the new day.
    ASSERT_TRUE(runFor(600, [] { return liveResident(kGuide) && liveResident(kGuide)->agentReady(); }));
    NPCAI* guide = liveResident(kGuide);
    const auto where = [&] {
        const NPCMapAgent* agent = guide->myManager;
        const NPCBuildingDoors* floor = TownManager::shopFloor(static_cast<int>(Locations::BandStand));
        const vec3 p = guide->object().position();
        const vec3 o = floor && floor->outside ? floor->outside->position() : vec3(-1);
        const NavAgent* nav = guide->myAgent.get();
        const vec3 dest = nav ? nav->destination() : vec3(-1);
        return fmt::format(
            "guide at ({:.1f},{:.1f},{:.1f}) stand door ({:.1f},{:.1f},{:.1f}) wants {} in {}; heading for "
            "({:.1f},{:.1f},{:.1f}) path {} status {} left {:.1f}",
            p.x, p.y, p.z, o.x, o.y, o.z, agent ? static_cast<int>(agent->desire.desiredLocation) : -1,
            agent && agent->desire.lastWalkedInto ? static_cast<int>(agent->desire.lastWalkedInto->myLocation) : -1,
            dest.x, dest.y, dest.z, nav && nav->hasPath(), nav ? static_cast<int>(nav->pathStatus()) : -1,
            nav ? nav->remainingDistance() : -1.f);
    };
    // The guide walks from the harbour to its post on the stage.
    const NPCBuildingDoors* floor = TownManager::shopFloor(static_cast<int>(Locations::BandStand));
    ASSERT_TRUE(floor && floor->outside && guide->myManager);
    NPCManager::status(kGuide)->hasMet = true;
    EXPECT_GT(glm::distance(guide->object().position(), floor->outside->position()), 5) << where();
    ASSERT_TRUE(runFor(60 * 120, [&] { return guide->isAtWork(); }))
        << "the guide never reached the band stand: " << where();
    const int buns = itemCount("festivalBun");
    // The festival talk comes before the quest the guide would otherwise offer.
    const TalkRecord talk = talkTo(kGuide, {}, step);
    EXPECT_TRUE(talk.read(events.islandDay_GetSnagConvo)) << (talk.convos.empty() ? "" : talk.convos.back());
    EXPECT_EQ(itemCount("festivalBun"), buns + 1);
    EXPECT_FALSE(TownEventManager::snagAvaliable);
    ASSERT_TRUE(runFor(120, [&] { return NPCDetails::get(kGuide)->keeperConvos == events.islandDay_NoonConvo; }));

    // A player joining has the date set up again: the day goes on, with no second bun and no second morning.
    const std::size_t bannersBefore = banners.shown.size();
    TownEventManager::setUpTownEventForDate();
    wait(300);
    EXPECT_FALSE(TownEventManager::snagAvaliable);
    EXPECT_EQ(banners.shown.size(), bannersBefore) << banners.all();
    EXPECT_EQ(NPCDetails::get(kGuide)->keeperConvos, events.islandDay_NoonConvo);

    // The festival as a player coming into the square sees it: the dressed stage with the guide on it
    // and townsfolk gathered before it, from a few steps back once the morning's banner has gone.
    for (const int neighbour : kFestivalCrowd) bringToLife(neighbour, floor->outside->position(), 600);
    frameTheStand(*player, stand);
    wait(120);
    shootTilted("townlife_island_day_band_stand", kStandPitch, [] { wait(60); });

    // At 20:00 the fireworks ride with the camera rig and burst over the town.
    setHour(20);
    ASSERT_TRUE(runFor(300, [&] { return events.eventSpecialEffect.get() != nullptr; }));
    Object* show = events.eventSpecialEffect.get();
    EXPECT_TRUE(show->get<EventFireworks>());
    EXPECT_TRUE(show->isDescendantOf(&CameraController::control->object()));
    EXPECT_EQ(NPCDetails::get(kGuide)->keeperConvos, events.islandDay_EveningConvo);
    setHour(21);
    // The picture is taken as a burst opens over the town, while its flash lights the square: the camera
    // tips up from the player to the sky ahead, where the rockets burst.
    const Object* flashBulb = show->findDeep("Fireworks flash");
    ASSERT_TRUE(flashBulb && flashBulb->get<Light>());
    bool burst = false;
    shootTilted("townlife_island_day_fireworks", kSkyPitch, [&] {
        burst = runFor(60 * 20, [&] { return flashBulb->get<Light>()->intensity > 0.2f; });
        wait(12);
    });
    EXPECT_TRUE(burst) << "no rocket burst over the town";

    // The next morning the festival is over.
    ASSERT_TRUE(nextMorning(step));
    EXPECT_EQ(TownEventManager::townEventOn(), Event::None);
    EXPECT_TRUE(runFor(120, [&] { return events.eventSpecialEffect.get() == nullptr; }));
    EXPECT_EQ(WorldManager::instance()->onTileStatusMap(stand.x, stand.y), 0);
    EXPECT_EQ(NPCDetails::get(kGuide)->workLocation, Locations::Post_Office);
}

TEST(Festivals, SkyFestLanternsDriftAroundThePlayerAndDropAGiftWhenHit) {
    FaultWatch faults;
    CharMovement* player = hostTownByTheDock(960, 540);
    ASSERT_TRUE(player);
    BannerWatch banners;
    const auto step = [&] { banners.step(); };
    TownEventManager& events = *TownEventManager::manage;
    ASSERT_GE(placeTownObject("bandStand", 1).x, 0);
    // Sky Fest is day 4 of week 3 in the third month.
    setDate(3, 3, 3);
    ASSERT_TRUE(nextMorning(step));
    ASSERT_EQ(TownEventManager::townEventOn(), Event::SkyFest);
    setHour(15);
    ASSERT_TRUE(runFor(60 * 30, [&] { return events.allLanterns.size() >= 3; })) << events.allLanterns.size();
    EXPECT_TRUE(banners.saw("Flying Lantern")) << banners.all();
    EXPECT_TRUE(events.laternsActive);
    // Lanterns come only while fewer than 50 fly, a few at a time.
    for (int i = 0; i < 60 * 20; ++i) {
        step();
        ASSERT_LE(events.allLanterns.size(), 53u);
    }
    // Give the first lanterns time to sink from the sky to their float over the land; the picture waits
    // for one floating near the player, and the camera turns to it.
    for (int i = 0; i < 60 * 45; ++i) step();
    const auto floatingNear = [&]() -> PaperLantern* {
        const vec3 me = player->object().position();
        for (const auto& l : events.allLanterns) {
            if (!l) continue;
            const vec3 d = l->object().position() - me;
            const float floor = l->GetCurrentHeight(l->object().position());
            if (std::abs(d.x) < 40 && std::abs(d.z) < 40 && l->object().position().y < floor + 1) return l.get();
        }
        return nullptr;
    };
    EXPECT_TRUE(runFor(60 * 120, [&] { return floatingNear() != nullptr; })) << "no lantern floated near the player";
    if (PaperLantern* seen = floatingNear()) {
        CameraController& camera = *CameraController::control;
        Object* followed = camera.followTransform.get();
        const float pace = camera.followSpeed;
        camera.SetFollowTransform(&seen->object(), pace);
        wait(120);
        shoot("townlife_sky_fest_lanterns");
        camera.SetFollowTransform(followed, pace);
        wait(120);
    }
    PaperLantern* lantern = nullptr;
    for (const auto& l : events.allLanterns)
        if (l) lantern = l.get();
    ASSERT_TRUE(lantern);
    const vec3 at = player->object().position();
    for (const auto& l : events.allLanterns) {
        if (!l) continue;
        const vec3 d = l->object().position() - at;
        EXPECT_LT(std::max(std::abs(d.x), std::abs(d.z)), 160.f) << "lanterns drift around the players";
        EXPECT_LE(l->object().position().y, events.lanternStartHeight + 1);
    }

    // A hit knocks it down: one gift falls, and the lantern floats off from somewhere new.
    const std::size_t dropsBefore = Scene::current().findObjectsOfType<DroppedItem>().size();
    const vec3 before = lantern->object().position();
    lantern->get<Damageable>()->attackAndDoDamage(5, &player->object(), 0);
    wait(30);
    EXPECT_EQ(Scene::current().findObjectsOfType<DroppedItem>().size(), dropsBefore + 1);
    EXPECT_GT(glm::distance(lantern->object().position(), before), 1.f);
    EXPECT_EQ(lantern->currentLifeTime, 0.f) << "a lantern sent off starts its float anew";

    // A dart from a bow knocks one down too. The bow is drawn and let go by the mouse: a first dart shows
    // the line it flies, a lantern is held on that line, and the same draw again brings it down.
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].updateSlotContentsAndRefresh(
        pockets.idOfKey("brambleBow"), 150);
    pockets.equipNewSelectedSlot();
    pockets.addItemToInventory(pockets.idOfKey("reedDart"), 10, false);
    wait(30);
    const auto loose = [&] {
        std::vector<vec3> line;
        Input::simulate("<Mouse>/leftButton", 1);
        wait(100);
        Input::simulate("<Mouse>/leftButton", 0);
        for (int i = 0; i < 600; ++i) {
            step();
            if (const Projectile* dart = Scene::current().findObjectOfType<Projectile>())
                line.push_back(dart->object().position());
            else if (!line.empty())
                break;
        }
        return line;
    };
    const std::vector<vec3> line = loose();
    ASSERT_GT(line.size(), 6u) << "no dart flew; using " << player->localUsing << " holding "
                               << (player->myEquip ? player->myEquip->currentlyHoldingItemId.get() : -2) << " darts "
                               << itemCount("reedDart") << " window "
                               << (MenuButtonsTop::menu && !MenuButtonsTop::menu->closed);
    PaperLantern* target = nullptr;
    for (const auto& l : events.allLanterns)
        if (l && l.get() != lantern) target = l.get();
    ASSERT_TRUE(target);
    target->stopRoutines("flight");
    target->object().setPosition(line[line.size() / 3] - vec3(0, 0.65f, 0));
    wait(10);
    const std::size_t dropsBeforeDart = Scene::current().findObjectsOfType<DroppedItem>().size();
    const vec3 heldAt = target->object().position();
    loose();
    EXPECT_TRUE(runFor(120, [&] {
        return Scene::current().findObjectsOfType<DroppedItem>().size() == dropsBeforeDart + 1;
    })) << "the dart did not bring the lantern down";
    EXPECT_GT(glm::distance(target->object().position(), heldAt), 1.f) << "the lantern floats off from somewhere new";

    // The evening's aurora fades in over the far sky.
    setHour(20);
    const auto aurora = [] {
        const auto skies = Scene::current().findObjectsOfType<SkyAurora>();
        return skies.empty() ? 0.f : skies.front()->alpha;
    };
    ASSERT_TRUE(runFor(60 * 40, [&] { return aurora() > 0; }));
    wait(60 * 5);
    EXPECT_GT(aurora(), 0.1f);
    // The bow put away, so the camera leaves its aim over the shoulder and looks over the island again,
    // with the aurora hanging across the far half of the view.
    pockets.selectedSlot = 5;
    pockets.equipNewSelectedSlot();
    wait(180);
    shoot("townlife_sky_fest_evening");
    ASSERT_TRUE(nextMorning(step));
    EXPECT_EQ(TownEventManager::townEventOn(), Event::None);
    ASSERT_TRUE(runFor(60 * 10, [&] { return events.allLanterns.empty(); }));
}

} // namespace
} // namespace fm::test
