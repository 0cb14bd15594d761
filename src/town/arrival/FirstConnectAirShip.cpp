#include "town/arrival/FirstConnectAirShip.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "progression/quests/QuestManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/arrival/BalloonFlyAway.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {
/// The town guide greets newcomers at the harbour.
constexpr int kGuide = 6;
constexpr const char* kTemplate = "FirstConnectAirShip";
/// The harbour's floor marks where the newcomer steps off.
constexpr const char* kArrivalMark = "FirstConnectSpawnPos";
/// Fade times: the long one of the flight, the short one after landing.
constexpr float kFlightFade = 3, kLandedFade = 0.75f;

CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

FadeBlackness* blackness() {
    if (CameraController* camera = CameraController::control; camera && camera->blackFadeAnim)
        return camera->blackFadeAnim.get();
    SaveLoad* saves = SaveLoad::saveOrLoad;
    LoadingScreen* screen = saves ? saves->loadingScreen.get() : nullptr;
    return screen ? screen->blackness.get() : nullptr;
}

/// The camera's ears. They are off for the flight, when the airship carries its own, so what is
/// heard is the engine aboard rather than the island under the camera's resting place.
void cameraEars(bool on) {
    if (CameraController* camera = CameraController::control)
        if (AudioListener* ears = camera->object().get<AudioListener>()) ears->setEnabled(on);
}

void fade(bool toBlack, float seconds) {
    FadeBlackness* black = blackness();
    if (!black) return;
    black->fadeTime = seconds;
    toBlack ? black->fadeIn() : black->fadeOut();
}

void putPlayer(CharMovement& player, vec3 at) {
    if (auto* transform = player.object().get<NetworkTransform>())
        transform->teleport(at, player.object().rotation());
    else
        player.object().setPosition(at);
}

/// Keeps the newcomer on the landing point while the guide comes to meet it.
void holdOn(vec3 at) {
    CharMovement* player = localPlayer();
    if (player && glm::distance(player->object().position(), at) > 1.f) putPlayer(*player, at);
}

NPCBuildingDoors* harbour() { return TownManager::shopFloor(static_cast<int>(Locations::Harbour_House)); }

quat guideWorkFacing() {
    if (NPCBuildingDoors* floor = harbour(); floor && floor->workPos) return floor->workPos->rotation();
    return quat(glm::radians(vec3(0, 90, 0)));
}

NPCAI* liveGuide() {
    NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(kGuide);
    return agent ? agent->activeNPC.get() : nullptr;
}

bool talking() { return ConversationManager::IsConversationActive(); }

bool readingNow(const std::string& name) {
    const ConversationManager* runner = ConversationManager::manage;
    return talking() && runner && runner->conversationToReadThrough && runner->conversationToReadThrough->name == name;
}

/// Until the first main quest frees it, the guide keeps to its work spot whenever nobody talks to it.
Routine guideToWorkSpot(vec3 spot, quat facing) {
    while (!QuestManager::completed(0)) {
        NPCAI* guide = liveGuide();
        if (guide && guide->talkingTo.get() == 0 && guide->agentReady()) {
            if (glm::distance(guide->object().position(), spot) > 1.f)
                guide->myAgent->setDestination(spot);
            else
                guide->object().setRotation(glm::slerp(guide->object().rotation(), facing, 2 * Time::delta()));
        }
        co_await nextFrame();
    }
}
} // namespace

FirstConnectAirShip* FirstConnectAirShip::connect = nullptr;

void FirstConnectAirShip::spawnFirstConnectAirShip() {
    const WorldManager* world = WorldManager::instance();
    const Object* source = Scene::current().findTemplate(kTemplate);
    if (!world || !source || connect) return;
    const vec3 spawn = world->spawnPos;
    Scene::current().instantiate(*source, vec3(spawn.x - kStartBehind, kStartHeight, spawn.z - kStartAside),
                                 quat(1, 0, 0, 0));
}

