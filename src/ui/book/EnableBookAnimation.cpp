/*
 * Runs when the journal is shown: with animation it enables the animator and delays the tabs,
 * otherwise it puts the book straight into its opened state.
 */
#include "ui/book/EnableBookAnimation.h"

#include "engine/scene/Registry.h"
#include "town/TownManager.h"
#include "ui/options/OptionsMenu.h"

namespace fm {

namespace {
void rest(Object* o) {
    if (o) o->setLocalScale(glm::vec3(1));
}
} // namespace

void EnableBookAnimation::onEnable() {
    if (!TownManager::journalUnlocked()) return;
    const bool animated = OptionsMenu::options && OptionsMenu::options->animateJournalOpen;
    if (animated && myAnim) myAnim->setEnabled(true);
    startRoutine(tabsAfterOpening(animated), "tabs");
}

Routine EnableBookAnimation::tabsAfterOpening(bool animated) {
    if (animated) co_await seconds(tabWait);
    if (bookTabs) bookTabs->setActive(true);
    rest(bookBack.get());
    // Only the unanimated path hides the cover here; with the animation on, the cover is left to
    // the animator.
    if (!animated && bookCover) {
        rest(bookCover.get());
        bookCover->setActive(false);
    }
    rest(bookPages.get());
}

void EnableBookAnimation::disableAnimation() {
    if (myAnim) myAnim->setEnabled(false);
}

REGISTER_BEHAVIOUR(EnableBookAnimation)

} // namespace fm
