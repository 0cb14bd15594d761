// A creature's voice and its looks of its own shape, on the host and on a guest. Awake, a creature
// calls now and then, each call playing its animator's call; asleep it is silent; a blow cuts a call
// short with its cry. A stag of the bushland herd wears its own branching antlers on both screens, in
// the trap that holds it, and its voice is pitched to its size. A request on the board to capture one
// shows it in the look asked for.
#include "CreatureStage.h"

#include "../together/SharedIsland.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimalMakeSounds.h"
#include "animals/AnimalVariation.h"
#include "animals/combat/Damageable.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiImage.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TrapYard.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/board/BulletinBoard.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr const char* kStagShape = "models/creatures/brushbuck_stag.json";
/// Brushbucks by creature code: the plain look (0) and the big dusky stag (1).
constexpr int kPlainBuck = 40, kStag = 41;

const Mesh* wornMesh(const Object& creature) {
    const AnimalVariation* looks = creature.get<AnimalVariation>();
    const MeshRenderer* body = looks && looks->look ? looks->look->get<MeshRenderer>() : nullptr;
    return body ? body->mesh.get() : nullptr;
}
const Mesh* stagMesh() { return Model::load(kStagShape)->mesh.get(); }

/// Steps `seconds` of play and gives the calls made meanwhile.
int callsOver(Game& game, AnimalMakeSounds& voice, int seconds) {
    const int before = voice.callsMade();
    game.stepUnseen(seconds * 60);
    return voice.callsMade() - before;
}

TEST(CreatureVoices, ACreatureCallsAwakeIsSilentAsleepAndCriesOverItsCall) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    clock.currentHour = 9;
    // A dartlet keeps a midday nap.
    AnimalAI* made = island.spawnByTheDock(70);
    ASSERT_TRUE(made && made->doesSleep && made->myDamageable);
    AnimalAI& dartlet = *made;
    dartlet.isSkiddish = false;
    AnimalMakeSounds* voice = dartlet.get<AnimalMakeSounds>();
    ASSERT_TRUE(voice && voice->animalSoundPool && voice->myAnim);

    // Awake: about one check in eight calls, never two at once; each call plays the animator's call.
    const int checks = static_cast<int>(120 / voice->soundCheckTime);
    const int awake = callsOver(game, *voice, 120);
    EXPECT_GE(awake, checks / 8 / 3) << checks << " checks";
    EXPECT_LE(awake, checks / 8 * 3) << checks << " checks";
    const int called = voice->callsMade();
    ASSERT_TRUE(game.waitForUnseen([&] { return voice->callsMade() > called; }, 3600));
    const Animator& anim = *voice->myAnim;
    // An unseen figure's animator steps a few times a second, so the clip starts within a moment.
    EXPECT_TRUE(game.waitForUnseen([&] { return anim.currentState(1) == "Call"; }, 60)) << "the call plays its clip";

    // A blow while it calls: the cry sounds over it, and no call starts until the cry is done.
    ASSERT_TRUE(game.waitForUnseen([&] { return voice->isPlayingOtherSound(); }, 3600));
    const int calling = voice->callsMade();
    dartlet.myDamageable->attackAndDoDamage(1, nullptr);
    game.stepUnseen(2);
    EXPECT_TRUE(voice->isPlayingOtherSound()) << "it cries";
    EXPECT_EQ(voice->callsMade(), calling);
    ASSERT_TRUE(game.waitForUnseen([&] { return !voice->isPlayingOtherSound(); }, 120)) << "the cry ends";

    // Its hours come: it lies down, and not one call sounds through its sleep.
    clock.currentHour = dartlet.doesSleep->sleepFrom;
    ASSERT_TRUE(game.waitForUnseen([&] { return dartlet.isSleeping(); }, 2400));
    game.stepUnseen(30);
    EXPECT_EQ(callsOver(game, *voice, 90), 0) << "a sleeping creature never calls";
}

TEST(CreatureVoices, ALungeCriesInTheCreaturesOwnVoice) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    // A scrubhound: its lunge clip calls for the cry from the animator, below the creature's voice.
    AnimalAI* made = island.spawnByTheDock(60);
    ASSERT_TRUE(made);
    game.stepUnseen(2);
    AnimalMakeSounds* voice = made->get<AnimalMakeSounds>();
    ASSERT_TRUE(voice && voice->attackSound);
    Object* anim = made->object().find("Anim");
    ASSERT_TRUE(anim);
    if (!game.waitForUnseen([&] { return !voice->isPlayingOtherSound(); }, 600)) FAIL() << "a call never ends";
    bool heard = false;
    for (const auto& b : anim->behaviours()) heard = b->onAnimationEvent("playAnimalSoundOnAttack", 0) || heard;
    EXPECT_TRUE(heard) << "nothing on the animator takes the lunge's cry";
    EXPECT_TRUE(voice->isPlayingOtherSound()) << "the lunge is silent";
}

// --- The stag on the host and the guest

AnimalAI* creatureById(const std::string& setting) {
    NetworkIdentity* found = Network::find(static_cast<std::uint32_t>(std::stoul(peerSetting(setting))));
    return found ? found->object().get<AnimalAI>() : nullptr;
}

