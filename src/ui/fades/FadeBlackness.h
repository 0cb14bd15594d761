#pragma once
// FadeBlackness: the full-screen black overlay. Screens fade to black behind loading, between title
// views and at the day change, and clear again afterwards; the overlay eases its image's alpha toward
// the wanted state each real-time frame, so it keeps fading while the game is paused.
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiImage.h"

namespace fm {

class FadeBlackness : public Behaviour {
public:
    /// The black image that covers the screen (on this object when left empty).
    Ref<UiImage> image;
    /// Seconds a whole fade takes.
    float fadeSeconds = 0.6f;
    FIELDS(image, fadeSeconds)

    /// Fades to black.
    void fadeIn() { wanted_ = 1; }
    /// Fades back to the picture.
    void fadeOut() { wanted_ = 0; }
    /// The state the overlay fades toward ("is black" of the title views).
    void setIsBlack(bool black) { wanted_ = black ? 1.0f : 0.0f; }
    /// Jumps to black at once.
    void setBlack();
    bool wantsBlack() const { return wanted_ > 0.5f; }
    /// 0 clear .. 1 black.
    float blackness() const { return shown_; }

    void onCreate() override;
    void onFrame() override;

private:
    void show();
    float wanted_ = 0, shown_ = 0;
};

} // namespace fm