float FirstConnectAirShip::nextFollowHeight(float current, float ground, float step) {
    const float blended = current + (ground - current) * std::min(1.f, step * 5);
    return blended < 1 ? 6.f : std::min(blended, 5.f) + 5.f;
}

vec3 FirstConnectAirShip::guideWorkSpot() {
    if (NPCBuildingDoors* floor = harbour(); floor && floor->workPos) return floor->workPos->position();
    const WorldManager* world = WorldManager::instance();
    const vec3 dock = connect ? connect->dockSpawn_ : world ? world->spawnPos : vec3(0);
    // While the harbour has no floor the guide keeps watch on the shore at the dock's land end (the
    // dock reaches out to sea along +x).
    const vec3 ashore = NPCManager::checkPositionIsOnNavmesh(dock + vec3(-6, 0, 0));
    return ashore == vec3(0) ? dock : ashore;
}

vec3 FirstConnectAirShip::landingPoint() {
    if (NPCBuildingDoors* floor = harbour())
        if (Object* mark = floor->object().findDeep(kArrivalMark)) return mark->position();
    const WorldManager* world = WorldManager::instance();
    return world ? world->spawnPos : vec3(0);
}

void FirstConnectAirShip::onCreate() { connect = this; }

void FirstConnectAirShip::onStart() {
    if (!Network::isHost()) {
        object().destroy();
        return;
    }
    startRoutine(arrive(), "arrive");
}

void FirstConnectAirShip::onDestroy() {
    cameraEars(true);
    narratorOverFade(false);
    if (connect == this) connect = nullptr;
}

void FirstConnectAirShip::updateFollowHeight() {
    const WorldManager* world = WorldManager::instance();
    if (!followPos || !world) return;
    const vec3 at = followPos->position();
    const int x = static_cast<int>(at.x) / 2, y = static_cast<int>(at.z) / 2;
    const float ground = WorldManager::isPositionOnMap(x, y) ? static_cast<float>(world->heightMap(x, y)) : 0.f;
    followHeight = nextFollowHeight(followHeight, ground, Time::fixedDelta());
}

void FirstConnectAirShip::placeFollowPos() {
    if (!followPos) return;
    const vec3 at = followPos->position();
    followPos->setPosition(vec3(at.x, followHeight, at.z));
}

void FirstConnectAirShip::narratorOverFade(bool over) {
    ConversationManager* runner = ConversationManager::manage;
    Canvas* talk = runner ? runner->get<Canvas>() : nullptr;
    if (!talk) return;
    if (!over) {
        if (talkOrder_) talk->sortOrder = *talkOrder_;
        talkOrder_.reset();
        return;
    }
    FadeBlackness* black = blackness();
    const Canvas* fadeCanvas = black ? black->object().getInParents<Canvas>() : nullptr;
    if (!fadeCanvas || talk->sortOrder > fadeCanvas->sortOrder) return;
    if (!talkOrder_) talkOrder_ = talk->sortOrder;
    talk->sortOrder = fadeCanvas->sortOrder + 1;
}

void FirstConnectAirShip::advanceNarration() {
    ConversationManager* runner = ConversationManager::manage;
    if (!runner) return;
    if (runner->ready) {
        runner->ready = false;
        textTimer_ = kLineSeconds;
        return;
    }
    // Only a line that has been typed out and waits for the press counts down, so a player who reads
    // faster and presses on gets each next line's full time.
    const bool waits = readingNow(introConvoSO) && (!runner->nextArrowBounce || runner->nextArrowBounce->activeSelf());
    if (!waits) {
        textTimer_ = kLineSeconds;
        return;
    }
    textTimer_ -= Time::delta();
    if (textTimer_ <= 0) runner->ready = true;
}

Routine FirstConnectAirShip::engineSound() {
    if (shipSound) startVolume_ = shipSound->volume;
    while (needsSound) {
        if (shipSound && SoundManager::Instance)
            shipSound->volume = startVolume_ * SoundManager::Instance->GetGlobalSoundVolume();
        co_await nextFrame();
    }
    if (shipSound) shipSound->stop();
}

