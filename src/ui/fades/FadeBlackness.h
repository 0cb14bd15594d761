#pragma once
// FadeBlackness: the full-screen black overlay, and the date card shown on it while a new day is
// prepared. Loading, the day change, arrivals and the title views fade the screen to black and back
// through it; some moments set it black at once. The two fades are named routines: a fade in stops a
// running fade out and the other way round, so a reversal starts from the far end at once. Fades run
// on real time, so they go on while the game is paused.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace fm {

class FadeBlackness : public Behaviour {
public:
    /// The black image that covers the screen (on this object when left empty).
    Ref<UiImage> blackness;
    /// Seconds a whole fade takes.
    float fadeTime = 1;
    /// The overlay's clear colour: where a fade out ends and a fade in starts.
    glm::vec4 alpha{0, 0, 0, 0};
    /// The three lines of the date card; inactive while no card shows (optional).
    Ref<Text> dayText, seasonText, yearText;
    FIELDS(blackness, fadeTime, alpha, dayText, seasonText, yearText)

    /// The screen goes black over fadeTime.
    void fadeIn();
    /// The black clears over fadeTime.
    void fadeOut();
    /// Opaque black at once, with no fade running.
    void setBlack();
    /// The title view's switch: fades only when the wanted state changes.
    void setIsBlack(bool black);
    bool wantsBlack() const { return wantsBlack_; }
    /// 0 clear .. 1 black, as shown now.
    float shownBlackness() const;

    /// Fills the date card from the calendar and fades it in, line by line.
    Routine fadeInDateText();
    /// Fades the card out and hides it; the day change waits for it before it clears the screen.
    Routine fadeOutDateText();
    /// The card's three lines for a date: day name and day of the month, season, year.
    struct DateLines {
        std::string day, season, year;
    };
    static DateLines dateLines(int day, int week, int month, int year);

    void onCreate() override;
    void onStart() override;

private:
    Routine FadeInBlack();
    Routine FadeOutBlack();
    void paint(glm::vec4 colour);
    void showCard(bool shown);
    bool wantsBlack_ = false;
    bool cardShown_ = false;
};

} // namespace fm
