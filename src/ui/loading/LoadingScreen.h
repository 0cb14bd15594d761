#pragma once
// LoadingScreen: covers the game while an island is built, loaded, saved or joined: a line of text, a
// progress bar, a turning busy mark and, when asked for, a loading picture with a tip and its credit.
// The screen fades the picture to black behind itself and clears it again when it goes away.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/loading/LoadingScreenImageAndTips.h"

#include <string>

namespace fm {

class LoadingScreen : public Behaviour {
public:
    Ref<FadeBlackness> blackness;
    Ref<Text> loadingText;
    Ref<UiImage> loadingBar;
    /// The busy mark, turned while loading goes on.
    Ref<Object> loadingAnim;
    Ref<LoadingScreenImageAndTips> loadingScreenImages;
    /// Fades the whole screen away in its last second, letting the pointer through (optional).
    Ref<UiGroup> group;
    /// Turns a second of the busy mark, in degrees.
    float busySpeed = 240;
    FIELDS(blackness, loadingText, loadingBar, loadingAnim, loadingScreenImages, group, busySpeed)

    /// Shows the screen with `screenText`; with `loadingTipsOn` a picture and a tip show too.
    void appear(const std::string& screenText, bool loadingTipsOn);
    /// Sets the bar, 0..1.
    void showPercentage(float currentPercent);
    /// Restarts the bar and the busy mark without showing the screen or touching the black.
    void loadingBarOnlyAppear();
    /// The busy mark shows its finished state.
    void completed();
    /// Hides the screen, clearing the black behind it; the screen switches off a second later.
    void disappear();
    bool showing() const { return showing_; }

    void onFrame() override;

private:
    Routine hideAfterUse();
    bool showing_ = false;
    bool completed_ = false;
    float angle_ = 0;
};

} // namespace fm