Routine FirstConnectAirShip::arrive() {
    WorldManager* world = WorldManager::instance();
    if (!world) co_return;
    dockSpawn_ = world->spawnPos;
    startRoutine(engineSound(), "engineSound");
    if (FadeBlackness* black = blackness()) black->setBlack();
    cameraEars(false);
    if (followPos) {
        AudioListener* aboard = followPos->get<AudioListener>();
        if (!aboard) aboard = followPos->add<AudioListener>();
        aboard->setEnabled(true);
    }
    CameraController* camera = CameraController::control;
    if (camera) {
        camera->SetFollowTransform(followPos.get(), 0.15f);
        updateFollowHeight();
        placeFollowPos();
        camera->moveToFollowing(false);
        camera->object().setRotation(quat(glm::radians(vec3(0, 90, 0))));
        camera->lockCamera(true);
    }
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    co_await until(
        [] { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->isSpawned() && localPlayer(); });
    // The player's own start points the camera at the character; the flight takes it back.
    if (camera) camera->SetFollowTransform(followPos.get(), 0.15f);

    fade(false, kFlightFade);
    // The narrator sets the scene, line by line, through the sign's voice; its lines stay readable
    // over the fade into the landing.
    if (ConversationManager* runner = ConversationManager::manage; runner && NPCManager::sign)
        runner->TalkToNPC(NPCManager::sign.get(), ConversationAssets::get(introConvoSO), false, false);
    narratorOverFade(true);
    textTimer_ = kLineSeconds;
    bool fadeOutStarted = false;
    while (object().position().x < dockSpawn_.x + 20) {
        object().setPosition(object().position() + vec3(kSpeed * Time::fixedDelta(), 0, 0));
        placeFollowPos();
        updateFollowHeight();
        advanceNarration();
        if (!fadeOutStarted && dockSpawn_.x - object().position().x <= 20) {
            fadeOutStarted = true;
            fade(true, kFlightFade);
        }
        co_await nextPhysicsStep();
    }
    // A second in the dark; the introduction's last lines, should any still stand, read to their end
    // there (going on by themselves as in flight), so the guide's words never meet them.
    for (float waited = 0; waited < 1 || readingNow(introConvoSO); waited += Time::fixedDelta()) {
        advanceNarration();
        co_await nextPhysicsStep();
    }
    if (ConversationManager::manage) ConversationManager::manage->ready = false;
    narratorOverFade(false);

    // Arrival: the newcomer stands on the harbour's mark and the view comes back to it.
    spawnPos_ = landingPoint();
    holdOn(spawnPos_);
    if (FadeBlackness* black = blackness()) black->fadeTime = kLandedFade;
    if (airshipToHide) airshipToHide->setActive(false);
    if (followPos)
        if (AudioListener* aboard = followPos->get<AudioListener>()) aboard->setEnabled(false);
    cameraEars(true);
    if (camera) {
        camera->lockCamera(false);
        camera->object().setRotation(quat(1, 0, 0, 0));
        if (CharMovement* player = localPlayer()) camera->SetFollowTransform(&player->object(), 0.15f);
        camera->moveToFollowing(false);
    }
    needsSound = false;
    co_await seconds(1);

    // Landing: a bump, and the guide comes down the dock to meet the newcomer.
    holdOn(spawnPos_);
    if (camera) camera->shakeScreenMax(0.45f, 0.45f);
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* thump = sounds->find(airshipLands)) sounds->play2DSound(thump);
    const ivec2 dock = GenerateMap::instance() ? GenerateMap::instance()->landmarks.startingDockPosition : ivec2(-1);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && WorldManager::isPositionOnMap(dock.x, dock.y))
        sharer->RpcGiveOnTileStatus(1, dock.x, dock.y);
    landGuide();

    while (NPCAI* guide = liveGuide()) {
        if (guide->object().position().y >= -10) break;
        holdOn(spawnPos_);
        co_await nextFrame();
    }
    TownManager::finishFirstConnect();

    // The guide's first words end in journal and map, through the received-items window; handing
    // over the journal starts the clock.
    co_await until([this] { return readingNow(zazavuFirstWords); });
    co_await until([] { return !talking(); });
    giveJournalAndMap();
    co_await until([] { return !GiftedItemWindow::windowOpen(); });
    // The talk the window interrupted carries on a frame later; the hand-over waits for its end.
    co_await nextFrame();
    co_await nextFrame();
    co_await until([] { return !talking() && !GiftedItemWindow::windowOpen(); });
    co_await until([] { return !RealWorldTimeLight::IsLocalPlayerInside(); });
    handOver();

    const vec3 spot = guideWorkSpot();
    co_await until([spot] {
        CharMovement* player = localPlayer();
        if (!player) return false;
        const vec3 at = player->object().position();
        return glm::distance(at, spot) < 2.6f || at.x < spot.x - 2.5f || talking();
    });
    InvisibleWallsDissapear::lowerOnDock();
    if (!talking() && NPCManager::manage) {
        NPCManager::manage->moveNpcToPlayerAndStartTalking(kGuide, true, nullptr);
        // The guide walks up first; the welcome is over once that talk has been had.
        float waited = 0;
        while (!talking() && waited < kGuideComesWithin) {
            waited += Time::delta();
            co_await nextFrame();
        }
    }
    co_await until([] { return !talking(); });
    object().destroy();
}

