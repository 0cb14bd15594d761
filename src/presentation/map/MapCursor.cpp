/*
 * Animates the map cursor with routines: one runs on to move the brackets, while short ones time a
 * press and a ping. The bracket routine learns of state changes only through spread(), which gives
 * 5 while pressing, otherwise 15 while hovering and 10 at rest. SetHovering drives the name tag
 * alone and does not touch the hovering flag.
 */
#include "presentation/map/MapCursor.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "presentation/map/MapIcon.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(MapCursor)

void MapCursor::onEnable() {
    startRoutine(cursorWorks(), "cursorWorks");
    if (placePingTrans) {
        placePingTrans->object().setLocalScale(glm::vec3(1));
        // This is the state a finished ping leaves behind: full size in the faded colour.
        placePingTrans->color = fadedPlaceColor;
    }
}

void MapCursor::SetHovering(const mapIcon* mIcon) {
    // A marker without a name is treated like no marker, so an empty tag is not shown.
    if (!mIcon || mIcon->IconName.empty()) {
        if (nameTagObject) nameTagObject->setActive(false);
        return;
    }
    ShowNameTag(*mIcon);
}

void MapCursor::ShowNameTag(const mapIcon& icon) {
    if (nameTagText) nameTagText->text = TransLoaderHalper::ToTrans(icon.IconName);
    if (nameTagObject) nameTagObject->setActive(true);
}

void MapCursor::PressDownOnButton() {
    // The earlier routine must stop first, or its timer would clear pressing too soon after a
    // second quick press.
    stopRoutine(pressDelay);
    pressDelay = startRoutine(pressingDelay(), "pressingDelay");
}

void MapCursor::PlaceButtonPing() { startRoutine(placePing(), "placePing"); }

Routine MapCursor::cursorWorks() {
    // The brackets ease toward their spread; a change of spread starts a new, slow-starting glide.
    while (true) {
        co_await nextFrame();
        float t = 0;
        const float target = spread();
        do {
            co_await nextFrame();
            const float fraction = std::clamp(t, 0.0f, 1.0f);
            const std::pair<Object*, glm::vec2> brackets[] = {{topLeft.get(), topLeftPos},
                                                              {topRight.get(), topRightPos},
                                                              {bottomLeft.get(), bottomLeftPos},
                                                              {bottomRight.get(), bottomRightPos}};
            for (auto [bracket, direction] : brackets) {
                UiRect* rect = bracket ? bracket->get<UiRect>() : nullptr;
                if (!rect) continue;
                const glm::vec2 old = rect->localPosition();
                // The fraction applies to the gap still left and grows from 0 to 1 in a quarter of
                // a second, so the glide starts slowly and lands exactly. For a spread of 10 the
                // top left bracket ends at (-10, 10).
                rect->setLocalPosition(old + (direction * target - old) * fraction);
            }
            t = std::clamp(t + 4 * Time::delta(), 0.0f, 1.0f);
        } while (spread() == target);
    }
}

Routine MapCursor::pressingDelay() {
    pressing = true;
    for (float timer = 0; timer < 0.25f; timer += Time::delta()) co_await nextFrame();
    pressing = false;
}

Routine MapCursor::placePing() {
    float timer = 0;
    co_await nextFrame();
    while (true) {
        timer += Time::delta();
        const float f = std::clamp(2 * timer, 0.0f, 1.0f);
        if (placePingTrans) {
            placePingTrans->object().setLocalScale(glm::vec3(f));
            placePingTrans->color = glm::vec4(1) + (fadedPlaceColor - glm::vec4(1)) * f;
        }
        // Tested after the drawing step, so the last frame is drawn with f at 1, fully faded.
        if (timer >= 0.5f) break;
        co_await nextFrame();
    }
}

} // namespace fm
