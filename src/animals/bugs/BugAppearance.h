#pragma once
// BugAppearance: the part of every bug or sea-creature model that takes a species' look. The creature
// itself, a released bug, a tank or a museum case all build the species' model template and hand it the
// catalogue item: a different body or wings, a different animator, the sound of its legs or wings.
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <string>
#include <vector>

namespace fm {

struct InventoryItem;

class BugAppearance : public Behaviour {
public:
    /// The objects whose models are the body, and the wings or legs; none where the template has none.
    Ref<Object> skinRen, body;
    std::vector<Ref<Object>> wingsOrLegs;
    /// The rustle or hum of its movement, played by the model's animation.
    Ref<ASound> movementSound;
    /// The point near the ground that tells whether a crawler has walked into water; none for a flier.
    Ref<Object> groundBugCheckTrans;
    FIELDS(skinRen, body, wingsOrLegs, movementSound, groundBugCheckTrans)

    /// Applies the item's look to this model and returns its ground check point, or none.
    Object* setUpBug(const InventoryItem& item);
    /// Plays the movement sound where the model is (an animation event).
    void makeMovementSound();

    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    /// The species' own sound of movement, named in the sound table, when it has one.
    ASound* speciesMovementSound_ = nullptr;
};

} // namespace fm
