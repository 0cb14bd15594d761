#pragma once
// CamerTripod: a camera standing on three legs where a player set it down. The interact button in
// front of it ("Use Camera") opens the photo viewfinder looking out from its lens, turned the way the
// player faces, so the player can walk into the picture; the view closes by itself once the player
// walks more than 60 away from the lens.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace fm {

class NotificationManager;

class CamerTripod : public Behaviour {
public:
    static constexpr std::string_view kTileObjectKey = "cameraTripodPlaced";
    /// How far the player may wander from the lens before the view closes.
    static constexpr float kRange = 60;
    /// The lens above a tripod's tile, before the tripod's turn.
    static constexpr vec3 kLensOffset{0, 1.6f, 0.3f};

    /// The point the viewfinder looks from.
    Ref<Object> cameraPos;
    FIELDS(cameraPos)

    /// Opens the viewfinder at the lens (when it is not open already) and turns the camera rig to
    /// look away from the player, through the tripod.
    void useTripod();
    /// The lens of the tripod standing on an island tile, in the world.
    static vec3 lensAt(ivec2 tile);
    /// The tripod tile a reach in front of the player, or (-1, -1).
    static ivec2 ahead(const Object& player);
    /// The interact button: uses the tripod in front. True when there was one.
    static bool useAhead(const Object& player);
    /// The "Use Camera" prompt over the tripod in front; true when it showed.
    static bool promptAhead(const Object& player, NotificationManager& notices);
    /// The one lens of this peer, made on first use.
    static CamerTripod& lens();

    void onFrame() override;
    void onDestroy() override;

private:
    bool viewOpenHere_ = false;
};

} // namespace fm