void FirstConnectAirShip::giveJournalAndMap() {
    GiftedItemWindow* gifts = GiftedItemWindow::gifted;
    Inventory* pockets = Inventory::instance();
    if (!gifts || !pockets) {
        TownManager::unlockJournalAndMap();
        return;
    }
    for (const std::string& key : {gifts->journalItem, gifts->mapItem})
        if (const int id = pockets->idOfKey(key); id >= 0) gifts->addToListToBeGiven(id, 1);
    gifts->openWindowAndGiveItems(0.25f, false);
}

void FirstConnectAirShip::landGuide() {
    NPCManager* roster = NPCManager::manage;
    NPCStatus* guide = NPCManager::status(kGuide);
    const ivec2 dock = GenerateMap::instance() ? GenerateMap::instance()->landmarks.startingDockPosition : ivec2(-1);
    if (!roster || !guide) return;
    if (!roster->getMapAgentForNPC(kGuide)) roster->setUpNPCAgent(kGuide, dock.x, dock.y);
    if (!guide->hasMovedIn) roster->moveInNPC(kGuide);
    guide->hasMet = true;
    guide->hasAskedToMoveIn = true;
    roster->moveNpcToPlayerAndStartTalking(kGuide, false, ConversationAssets::get(zazavuFirstWords));
    if (harbour()) roster->setNPCInSideBuilding(kGuide, Locations::Harbour_House);
    guideColliders(false);
}

void FirstConnectAirShip::guideColliders(bool on) {
    NPCAI* guide = liveGuide();
    if (!guide) return;
    for (CapsuleCollider* capsule : guide->object().getAll<CapsuleCollider>()) capsule->setEnabled(on);
}

void FirstConnectAirShip::handOver() {
    CameraController* camera = CameraController::control;
    if (camera && !camera->isFreeCamOn()) camera->swapFreeCam();
    WorldManager* world = WorldManager::instance();
    if (world && GenerateMap::instance()) world->spawnPos = GenerateMap::instance()->originalSpawnPoint;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && world)
        sharer->personalSpawnPoint = world->spawnPos;
    if (MusicManager::manage) MusicManager::manage->changeFromMenu();
    guideColliders(true);
    const vec3 spot = guideWorkSpot();
    if (NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(kGuide)) {
        agent->currentPosition = spot;
        if (NPCAI* guide = agent->activeNPC.get()) {
            if (guide->myAgent) guide->myAgent->warp(spot);
            guide->object().setPosition(spot);
        }
    }
    if (NPCManager::manage) NPCManager::manage->startRoutine(guideToWorkSpot(spot, guideWorkFacing()), "guideWorkSpot");
}

REGISTER_BEHAVIOUR(FirstConnectAirShip)

} // namespace fm
