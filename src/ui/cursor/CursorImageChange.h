#pragma once
// CursorImageChange: the cursor of the menus. With a controller it rests on the selected button, so
// the player sees where the selection is; while an item is dragged in an item window it slides to
// the drag offset and changes its picture, and dips when another item is picked. It also shows the
// large hover box of buttons that carry a special tool-tip. The main one is published in `change`.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/windows/CopyRectSize.h"
#include "ui/windows/HoverToolTipOnButton.h"

#include <string>

namespace fm {

class CursorImageChange : public Behaviour {
public:
    static CursorImageChange* change;

    Ref<UiImage> cursorImage;
    /// Pictures ("icon:N" or an address) at rest, while dragging, and while moving between them.
    std::string normalCursor, dragCursor, startDragCursor;
    vec3 dragPos{18, -18, 0};
    bool isMainCursor = true;
    Ref<Text> specialHoverText, specialHoverDesc;
    Ref<UiImage> specialHoverImage;
    Ref<Object> specialHoverBox;
    glm::vec4 defaultHoverColour{0.965f, 0.918f, 0.816f, 1};
    /// Where the hover box sits, relative to the cursor.
    vec2 hoverBoxOffset{24, -36};
    /// A soft ring laid over whatever a pad or the keys stand on (optional).
    Ref<CopyRectSize> selectionGlow;
    FIELDS(cursorImage, normalCursor, dragCursor, startDragCursor, dragPos, isMainCursor, specialHoverText,
           specialHoverDesc, specialHoverImage, specialHoverBox, defaultHoverColour, hoverBoxOffset, selectionGlow)

    Ref<HoverToolTipOnButton> buttonHovering;
    RoutineHandle specialHoveringRoutine;

    void setNewHovering(HoverToolTipOnButton* newHovering);
    /// While `element` stays the selection, the cursor rests at `point` (a window position) instead of
    /// the element's corner; an element that moves takes the cursor along.
    void restOn(Object& element, vec2 point);

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onFrame() override;

private:
    Routine cursorRoutine();
    Routine moveCursorToPos(vec3 desiredPos, std::string startingSprite, std::string endingSprite);
    Routine specialHovering();
    static int draggedItem();
    void follow();
    void ringSelection(UiRect* target);
    Ref<Object> restingOn_;
    vec2 restOffset_{0};
};

} // namespace fm