void runGuest(PeerChild& me) {
    ASSERT_TRUE(me.stepUntil([] { return creatureById("STAG_ID") && creatureById("PLAIN_ID"); }, 1200));
    AnimalAI& stag = *creatureById("STAG_ID");
    AnimalAI& plain = *creatureById("PLAIN_ID");
    for (int i = 0; i < 30; ++i) me.step();
    me.report("stagLook", std::to_string(stag.get<AnimalVariation>()->getVaritationNo()));
    me.report("stagShape", wornMesh(stag.object()) == stagMesh() ? "stag" : "other");
    me.report("plainShape", wornMesh(plain.object()) != stagMesh() && wornMesh(plain.object()) ? "own" : "other");
    AnimalMakeSounds& voice = *stag.get<AnimalMakeSounds>();
    me.report("pitch", std::to_string(voice.pitchDif()));
    const int before = voice.callsMade();
    for (int i = 0; i < 60 * 90; ++i) me.step();
    me.report("calls", std::to_string(voice.callsMade() - before));
    me.report("done");
}

TEST(CreatureVoices, AStagWearsItsOwnShapeAndCallsOnTheHostAndTheGuest) {
    FaultWatch faults;
    if (peerRole() == "guest") {
        playAsGuest(30, runGuest);
        return;
    }
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    RealWorldTimeLight::time->currentHour = 9;
    AnimalAI* stag = island.spawnByTheDock(kStag, 2);
    AnimalAI* plain = island.spawnByTheDock(kPlainBuck, 4);
    ASSERT_TRUE(stag && plain);
    game.step(2);
    EXPECT_EQ(wornMesh(stag->object()), stagMesh());
    EXPECT_NE(wornMesh(plain->object()), stagMesh());
    // Big and deep: a tenth taller calls at four fifths of the kind's pitch.
    EXPECT_NEAR(stag->get<AnimalMakeSounds>()->pitchDif(), 0.8f, 1e-4f);

    PeerGroup group([&] { game.stepUnseen(1); });
    group.setSetting("STAG_ID", std::to_string(stag->netId()));
    group.setSetting("PLAIN_ID", std::to_string(plain->netId()));
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 9000));
    EXPECT_EQ(group.value("guest", "stagLook"), "1");
    EXPECT_EQ(group.value("guest", "stagShape"), "stag") << "the guest sees the stag's antlers";
    EXPECT_EQ(group.value("guest", "plainShape"), "own");
    EXPECT_NEAR(std::stof(group.value("guest", "pitch")), 0.8f, 1e-4f);
    EXPECT_GE(std::stoi(group.value("guest", "calls")), 2) << "the guest hears it call of its own accord";
    EXPECT_EQ(group.wait("guest"), 0);

    // Caught, the stag is held in the trap in its own shape too.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 at = WorldManager::tileOf(stag->object().position());
    WorldManager::instance()->onTileMap(at.x, at.y) = ObjectTables::objectId("critterTrapPlaced");
    ASSERT_GE(WorldManager::instance()->onTileMap(at.x, at.y), 0);
    sharer.ActivateTrap(stag->netId(), at.x, at.y);
    game.step(2);
    TrappedAnimal* crate = crateHolding(4);
    ASSERT_TRUE(crate);
    const Object* caught = crate->object().findDeep("Caught");
    ASSERT_TRUE(caught && caught->get<MeshRenderer>());
    EXPECT_EQ(caught->get<MeshRenderer>()->mesh.get(), stagMesh());
}

TEST(CreatureLooks, ACapturePostShowsTheCreatureInTheLookItAsksFor) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    Game& game = stage.game();
    BulletinBoard& board = *BulletinBoard::board;
    PostOnBoard capture;
    capture.templateType = BulletinBoard::captureTemplate;
    ASSERT_TRUE(board.templates.captureTemplate.randomiseCaptureConditions(capture));
    capture.animalToCapture = 4;
    capture.captureVariation = 1;
    capture.daysToComplete = 2;
    capture.postedByNpcId = BulletinBoard::researchCentre;
    board.appendPost(capture);
    board.openWindow();
    game.step(10);
    ASSERT_TRUE(board.subjectSlot && board.subjectPicture);
    EXPECT_TRUE(board.subjectSlot->activeInHierarchy()) << "the stag is shown by the request";
    EXPECT_TRUE(board.subjectPicture->renderTarget) << "drawn from its own model";
    // The dusky look's tint lies over the picture.
    EXPECT_LT(board.subjectPicture->color.x, 0.9f);
    EXPECT_TRUE(game.screenshot("creatures_board_wanted_stag"));

    // A post about no creature shows none, and its words take the page's width again.
    PostOnBoard plain = capture;
    plain.isCaptureTask = false;
    plain.templateType = BulletinBoard::craftingRequest;
    board.appendPost(plain);
    board.setSelectedSlotAndShow(static_cast<int>(board.attachedPosts.size()) - 1);
    game.step(2);
    EXPECT_FALSE(board.subjectSlot->activeInHierarchy());
}

} // namespace
} // namespace fm::test
