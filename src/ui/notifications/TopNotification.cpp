/*
 * Fills the banner's two lines and types them in, the main line first and the small one after it.
 * setText only prepares the lines; startShowText or showTextWhole has to follow to reveal them,
 * and both stop a typing run still in progress so that it cannot go on changing the letter counts.
 */
#include "ui/notifications/TopNotification.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "input/phone/TransLoader.h"

namespace fm {

void TopNotification::onCreate() { myTrans = Ref<UiRect>(get<UiRect>()); }

void TopNotification::setText(const std::string& text, const std::string& subText) {
    if (!notificationText) return;
    notificationText->setText(TransLoaderHalper::ToTrans(text));
    if (!littleText) return;
    if (subText.empty()) {
        // An inactive small line also tells typeLetters to stop after the main one.
        littleText->object().setActive(false);
        notificationText->maxVisible = 0;
        return;
    }
    littleText->object().setActive(true);
    littleText->setText(TransLoaderHalper::ToTrans(subText));
    littleText->maxVisible = 0;
}

void TopNotification::startShowText() {
    stopRoutines("typeLetters");
    startRoutine(typeLetters(), "typeLetters");
}

void TopNotification::showTextWhole() {
    stopRoutines("typeLetters");
    if (notificationText) notificationText->maxVisible = -1;
    if (littleText) littleText->maxVisible = -1;
}

Routine TopNotification::typeLetters() {
    co_await seconds(0.1);
    if (!notificationText) co_return;
    // Measured once, after the short wait, so the count fits the text in place by then.
    const int length = notificationText->parsedLength();
    // One letter per frame, so the speed follows the frame rate. The count starts at zero and
    // includes the full length: five letters take six frames.
    for (int shown = 0; shown <= length; ++shown) {
        notificationText->maxVisible = shown;
        co_await nextFrame();
    }
    notificationText->maxVisible = -1;
    if (!littleText || !littleText->object().activeSelf()) co_return;
    const int subLength = littleText->parsedLength();
    for (int shown = 0; shown <= subLength; ++shown) {
        littleText->maxVisible = shown;
        co_await nextFrame();
    }
    littleText->maxVisible = -1;
}

REGISTER_BEHAVIOUR(TopNotification)

} // namespace fm
