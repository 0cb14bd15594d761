/*
 * Carries a wish from payment to effect. The wisher's peer pays in TryAndMakeWish and sends a
 * command; hostAcceptWish takes the first wish of the day and has it announced, or sends the price
 * back to onReturnWishPayment. An accepted wish waits in tomorrowsWishType until
 * CheckWishOnDayChange copies it to currentWishType, and clearWishMadeToday then opens the next
 * day. wishMadeToday and appliedTonight_ together tell three states apart: no wish yet, a wish
 * waiting, and a wish applied but not cleared.
 */
#include "townlife/wishes/WishManager.h"

#include "animals/AnimalManager.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "townlife/wishes/WishingWell.h"
#include "ui/looks/UIAnimationManager.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

REGISTER_BEHAVIOUR(WishManager)

WishManager* WishManager::manage = nullptr;

namespace {
constexpr int kMakeAWishTask = 101;
// Indexed by WishType, so the order must follow the enum. The English names are also what ToTrans
// is given, and entry 0 is not read because GetCurrentWishName returns earlier for no wish.
constexpr const char* kWishNames[WishManager::kWishTypes] = {
    "", "Peaceful Wish", "Dangerous Wish", "Bountiful Wish", "Spotless Wish", "Fortuitous Wish"};

// Accepts 0 to 5, so None passes as well; -1, which pendingWishToSave uses for "nothing pending",
// does not.
bool realWish(int wishType) { return wishType >= 0 && wishType < WishManager::kWishTypes; }

/// A translated line with "{0}" standing for a name, so each language puts the name where it belongs.
std::string filledIn(std::string pattern, const std::string& value) {
    // Only the first "{0}" is replaced, and 3 is its length: "{0} made a wish" with "Ann" gives
    // "Ann made a wish". A pattern without it comes back unchanged.
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}
} // namespace

void WishManager::onCreate() { manage = this; }

void WishManager::onDestroy() {
    // Only the current manager clears the pointer, so one destroyed after its successor was
    // created leaves the successor in place.
    if (manage == this) manage = nullptr;
}

// Asking for 0 is true while no wish is in effect.
bool WishManager::IsWishActive(int toCheck) { return manage && manage->currentWishType.get() == toCheck; }

std::string WishManager::GetCurrentWishName() const {
    const int wish = currentWishType.get();
    if (wish < 1 || wish >= kWishTypes) return TransLoaderHalper::ToTrans("No wish has been made...");
    // The name is translated before the colour tag goes round it, since the tagged text would no
    // longer match the name to look up.
    const std::string name = TransLoaderHalper::ToTrans(kWishNames[wish]);
    const UIAnimationManager* looks = UIAnimationManager::manage;
    const std::string shown = looks ? looks->GetItemColorTag(name) : name;
    return filledIn(TransLoaderHalper::ToTrans("A {0} is in effect right now"), shown);
}

vec3 WishManager::colourOf(int wishType) const {
    switch (static_cast<WishType>(wishType)) {
    case WishType::PeacefulWish:
        return peacefulColour;
    case WishType::DangerousWish:
        return dangerousColour;
    case WishType::BountifulWish:
        return bountifulColour;
    case WishType::SpotlessWish:
        return spotlessColour;
    case WishType::FortuitousWish:
        return fortuitousColour;
    // Takes in None and any number outside the enum, so a colour always comes back.
    default:
        return defaultColour;
    }
}

vec3 WishManager::GetCurrentWishColour() const { return colourOf(currentWishType.get()); }

void WishManager::TryAndMakeWish(int wishType) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    Inventory* pockets = Inventory::instance();
    // wishMadeToday is this peer's synced copy and can lag behind the host, so two players may
    // both get past this check; hostAcceptWish settles which wish counts.
    if (!manage || !local || !pockets || !realWish(wishType) || manage->wishMadeToday.get()) return;
    // The well offers its wishes only to a wallet that holds the price; the check stands here too.
    if (pockets->wallet < GetWishCost()) return;
    pockets->changeWallet(-GetWishCost(), true);
    // Raised before the command goes out, so that an answer, however quick, finds it set;
    // onReturnWishPayment ignores a refund without it.
    paidAwaitingAnswer_ = true;
    DailyTaskGenerator::doATask(kMakeAWishTask, 1);
    local->CmdMakeAWish(wishType);
}

