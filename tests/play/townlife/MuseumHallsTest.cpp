// The museum's halls on the host: every donation goes on show in the case its waters or its land call
// for, the counters show the fish and bugs given, the first gift stall opens with the tenth donation,
// and a sign read by the Interact button names what its case holds, four to a line; a frame answers
// with the keeper's words. With FENMOOR_SHOTS set the halls are pictured, also in Russian.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "engine/physics/Rigidbody.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/ConversationManager.h"
#include "support/FaultWatch.h"
#include "townlife/museum/MuseumDisplay.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/museum/MuseumPieces.h"
#include "ui/options/OptionsMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

void teleport(CharMovement& player, vec3 at, float yaw) {
    player.object().setPosition(at);
    if (auto* body = player.MyRigidBody.get()) body->teleport(at);
    player.object().setEulerAngles({0, yaw, 0});
}

/// Reads the running talk to its end by clicks, leaving any choice by its last option.
void finishTalk(ChestStage& stage) {
    ConversationManager& runner = *ConversationManager::manage;
    const auto press = [&](const std::string& key) {
        stage.game().hold(key, true);
        stage.step(2);
        stage.game().hold(key, false);
        stage.step(12);
    };
    for (int f = 0; f < 600 && ConversationManager::IsConversationActive(); ++f) {
        if (runner.inOptionScreen && !runner.optionButtons.empty()) {
            for (std::size_t k = 1; k < runner.optionButtons.size(); ++k) press("<Keyboard>/downArrow");
            press("<Keyboard>/enter");
        } else {
            press("<Mouse>/leftButton");
        }
    }
}

TEST(MuseumHalls, DonationsGoOnShowAndTheSignsNameThem) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    ChestStage stage(pictures, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    const ivec2 museum = open + ivec2(-1, 2);
    WorldManager& world = *WorldManager::instance();
    world.settingsOf(ObjectTables::objectId("museum"))->placeMultiTiledObject(museum.x, museum.y, 1);
    world.refreshTileObjectsOnChunksInUse(museum.x, museum.y, false);
    stage.step(10);

    // Nine donations, each announced as the host's relay would: no stall yet.
    const Inventory& pockets = *Inventory::instance();
    std::vector<int> given;
    for (std::size_t i = 0; i < 5; ++i) given.push_back(MuseumManager::allFish[i * 3]);
    for (std::size_t i = 0; i < 3; ++i) given.push_back(MuseumManager::allBugs[i * 2]);
    given.push_back(MuseumManager::allUnderWaterCreatures[0]);
    for (int id : given) MuseumManager::addToMuseum(id, "Wren");

    CharMovement& player = *stage.player();
    const vec3 above{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)) + 1.0f, open.y * 2.0f};
    teleport(player, above, 0);
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
    stage.game().hold("<Keyboard>/w", true);
    ASSERT_TRUE(stage.waitFor([&] { return player.object().position().y < -11; }, 600)) << "the door took no one in";
    stage.game().hold("<Keyboard>/w", false);
    stage.step(20);
    MuseumDisplay* halls = MuseumDisplay::display;
    ASSERT_TRUE(halls);
    EXPECT_FALSE(halls->stallShown(1));
    EXPECT_EQ(halls->fishDonated + halls->bugsDonated + halls->crittersDonated, 9);
    MuseumManager::addToMuseum(MuseumManager::allBugs[7], "Wren");
    EXPECT_TRUE(halls->stallShown(1)) << "the tenth donation opens the first stall";
    EXPECT_FALSE(halls->stallShown(2));
    EXPECT_EQ(halls->bugsDonated, 4);

    // Every display stands in the case its item belongs to.
    for (std::size_t i = 0; i < MuseumManager::allFish.size(); ++i) {
        Object* shown = halls->fishOnDisplay[i].get();
        EXPECT_EQ(shown != nullptr, bool(MuseumManager::fishDonated[i]));
        if (shown) {
            EXPECT_EQ(shown->parent(), halls->holderOf(halls->caseForFish(*pockets.item(MuseumManager::allFish[i]))));
        }
    }

    // A sign read by the Interact button: its case's names, four to a line under the heading.
    ExhibitSign* fullest = nullptr;
    std::size_t most = 0;
    for (ExhibitSign* sign : Scene::current().findObjectsOfType<ExhibitSign>()) {
        sign->updateMySign();
        const std::size_t n = sign->listExhibitInside->childCount();
        if (n > most) most = n, fullest = sign;
    }
    ASSERT_TRUE(fullest);
    vec3 front = fullest->object().forward();
    front.y = 0;
    teleport(player, fullest->object().position() - glm::normalize(front) * 1.2f + vec3(0, 0.2f, 0),
             fullest->object().eulerAngles().y);
    stage.step(10);
    ASSERT_EQ(MuseumReadable::ahead(player.object()), fullest);
    if (pictures) stage.game().screenshot("museum_before_sign");
    stage.pressInteract();

    ASSERT_TRUE(stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120));
    const auto& lines = fullest->convo.targetOpenings.sequence;
    EXPECT_EQ(lines.size(), 1 + (most + 3) / 4);
    stage.step(90);
    if (pictures) stage.game().screenshot("museum_sign");
    finishTalk(stage);

    // Looking over the halls from the door.
    if (pictures) {
        for (const char* language : {"en", "ru"}) {
            OptionsMenu::options->changeLanguage(language);
            finishTalk(stage);
            Object* desk = nullptr;
            for (MuseumKeeperDesk* d : Scene::current().findObjectsOfType<MuseumKeeperDesk>()) desk = &d->object();
            ASSERT_TRUE(desk);
            teleport(player, desk->position() - desk->forward() * 3.0f + vec3(0, 0.2f, 0), desk->eulerAngles().y);
            stage.step(60);
            stage.game().screenshot(std::string("museum_halls_") + language);
            teleport(player, desk->position() - desk->forward() * 1.4f + vec3(0, 0.2f, 0), desk->eulerAngles().y);
            stage.step(20);
            stage.pressInteract();
            stage.step(120);
            stage.game().screenshot(std::string("museum_keeper_") + language);
            finishTalk(stage);
        }
        OptionsMenu::options->changeLanguage("en");
    }
}

} // namespace
} // namespace fm::test
