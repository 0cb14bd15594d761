#pragma once
// AdCard: the short card the built-in advert service shows in place of an advert: a few seconds of a
// friendly notice from the island with a bar that fills. Once the bar is full the player may collect
// (the advert counts as watched to the end); skip closes it at any time and gives nothing.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace fm {

class AdCard : public Behaviour {
public:
    /// Seconds the card must be watched before it can be collected.
    float watchSeconds = 5;
    Ref<Object> card;
    Ref<UiImage> progressFill;
    Ref<Text> headline, body, countdown;
    Ref<Button> finishButton, skipButton;
    FIELDS(watchSeconds, card, progressFill, headline, body, countdown, finishButton, skipButton)

    bool showing() const;
    /// The card was watched long enough to collect.
    bool canFinish() const { return watched_ >= watchSeconds; }
    void finish();
    void skip();

private:
    void onStart() override;
    void onFrame() override;
    void show();
    float watched_ = 0;
    int notice_ = 0;
};

} // namespace fm
