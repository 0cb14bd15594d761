#pragma once
// SpriteLookAtCam: the floating picture over a stall whose goods have no display of their own (recipes,
// wallpaper, flooring): the item's icon standing in the air, turned to the camera and bobbing slowly
// up and down. It fades in as the camera comes near and out as it leaves, so a room of pictures does
// not crowd the far view. A recipe's picture lies greyed on a blueprint sheet.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace fm {

class WorldSprite;

class SpriteLookAtCam : public Behaviour {
public:
    /// The camera sees the picture within this distance (the shops' pictures set it for the game's
    /// camera, which follows the player from well behind).
    float spriteViewDistance = 8.0f;
    FIELDS(spriteViewDistance)

    /// The picture and the card behind it (children "Sprite" and "Background").
    Ref<WorldSprite> spriteRen, background;
    /// The blueprint sheet behind a recipe, and where a recipe's picture lies on it.
    Ref<Object> bluePrintBackdrop, blueprintSpriteSpot;
    bool isBluePrint = false;
    glm::vec3 startingPos{0}, floatingPos{0};
    bool floatingUp = false;
    float bounceSpeed = 0;

    /// Shows the item's icon.
    void changeSprite(int itemNo);
    /// Lays the picture greyed on the blueprint sheet.
    void setAsBluePrint();
    /// The item shown; -1 for none.
    int shownItem() const { return itemNo_; }

    /// Highest swing of the bob either side of the resting place, and how long one swing takes.
    static constexpr float kBob = 0.15f, kSwingSeconds = 6.0f;

    void onCreate() override;
    void onEnable() override;
    void onLateFrame() override;

private:
    int itemNo_ = -1;
    bool cameraNear() const;
    void setColour(float alpha);
    void turnToCamera();
    /// Turns to the camera and moves the picture along its bob.
    void spriteFaceCamAndAdjust();
    /// Gives the sprite the item's icon once it can be drawn (icons need the renderer).
    void ensurePicture();
    Routine lookAtCam();
};

} // namespace fm
