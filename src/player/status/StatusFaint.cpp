// Fainting and getting up again: what happens when health runs out, waking through the revive
// button (where the player last slept, or at a spawn point, for a share of their money and a bite of
// every tool's wear) and getting up where they lie when another player revives them.
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputMaster.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/schedule/Locations.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

namespace {
constexpr int taskFaint = 45;

bool awayFromIsland() {
    RealWorldTimeLight* time = RealWorldTimeLight::time;
    return time && (time->underGround || time->offIsland);
}

/// The resident who greets a newcomer and looks after it on its first day.
constexpr int kGuide = 6;

bool firstDay() {
    WorldManager* w = WorldManager::instance();
    return w && w->year == 1 && w->month == 1 && w->week == 1 && w->day == 1;
}

void setKinematic(CharMovement* me, bool on) {
    if (me && me->MyRigidBody) me->MyRigidBody->kinematic = on;
}

void windowsClosed() {
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop* menu = MenuButtonsTop::menu) menu->closeButtonDelay(0.15f);
}

/// Whether this peer can bring the guide to a player who wakes: it keeps the residents' map agents, the
/// guide has one, and the player is on the island, where live residents are made.
bool guideCanCome() {
    NPCManager* roster = NPCManager::manage;
    return Network::isHost() && NetworkNavMesh::nav && roster && roster->getMapAgentForNPC(kGuide) && !awayFromIsland();
}

/// Where a player who wakes by the revive button comes to.
vec3 wakingPlace() {
    const vec3 slept = TownManager::lastSleptPos();
    if (!awayFromIsland() && slept != vec3(0)) return slept + vec3(0, 1, 0);
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    WorldManager* world = WorldManager::instance();
    if (awayFromIsland() || !sharer || sharer->personalSpawnPoint == vec3(0)) return world ? world->spawnPos : vec3(0);
    return sharer->personalSpawnPoint;
}
} // namespace

void StatusManager::die() {
    if (InputMaster::input) InputMaster::input->doRumble(0.85f, 3);
    if (Inventory* pockets = Inventory::instance(); pockets && pockets->invOpen) {
        pockets->invOpen = false;
        pockets->openAndCloseInv();
    }
    takeDamageUIChanges(100);
    if (MusicManager::manage) MusicManager::manage->stopMusic();
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->find("faint"));
    DailyTaskGenerator::doATask(taskFaint, 1);
    dead = true;
    CharMovement* me = localPlayer();
    // Whatever was carried goes down first: in front, or where the player falls.
    if (auto* hands = me ? me->object().get<CharPickUp>() : nullptr) hands->dropItemOnPassOut();
    if (me && me->myEquip) me->myEquip->equipNewItem(-1);
    if (auto* seat = me ? me->object().get<CharPickUp>() : nullptr) {
        seat->getOutOfVehicle();
        seat->getOutOfPassengerSeat();
    }
    stamina = 0;
    if (me) me->CmdCharFaints();
    if (reviveWindow) reviveWindow->setActive(true);
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    ClearFoodAndBuffs(false);
    ClearWellRested();
}

void StatusManager::revive() {
    if (!dead || !reviveWindow || !reviveWindow->activeSelf()) return;
    startRoutine(reviveSelfButton(), "revive");
}

Routine StatusManager::reviveSelfButton() {
    if (reviveWindow) reviveWindow->setActive(false);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->canUseMineControls = true;
    if (CharMovement* me = localPlayer()) me->CmdReviveSelf();
    if (MusicManager::manage) MusicManager::manage->startMusic();
    windowsClosed();
    co_await reviveDelay();
    NetworkNavMesh* players = NetworkNavMesh::nav;
    const bool alone = !players || players->charsConnected.size() <= 1;
    if (!firstDay() && alone && !awayFromIsland())
        if (WorldManager* world = WorldManager::instance()) world->nextDay();
}

Routine StatusManager::reviveDelay() {
    CharMovement* me = localPlayer();
    setKinematic(me, true);
    co_await until([this] { return health() >= 1; });
    me = localPlayer();
    if (me) {
        const vec3 place = wakingPlace();
        if (me->MyRigidBody) me->MyRigidBody->teleport(place);
        me->object().setPosition(place);
        if (CameraController::control) CameraController::control->object().setPosition(place);
        if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    }
    // Fainting on the very first day, the guide comes to the player's side to see it is well, once the
    // walkable ground round where the player woke is laid. The screen stays black until it has come and
    // the bringing clears it as the guide speaks; so it is made black only where the guide can come:
    // on the peer that keeps the residents, on the island, with the guide there.
    if (firstDay() && me && guideCanCome()) {
        NetworkNavMesh::nav->InstantNavMeshRefresh();
        if (CameraController* camera = CameraController::control; camera && camera->blackFadeAnim)
            camera->blackFadeAnim->setBlack();
        const vec3 at = me->object().position();
        const int x = math::roundHalfEven(at.x * 0.5f), y = math::roundHalfEven(at.z * 0.5f);
        co_await until([x, y] { return !NetworkNavMesh::nav || NetworkNavMesh::nav->doesPositionHaveNavChunk(x, y); });
        if (NPCManager* roster = NPCManager::manage) {
            roster->moveNpcToPlayerAndStartTalking(kGuide, false, ConversationAssets::get("GuideFirstDayFaint"));
            // Waking in an interior, the guide is in its post office with the player, not out of doors.
            if (WorldManager* world = WorldManager::instance(); world && world->spawnPos.y <= -12.f)
                roster->setNPCInSideBuilding(kGuide, Locations::Post_Office);
        }
    }
    if (stamina == 0) {
        stamina = 10;
        tired = false;
    }
    if (playerAnim) playerAnim->setBool("Tired", false);
    takeMoneyOnRevive();
    if (Inventory* pockets = Inventory::instance()) pockets->damageAllTools();
    dead = false;
    if (Inventory* pockets = Inventory::instance()) {
        pockets->equipNewSelectedSlot();
        pockets->checkIfWindowIsNeeded();
    }
    if (playerAnim) playerAnim->setBool("Fainted", false);
    co_await nextFrame();
    setKinematic(localPlayer(), false);
}

void StatusManager::takeMoneyOnRevive() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    const int cost = status::reviveCost(pockets->wallet);
    if (cost > 0) pockets->changeWallet(-cost, true);
    for (InventorySlot& slot : pockets->invSlots)
        if (slot.itemNo >= 0 && slot.itemNo == pockets->moneyItem)
            slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack - status::reviveCost(slot.stack));
}

void StatusManager::staminaGivenByReviver() {
    changeStamina(staminaMax);
    getRevivedByOtherChar();
}

void StatusManager::getRevivedByOtherChar() {
    dead = false;
    if (playerAnim) playerAnim->setBool("Fainted", false);
    if (MusicManager::manage) MusicManager::manage->startMusic();
    if (reviveWindow) reviveWindow->setActive(false);
    windowsClosed();
    setKinematic(localPlayer(), false);
    if (Inventory* pockets = Inventory::instance()) pockets->equipNewSelectedSlot();
}

} // namespace fm
