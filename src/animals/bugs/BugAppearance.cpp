#include "animals/bugs/BugAppearance.h"

#include "engine/animation/Animator.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/InventoryItem.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"

namespace fm {

namespace {
/// Gives a part object another model, in place of the one it shows.
void showModel(Object* part, const std::string& address) {
    if (part && !address.empty()) Model::load(address)->attach(*part);
}
} // namespace

Object* BugAppearance::setUpBug(const InventoryItem& item) {
    if (item.bug) {
        const BugIdentity& bug = *item.bug;
        showModel(skinRen.get(), bug.altBody);
        showModel(body.get(), bug.altBody);
        for (const Ref<Object>& part : wingsOrLegs) showModel(part.get(), bug.altWingsOrLegs);
        if (!bug.control.empty())
            if (Animator* animator = object().getInChildren<Animator>(true)) animator->setController(bug.control);
        if (!bug.bugMovementSound.empty() && SoundManager::Instance)
            speciesMovementSound_ = SoundManager::Instance->find(bug.bugMovementSound);
    } else if (item.underwaterCreature) {
        showModel(skinRen.get(), item.underwaterCreature->altBody);
        showModel(body.get(), item.underwaterCreature->altBody);
    }
    return groundBugCheckTrans.get();
}

void BugAppearance::makeMovementSound() {
    ASound* sound = speciesMovementSound_ ? speciesMovementSound_ : movementSound.get();
    if (sound && SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(sound, object().position());
}

bool BugAppearance::onAnimationEvent(std::string_view name, int) {
    if (name != "makeMovementSound") return false;
    makeMovementSound();
    return true;
}

REGISTER_BEHAVIOUR(BugAppearance)

} // namespace fm
