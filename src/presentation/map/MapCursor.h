#pragma once
// MapCursor: the cross-hair of the full map page. Four corner brackets ring a fixed point that the
// map pans under; they pull in while the cursor is pressed and glide back out, a name tag shows the
// name of the marker under it, and a ping grows and fades where a marker is placed or removed. The
// map window reads the cursor's place to find markers, name the area and place new markers.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/glm.hpp>

namespace fm {

class mapIcon;

class MapCursor : public Behaviour {
public:
    Ref<Object> topLeft, topRight, bottomLeft, bottomRight;
    Ref<UiImage> placePingTrans;
    glm::vec4 fadedPlaceColor{1, 1, 1, 0};
    Ref<Object> nameTagObject;
    Ref<Text> nameTagText;
    bool pressing = false;
    bool hovering = false;
    FIELDS(topLeft, topRight, bottomLeft, bottomRight, placePingTrans, fadedPlaceColor, nameTagObject, nameTagText,
           pressing, hovering)

    glm::vec2 topLeftPos{-1, 1}, topRightPos{1, 1}, bottomLeftPos{-1, -1}, bottomRightPos{1, -1};
    RoutineHandle pressDelay;

    /// The marker under the cursor this frame, or none: its name shows in the tag.
    void SetHovering(const mapIcon* mIcon);
    void ShowNameTag(const mapIcon& icon);
    void setPressing(bool isPressing) { pressing = isPressing; }
    /// A marker was clicked: the brackets pull in for a quarter of a second.
    void PressDownOnButton();
    /// A marker was placed or removed: a ping grows and fades over half a second.
    void PlaceButtonPing();
    /// The spread the brackets are easing toward now.
    float spread() const { return pressing ? 5.0f : hovering ? 15.0f : 10.0f; }

    void onEnable() override;

private:
    Routine cursorWorks();
    Routine pressingDelay();
    Routine placePing();
};

} // namespace fm
