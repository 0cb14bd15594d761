// Traps and deliveries on the host and on every peer: a sprung trap turns its creature into a crate on
// the trap's tile, and a crate carried to the trapper's drop-off is announced to everyone and paid to
// its deliverer by letter the next morning. The trapper's arrival whistle and the splash of fish food
// going into a pond are heard here too.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/combat/Damageable.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "save/SaveLoad.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

constexpr int kStickTrap = 306;
/// The rare winter creature whose delivery earns the festive letter instead of money.
constexpr int kWinterRarity = 29;
constexpr const char* kTrapCrate = "CarryTrapCrate";
constexpr float kTrapperHeard = 250;
constexpr const char* kStickTrapCrate = "CarryStickTrapCrate";

/// The crate template's number in the carryable table, or -1.
int crateNumber(const char* name) {
    const SaveLoad* saves = SaveLoad::saveOrLoad;
    if (!saves) return -1;
    for (std::size_t i = 0; i < saves->carryablePrefabs.size(); ++i)
        if (saves->carryablePrefabs[i] == name) return static_cast<int>(i);
    return -1;
}

/// "Dusky Dartlet": the kind's name, with the look's adjective first for any look but the first.
std::string deliveredName(int species, int variation) {
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(species) : nullptr;
    const AnimalAI* kind = source ? source->get<AnimalAI>() : nullptr;
    if (!kind) return std::string();
    const std::string name = TransLoaderHalper::ToTrans(kind->animalName);
    const AnimalVariation* looks = source->get<AnimalVariation>();
    if (variation == 0 || !looks || variation < 0 || variation >= static_cast<int>(looks->variationAdjective.size()))
        return name;
    return TransLoaderHalper::ToTrans(looks->variationAdjective[static_cast<std::size_t>(variation)]) + " " + name;
}

} // namespace

void NetworkMapSharer::ActivateTrap(std::uint32_t animalToTrapId, int xPos, int yPos) {
    WorldManager* world = WorldManager::instance();
    if (!Network::isHost() || !world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    NetworkIdentity* identity = animalToTrapId ? Network::find(animalToTrapId) : nullptr;
    AnimalAI* creature = identity ? identity->object().get<AnimalAI>() : nullptr;
    const int trap = world->onTileMap(xPos, yPos);
    if (!creature || creature->isDead() || trap < 0) return;
    const bool stickTrap = trap == kStickTrap;
    const int crateId = crateNumber(stickTrap ? kStickTrapCrate : kTrapCrate);
    PickUpAndCarry* crate =
        crateId >= 0 ? spawnACarryable(crateId, vec3(2.0f * xPos, world->heightMap(xPos, yPos), 2.0f * yPos)) : nullptr;
    TrappedAnimal* inside = crate ? crate->get<TrappedAnimal>() : nullptr;
    if (!inside) return;
    inside->holdCreature(*creature, stickTrap);
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) nav->UnSpawnAnAnimal(*creature, false);
    RpcActivateTrap(xPos, yPos);
    world->onTileMap(xPos, yPos) = -1;
}

void AnimalManager::activateTrap(int xPos, int yPos) {
    WorldManager* world = WorldManager::instance();
    if (!world) return;
    // A client that was never sent the trap's chunk only lets go of its hold on the tile.
    if (!Network::isHost() && !world->clientRequestedMap(xPos / 10, yPos / 10)) {
        world->unlockClientTile(xPos, yPos);
        return;
    }
    world->onTileMap(xPos, yPos) = -1;
    world->onTileChunkHasChanged(xPos, yPos);
    world->refreshTileObjectsOnChunksInUse(xPos, yPos);
}

void NetworkMapSharer::placeAnimalInCollectionPoint(std::uint32_t animalTrapPlaced) {
    if (!Network::isHost()) return;
    NetworkIdentity* identity = animalTrapPlaced ? Network::find(animalTrapPlaced) : nullptr;
    PickUpAndCarry* carry = identity ? identity->object().get<PickUpAndCarry>() : nullptr;
    TrappedAnimal* crate = carry ? carry->get<TrappedAnimal>() : nullptr;
    if (!carry || !crate) return;
    const int species = crate->trappedAnimalId.get(), variation = crate->trappedAnimalVariation.get();
    // An empty crate, or one holding no creature this island knows, earns nothing.
    if (!TrappedAnimal::isKnownCreature(species, variation)) return;
    const BulletinBoard* board = BulletinBoard::board;
    const int reward = board ? board->getRewardForCapturingAnimalIncludingBulletinBoards(species, variation) : 0;
    std::uint32_t deliverer = carry->lastCarriedBy;
    if (deliverer == 0 && localChar) deliverer = localChar->netId();
    carry->delivered = true;
    RpcDeliverAnimal(deliverer, species, variation, reward, crate->trapItemId());
    carry->RemoveAuthorityBeforeBeforeServerDestroy();
    Network::destroy(carry->object());
}

void AnimalManager::deliverAnimal(std::uint32_t deliveredBy, int animalDelivered, int variationDelivered,
                                  int rewardToSend, int trapType) {
    // A deliverer who has left reaches no one's mailbox, and no one hears of it.
    NetworkIdentity* player = Network::find(deliveredBy);
    if (!player) return;
    const EquipItemToChar* equip = player->object().get<EquipItemToChar>();
    const std::string who = equip ? equip->playerName.get() : std::string();
    if (NotificationManager* notices = NotificationManager::manage)
        notices->createChatNotification(who + TransLoaderHalper::ToTrans(" Delivered a ") +
                                        deliveredName(animalDelivered, variationDelivered));
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->localChar || sharer->localChar->netId() != deliveredBy) return;
    if (animalDelivered == kWinterRarity)
        MailManager::sendAChrissyAnimalCapturedLetter(trapType);
    else
        MailManager::sendAnAnimalCapturedLetter(rewardToSend, trapType);
    const Object* source = manage ? manage->templateOf(animalDelivered) : nullptr;
    const Damageable* body = source ? source->get<Damageable>() : nullptr;
    InventoryItemLootTable* special =
        body && !body->guaranteedDrops.empty() ? LootTables::table(body->guaranteedDrops) : nullptr;
    if (!special) return;
    for (int draw = 0; draw < 9; ++draw) {
        const int item = special->getRandomDropFromTable();
        if (item < 0) continue;
        log::info("Sending special animal drop");
        MailManager::SendASpecialDropAnimalCapturedLetter(item);
        return;
    }
}

void AnimalManager::playTrapperSound(vec3 trapperWhistlePos) {
    // Heard across the island, but not from the far side of it.
    const Camera* camera = Camera::main();
    if (!camera || glm::distance(camera->object().position(), trapperWhistlePos) > kTrapperHeard) return;
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.trapperSound)
        sounds->play2DSound(sounds->sounds.trapperSound.get());
    if (NotificationManager* notices = NotificationManager::manage)
        notices->createChatNotification(TransLoaderHalper::ToTrans("You hear a whistle"));
}

void AnimalManager::feedFishSound(vec3 fishPos) {
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.waterSplash)
        sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), fishPos);
}

} // namespace fm
