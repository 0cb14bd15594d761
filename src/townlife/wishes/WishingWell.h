#pragma once
// WishingWell: the well in town where the island's wish is bought. The interact button in front of it
// reads one of its conversations: too few coins, a wish already made today, or the wishes to choose
// from, whose answers make the wish. Its lamp glows in the colour of the wish in effect
// (SetLightToWishColour), so anyone passing at night can tell which wish holds.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace fm {

class NotificationManager;

struct WishingWell {
    static constexpr std::string_view kTileObjectKey = "wishingWell";
    /// The well's conversations.
    static constexpr const char* kTooPoorConvo = "WishingWellTooPoor";
    static constexpr const char* kAlreadyWishedConvo = "WishingWellAlreadyWished";
    static constexpr const char* kWishConvo = "WishingWellWish";

    /// The conversation the well answers with now, for the local wallet and today's wish.
    static const char* conversationNow();
    /// The origin tile of a well a reach in front of the player, or (-1, -1).
    static ivec2 ahead(const Object& player);
    /// The interact button: reads the well in front. True when there was one.
    static bool useAhead(const Object& player);
    /// The button prompt over the well in front; true when it showed.
    static bool promptAhead(const Object& player, NotificationManager& notices);
    /// A point within a few steps of a well's footprint.
    static bool standsBy(vec3 position);
};

/// Tints a light with the colour of the wish in effect: once when shown, at each day change, and
/// whenever the shared wish changes.
class SetLightToWishColour : public Behaviour {
public:
    Ref<Light> lightToChangeColour;
    FIELDS(lightToChangeColour)

    void ChangeLightToWish();
    /// The well's view gets its tinted lamp.
    static void fitTo(Object& shown, std::string_view key);

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    Subscription dayChange_ = 0;
    int shownWish_ = -1;
};

} // namespace fm