bool WishManager::hostAcceptWish(int wishType, CharMovement& wisher) {
    if (!realWish(wishType)) return false;
    const NetworkIdentity* id = wisher.identity();
    const ConnectionId from = id ? id->owner() : kNoConnection;
    // A wish is made at the well: a player far from one has paid nothing there.
    if (!WishingWell::standsBy(wisher.object().position())) return false;
    if (wishMadeToday.get()) {
        // Another player's wish came first today; the coins go back to this one.
        if (from != kNoConnection) TargetReturnWishPayment(from, GetWishCost());
        return false;
    }
    // From here later wishes today are refused. The type is kept apart from currentWishType so
    // that today's effect lasts until the day change.
    wishMadeToday = true;
    tomorrowsWishType = wishType;
    appliedTonight_ = false;
    const auto* equip = wisher.object().get<EquipItemToChar>();
    const std::string name = equip ? equip->playerName.get() : std::string();
    // The sparkle's place: 1.8 units ahead of the wisher and 1.9 up. A wisher at (10, 0, 10)
    // facing +z gives (10, 1.9, 11.8).
    const vec3 at = wisher.object().position() + wisher.object().forward() * 1.8f + vec3(0, 1.9f, 0);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcMakeAWish(name, wishType, at);
    return true;
}

void WishManager::onReturnWishPayment(ConnectionId, std::int32_t amount) {
    Inventory* pockets = Inventory::instance();
    // Only the exact price is taken back, and only while a payment is open. Lowering the flag next
    // means one payment can be returned once at most.
    if (!pockets || amount != GetWishCost() || !paidAwaitingAnswer_) return;
    paidAwaitingAnswer_ = false;
    pockets->changeWallet(amount, false);
    if (NotificationManager* notices = NotificationManager::manage)
        notices->makeTopNotification(TransLoaderHalper::ToTrans("Someone else's wish was heard first today"),
                                     TransLoaderHalper::ToTrans("Your coins have been returned"));
}

void WishManager::makeAWish(const std::string& wishersName, int, vec3 partPos) {
    // This peer's own wish was heard: nothing of it will come back.
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    const auto* equip = local ? local->object().get<EquipItemToChar>() : nullptr;
    if (equip && equip->playerName.get() == wishersName) paidAwaitingAnswer_ = false;
    if (NotificationManager* notices = NotificationManager::manage) {
        SoundManager* sounds = SoundManager::Instance;
        notices->makeTopNotification(filledIn(TransLoaderHalper::ToTrans("{0} made a wish"), wishersName),
                                     TransLoaderHalper::ToTrans("What will happen tomorrow?"),
                                     sounds ? sounds->sounds.wishMadeSound.get() : nullptr, 5);
    }
    if (ParticleManager* parts = ParticleManager::manage)
        parts->emitParticleAtPosition(parts->wishingWellPart, partPos, 50);
}

void WishManager::CheckWishOnDayChange() {
    // A guest leaves here and gets the new wish through the synced currentWishType; a game without
    // a network runs on as the host does.
    if (Network::isActive() && !Network::isHost()) return;
    // The second test makes a repeated call on the same night do nothing.
    if (!wishMadeToday.get() || appliedTonight_) return;
    appliedTonight_ = true;
    const int now = currentWishType.get();
    // Animals change only when the peaceful wish begins or ends. Going from 1 to 3 makes them
    // normal, 3 to 1 makes them easy, and 1 to 1 or 2 to 3 leaves them alone.
    if (now != tomorrowsWishType) {
        constexpr int peaceful = static_cast<int>(WishType::PeacefulWish);
        AnimalManager* animals = AnimalManager::manage;
        if (animals && now == peaceful) {
            animals->MakeAnimalsNormal(true);
            animals->SetChangedOverNight(true);
        } else if (animals && tomorrowsWishType == peaceful) {
            animals->MakeAnimalsEasy();
            animals->SetChangedOverNight(true);
        }
    }
    currentWishType = tomorrowsWishType;
}

void WishManager::clearWishMadeToday() {
    if (Network::isActive() && !Network::isHost()) return;
    wishMadeToday = false;
    // Lowered together with wishMadeToday, or tomorrow's wish would start out marked as applied.
    appliedTonight_ = false;
}

// With wish 3 made today this gives 3 until the day change applies it, then -1, so a save written
// between applying and clearing does not bring the same wish back as pending.
int WishManager::pendingWishToSave() const { return wishMadeToday.get() && !appliedTonight_ ? tomorrowsWishType : -1; }

void WishManager::loadWishes(int current, int pending) {
    // A saved number outside 0 to 5 falls back to no wish.
    currentWishType = realWish(current) ? current : 0;
    // A wish paid for on the day of the save is still to come true at the next day change.
    if (realWish(pending)) {
        tomorrowsWishType = pending;
        wishMadeToday = true;
        appliedTonight_ = false;
    }
}

} // namespace fm
