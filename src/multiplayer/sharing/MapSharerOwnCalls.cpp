// Bodies of this object's own calls besides the chunk transfer and level travel: emotes and chat
// bubbles, the date a joining client takes, the start of a new day and the parts of a painting.
#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/chat/ChatBox.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/MapSharerCallTable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "townlife/events/TownEventManager.h"
#include "townlife/museum/MuseumManager.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace check = callcheck;

namespace {
/// Chat lines longer than this are cut by the sender; anything longer is refused.
constexpr std::size_t kMostChatBytes = 500;
/// Paintings hang in this many places of the museum.
constexpr int kPaintingSlots = 64;
constexpr int kMostEmote = 99;

bool paintingSlot(std::string_view call, int slot) {
    return check::inRange(call, "painting", slot, 0, kPaintingSlots - 1);
}
} // namespace

// --- Emotes and chat

void NetworkMapSharer::onCharEmotes(std::int32_t no, NetId netId) {
    const auto c = calls_->RpcCharEmotes.name();
    if (!check::inRange(c, "emote", no, 0, kMostEmote) || !check::netId(c, netId)) return;
    NetworkIdentity* character = Network::find(netId);
    auto* looks = character ? character->object().get<EquipItemToChar>() : nullptr;
    if (!looks) {
        check::refuse(c, fmt::format("object {} is no character here", netId));
        return;
    }
    looks->doEmotion(no);
}

void NetworkMapSharer::onMakeChatBubble(std::string message, NetId netId) {
    const auto c = calls_->RpcMakeChatBubble.name();
    if (!check::atMost(c, "the message", message.size(), kMostChatBytes) || !check::netId(c, netId)) return;
    if (ChatBox::chat) ChatBox::chat->receiveChatBubble(message, netId);
}

// --- Date and the day change

void NetworkMapSharer::onSyncDate(std::int32_t day, std::int32_t week, std::int32_t month, std::int32_t year) {
    const auto c = calls_->RpcSyncDate.name();
    if (serverActive()) return; // the host's date is the one being told
    if (!check::inRange(c, "day", day, 1, 7) || !check::inRange(c, "week", week, 1, 4) ||
        !check::inRange(c, "month", month, 1, 4) || !check::inRange(c, "year", year, 1, 1'000'000))
        return;
    if (auto* world = WorldManager::instance()) {
        world->day = day;
        world->week = week;
        world->month = month;
        world->year = year;
    }
    RealWorldTimeLight::setUpDayAndDate();
    TownEventManager::setUpTownEventForDate();
    NPCManager::giveSchedulesForDate(day, week, month);
}

void NetworkMapSharer::onAddADay(std::int32_t newMineSeed) {
    sleeping = true;
    // The host's night decisions may arrive before this peer's own pass: they wait for it.
    if (WorldManager* world = WorldManager::instance()) world->holdNightChanges = true;
    // The night's rain is read from the shared forecast at the hour the night began, never from this
    // peer's own rain effect, which fades in and out at its own pace: every peer's pass must agree.
    const int slot = WeatherManager::GetDayOfTimeWeatherIndex();
    nightIsRainy = slot >= 0 && slot < todaysWeather.size() && todaysWeather[slot].isRainy;
    dayWasRainy = WeatherManager::IsItRainingToday();
    nextDayDelay(newMineSeed);
}

// --- Paintings

void NetworkMapSharer::onSendPhotoDetails(std::int32_t photoSlot, ByteBlock package) {
    if (serverActive() || !paintingSlot(calls_->RpcSendPhotoDetails.name(), photoSlot)) return;
    MuseumManager::receivePaintingPart(photoSlot, package, false);
}

void NetworkMapSharer::onSendFinalChunk(std::int32_t photoSlot, ByteBlock package) {
    if (serverActive() || !paintingSlot(calls_->RpcSendFinalChunk.name(), photoSlot)) return;
    MuseumManager::receivePaintingPart(photoSlot, package, true);
}

void NetworkMapSharer::onTargetSendPhotoDetails(ConnectionId, std::int32_t photoSlot, ByteBlock package) {
    if (!paintingSlot(calls_->TargetSendPhotoDetails.name(), photoSlot)) return;
    MuseumManager::receivePaintingPart(photoSlot, package, false);
}

void NetworkMapSharer::onTargetSendFinalChunk(ConnectionId, std::int32_t photoSlot, ByteBlock package) {
    if (!paintingSlot(calls_->TargetSendFinalChunk.name(), photoSlot)) return;
    MuseumManager::receivePaintingPart(photoSlot, package, true);
}

} // namespace fm
