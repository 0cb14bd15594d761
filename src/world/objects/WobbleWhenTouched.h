#pragma once
// WobbleWhenTouched: on the view of a bush or a clump of reeds. Whatever brushes into it (a player, a
// resident, a creature, a thrown thing) shakes it with a rustle and a few leaves on every peer, and
// it shakes once more, silently, as the thing leaves; only while the camera is near enough to see.
// A look only: nothing shared changes.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class TileObjectView;

class WobbleWhenTouched : public Behaviour {
public:
    /// Beyond this distance from the camera nothing wobbles.
    static constexpr float kSeenWithin = 50;

    Ref<TileObjectView> myTileObject;
    /// The rustle, by name; "" for the object's own hit sound.
    std::string wobbleSound;
    bool damageParticlesOn = true, playSound = true;
    FIELDS(wobbleSound, damageParticlesOn, playSound)

    /// Gives a view its trigger and this part, sized to the object.
    static void fitTo(Object& shown, TileObjectView& view, float height, const std::string& sound, bool particles);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool seen() const;
};

} // namespace fm
