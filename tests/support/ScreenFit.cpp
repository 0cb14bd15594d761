/*
 * Walks the rectangles under a root object, drops those the rules pass over, and holds the rest to
 * the screen's bounds and then to the optional button and text rules. Expectations do not stop the
 * walk, so one call can report several objects.
 */
#include "support/ScreenFit.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm::test {

void expectInside(Object& root, glm::vec2 screen, const std::string& label, const FitRules& rules) {
    std::vector<UiRect*> rects;
    root.getAllInChildren(rects);
    for (UiRect* rect : rects) {
        const Object& object = rect->object();
        if (object.get<Canvas>()) continue;
        if (rules.activeOnly && !object.activeInHierarchy()) continue;
        if (rules.skipEmpty && rect->size() == glm::vec2(0)) continue;
        // The search starts at the parent, so an object's own mask does not exempt it.
        if (const Object* parent = object.parent(); rules.skipMasked && parent && parent->getInParents<Mask>())
            continue;
        const std::string name = label + ": " + object.name;
        for (const auto& corner : rect->worldCorners()) {
            EXPECT_GE(corner.x, -0.5f) << name;
            EXPECT_GE(corner.y, -0.5f) << name;
            EXPECT_LE(corner.x, screen.x + 0.5f) << name;
            EXPECT_LE(corner.y, screen.y + 0.5f) << name;
        }
        if (rules.touchSizedButtons && object.get<Button>() && screen == glm::vec2(1280, 720)) {
            // Size is in canvas units and the scale turns it into pixels: 88 units at scale 0.5
            // are 44 pixels, just above the limit.
            const float scale = rect->canvas() ? rect->canvas()->scaleFactor() : 1;
            EXPECT_GE(rect->size().y * scale, 43.9f) << name;
            EXPECT_GE(rect->size().x * scale, 43.9f) << name;
        }
        if (Text* text = object.get<Text>(); rules.textFits && text && !text->wrap && !text->autoSize) {
            EXPECT_LE(text->preferredWidth(), rect->size().x + 1) << name << " \"" << text->text << "\"";
        }
    }
}

std::pair<glm::vec2, glm::vec2> boxOf(const Object& o) {
    // Both start beyond any expected coordinate, so the first corner replaces them.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& c : o.get<UiRect>()->worldCorners()) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi};
}

} // namespace fm::test
