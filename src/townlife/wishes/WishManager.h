#pragma once
// WishManager: the island's wish. For 150000 at the wishing well a player makes one wish a day for
// everybody; the host takes the first wish of the day and turns it into the wish in effect at the next
// day change, where it stays until another replaces it. The creature, combat, weather and market code
// ask IsWishActive; the well's conversations and lights read the name and colour of the wish in effect.
// The host keeps the pending wish too, and it is saved with the town, so a wish paid for just before a
// save and quit still comes true; a wish that arrives after another player's is refused and its payment
// goes back to the wisher.
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <string>

namespace fm {

class CharMovement;

class WishManager : public NetworkBehaviour {
public:
    enum class WishType {
        None = 0,
        PeacefulWish = 1,
        DangerousWish = 2,
        BountifulWish = 3,
        SpotlessWish = 4,
        FortuitousWish = 5
    };
    static constexpr int kWishTypes = 6;
    static WishManager* manage;

    /// Light colours for no wish and for each wish (linear).
    vec3 defaultColour{1.0f, 0.86f, 0.62f};
    vec3 peacefulColour{0.55f, 0.95f, 0.70f};
    vec3 dangerousColour{1.0f, 0.32f, 0.28f};
    vec3 bountifulColour{1.0f, 0.80f, 0.25f};
    vec3 fortuitousColour{0.75f, 0.50f, 1.0f};
    vec3 spotlessColour{0.45f, 0.85f, 1.0f};
    FIELDS(defaultColour, peacefulColour, dangerousColour, bountifulColour, fortuitousColour, spotlessColour)

    /// A wish has been made today: from the host's acceptance until the end of the next day change.
    SyncVar<bool> wishMadeToday{this, false};
    /// The wish in effect, a WishType.
    SyncVar<std::int32_t> currentWishType{this, 0};
    /// Host: the wish made today.
    int tomorrowsWishType = 0;

    /// The host's answer to a wish that came too late: the wisher's peer puts the payment back.
    CallToOne<std::int32_t> FM_REMOTE(TargetReturnWishPayment, &WishManager::onReturnWishPayment);

    static int GetWishCost() { return 150000; }
    /// The wish in effect is this one (a WishType number). False before the manager exists.
    static bool IsWishActive(int toCheck);
    /// "A Peaceful Wish is in effect right now", the wish's name in the item colour.
    std::string GetCurrentWishName() const;
    vec3 GetCurrentWishColour() const;
    vec3 colourOf(int wishType) const;

    /// The wishing player's peer: pays and asks the host, unless a wish is already made today.
    static void TryAndMakeWish(int wishType);
    /// Host: the body of the wisher's command. False when it is refused.
    bool hostAcceptWish(int wishType, CharMovement& wisher);
    /// Every peer: the wish announced (the banner, the sound, the well's sparkle).
    static void makeAWish(const std::string& wishersName, int newWish, vec3 partPos);
    /// Host, at the day change: the wish made today comes into effect.
    void CheckWishOnDayChange();
    /// Host, once the day change's save is written: a new wish can be made.
    void clearWishMadeToday();

    /// What the town's save keeps: the wish in effect and one made today that has not come true yet.
    int pendingWishToSave() const;
    void loadWishes(int current, int pending);

    void onCreate() override;
    void onDestroy() override;

private:
    void onReturnWishPayment(ConnectionId self, std::int32_t amount);
    /// The day change has already turned today's wish into the wish in effect.
    bool appliedTonight_ = false;
    /// This peer paid for a wish the host has not answered yet: only such a payment comes back.
    static inline bool paidAwaitingAnswer_ = false;
};

} // namespace fm
