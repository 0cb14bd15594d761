#pragma once
// EnableBookAnimation: the journal drawn as a book opens with an animation each time it is shown, once
// the journal is unlocked; the tab row appears when the cover has swung open. With the animation
// option off the book is simply there, cover put away.
#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class EnableBookAnimation : public Behaviour {
public:
    Ref<Animator> myAnim;
    Ref<Object> bookTabs, bookBack, bookCover, bookPages;
    FIELDS(myAnim, bookTabs, bookBack, bookCover, bookPages)

    /// How long the tabs wait for the cover while the book animates.
    static constexpr double tabWait = 1;

    /// Bound to the end of the book's animation: the animator rests.
    void disableAnimation();
    void onEnable() override;

private:
    Routine tabsAfterOpening(bool animated);
};

} // namespace fm
