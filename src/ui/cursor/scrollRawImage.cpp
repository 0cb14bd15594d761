/*
 * Works on its own copy of the image's uvRect: creation reads it, enabling may fit its height to
 * the screen, and each moving frame shifts it and writes it back.
 */
#include "ui/cursor/scrollRawImage.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"

#include <cmath>

namespace fm {

void scrollRawImage::onCreate() {
    if (!myimage) myimage = Ref<UiImage>(get<UiImage>());
    if (myimage) animatedRec = myimage->uvRect;
}

void scrollRawImage::onEnable() {
    if (!changeWithWindowSize || !myimage) return;
    float aspect = 0;
    if (const Camera* camera = Camera::main()) aspect = camera->aspect();
    // Written as a negation so that a NaN aspect also falls back to the window's size.
    if (!(aspect > 0)) {
        const glm::ivec2 size = Window::size();
        if (size.x > 0 && size.y > 0) aspect = float(size.x) / float(size.y);
    }
    // A width of 4 tiles at an aspect of 2 gives a height of 2.
    if (aspect > 0) animatedRec.w = animatedRec.z / aspect;
    myimage->uvRect = animatedRec;
}

void scrollRawImage::onFrame() {
    if (!myimage) return;
    if (!button || button->hovering) {
        // Kept within one tile so the offset never grows large enough to lose precision.
        animatedRec.x = std::fmod(animatedRec.x + speed, 1.0f);
        if (vertToo) animatedRec.y = std::fmod(animatedRec.y + speed, 1.0f);
        myimage->uvRect = animatedRec;
    }
    // Runs even while the pattern stands still, so an unhovered button's tint is followed too.
    if (matchColor && matchColor->color != myimage->color) myimage->color = matchColor->color;
}

void scrollRawImage::setColour(glm::vec4 colour) {
    if (myimage) myimage->color = colour;
}

REGISTER_BEHAVIOUR(scrollRawImage)

} // namespace fm
