#include "town/airport/ActivateTeleporter.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "ui/journal/MenuButtonsTop.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(ActivateTeleporter)

namespace {
/// The working tower's key, and the parts of its model the pad uses.
constexpr std::string_view kWorkingTowerKey = "workingTower";
/// The tower a player raises from its deed carries the same pad.
constexpr std::string_view kOwnTowerKey = "ownTeleportTower";
constexpr const char* kPadGlow = "objects/models/beacon_pad_glow.json";
constexpr const char* kPadSign = "objects/models/beacon_pad_sign.json";
/// The pad is the middle of the tower's two-by-two footprint: a ring a player stands in.
constexpr vec3 kPadCentre{1, 0, 1};
constexpr vec3 kPadTrigger{2.4f, 1.6f, 2.4f};
/// The four posts that hold the crystal up stand at the corners; a player walks between them.
constexpr float kPostReach = 1.55f;
constexpr vec3 kPostSize{0.5f, 4.0f, 0.5f};
/// A part of the tower that lights up on its own, shown only while it is wanted.
Object* lightPart(Object& view, const char* model) {
    Object* part = Scene::current().create("TowerLight", &view);
    Model::load(model)->attach(*part);
    part->setActive(false);
    return part;
}
} // namespace

void ActivateTeleporter::fitTo(Object& view, std::string_view key) {
    if (key != kWorkingTowerKey && key != kOwnTowerKey) return;
    Scene& scene = Scene::current();
    Object* area = scene.create("TeleportPad", &view);
    area->setLocalPosition(kPadCentre + vec3(0, kPadTrigger.y / 2, 0));
    auto* trigger = area->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = kPadTrigger;
    for (const float dx : {-kPostReach, kPostReach})
        for (const float dz : {-kPostReach, kPostReach}) {
            Object* post = scene.create("solid", &view);
            post->setLocalPosition(kPadCentre + vec3(dx, kPostSize.y / 2, dz));
            post->add<BoxCollider>()->size = kPostSize;
        }
    auto* teleporter = area->add<ActivateTeleporter>();
    teleporter->pad = lightPart(view, kPadGlow);
    teleporter->signObject = lightPart(view, kPadSign);
}

bool ActivateTeleporter::moreThanOneTeleOn() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return false;
    const int on = int(sharer->northOn.get()) + int(sharer->eastOn.get()) + int(sharer->southOn.get()) +
                   int(sharer->westOn.get()) + int(sharer->privateTowerPos.get() != vec2(0, 0));
    return on > 1;
}

bool ActivateTeleporter::holds(const CharMovement& player) const {
    return std::any_of(charsInCol.begin(), charsInCol.end(), [&](const Ref<CharMovement>& c) { return c == &player; });
}

void ActivateTeleporter::onEnable() {
    charsInCol.clear();
    activationTimerComplete = false;
    if (pad) pad->setActive(false);
    if (signObject) signObject->setActive(false);
    startRoutine(activateTimer(), "padWakes");
}

Routine ActivateTeleporter::activateTimer() {
    co_await seconds(kWakeSeconds);
    activationTimerComplete = true;
}

void ActivateTeleporter::onTriggerEnter(Collider& other) {
    CharMovement* player = other.object().getInParents<CharMovement>();
    if (!player || holds(*player)) return;
    if (player->isLocalPlayer()) {
        if (RenderMap* map = RenderMap::Instance) map->canTele = true;
        if (activationTimerComplete) {
            if (moreThanOneTeleOn()) {
                if (MenuButtonsTop::menu && !RenderMap::mapOpen()) MenuButtonsTop::menu->switchToMap();
                startRoutine(centreOnPad(player), "padCentres");
            } else {
                startRoutine(readSignDelay(), "padSign");
            }
        }
    }
    charsInCol.emplace_back(player);
    checkPad();
    checkSign();
}

void ActivateTeleporter::onTriggerExit(Collider& other) {
    CharMovement* player = other.object().getInParents<CharMovement>();
    if (!player) return;
    if (player->isLocalPlayer())
        if (RenderMap* map = RenderMap::Instance) map->canTele = false;
    std::erase_if(charsInCol, [&](const Ref<CharMovement>& c) { return !c || c == player; });
    checkPad();
    checkSign();
}

void ActivateTeleporter::checkPad() {
    std::erase_if(charsInCol, [](const Ref<CharMovement>& c) { return !c; });
    if (pad) pad->setActive(!charsInCol.empty());
}

void ActivateTeleporter::checkSign() {
    const bool localHere = std::any_of(charsInCol.begin(), charsInCol.end(),
                                       [](const Ref<CharMovement>& c) { return c && c->isLocalPlayer(); });
    if (signObject && !localHere) signObject->setActive(false);
}

// Alone, the pad has nowhere to send anyone: after a moment its sign says so, to a player still there.
Routine ActivateTeleporter::readSignDelay() {
    co_await seconds(kSignDelay);
    const bool localHere = std::any_of(charsInCol.begin(), charsInCol.end(),
                                       [](const Ref<CharMovement>& c) { return c && c->isLocalPlayer(); });
    ConversationManager* talk = ConversationManager::manage;
    if (!localHere || !talk || !NPCManager::sign || ConversationManager::IsConversationActive()) co_return;
    if (signObject) signObject->setActive(true);
    if (const ConversationObject* said = ConversationAssets::get(signConversation))
        talk->TalkToNPC(NPCManager::sign.get(), said, false, true);
}

// While the map is open to choose a tower, the player settles into the middle of the pad.
Routine ActivateTeleporter::centreOnPad(Ref<CharMovement> player) {
    co_await nextFrame();
    while (player && RenderMap::mapOpen()) {
        Object& body = player->object();
        const float step = std::min(1.0f, 2 * Time::delta());
        const vec3 at = body.position();
        const vec3 to(object().position().x, at.y, object().position().z);
        const vec3 next = at + (to - at) * step;
        if (player->MyRigidBody) player->MyRigidBody->teleport(next);
        body.setPosition(next);
        body.setRotation(glm::slerp(body.rotation(), object().rotation(), step));
        co_await nextFrame();
    }
}

} // namespace fm
