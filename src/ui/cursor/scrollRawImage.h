#pragma once
// scrollRawImage: a tiled pattern that drifts slowly across a window's background or a button. On a
// button it stands still until the button is hovered, so the drift says "this one". It can follow
// the colour of another image (a tinted button) and keep its tiles square on any screen shape.
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiImage.h"
#include "ui/buttons/InvButton.h"

namespace fm {

class scrollRawImage : public Behaviour {
public:
    Ref<UiImage> myimage;
    Ref<InvButton> button;
    /// Texture widths the pattern moves each frame.
    float speed = 0.001f;
    Ref<UiImage> matchColor;
    bool vertToo = false;
    bool changeWithWindowSize = false;
    FIELDS(myimage, button, speed, matchColor, vertToo, changeWithWindowSize)

    /// The part of the pattern shown (x, y, width, height), read from the image at creation.
    glm::vec4 animatedRec{0, 0, 1, 1};

    void setColour(glm::vec4 colour);

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
};

} // namespace fm
