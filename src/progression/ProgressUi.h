#pragma once
// Small builders for the progression pages and windows: cream cards, ink labels, pictures and
// buttons made in code under a parent, in the look of the rest of the interface.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace fm {

class Behaviour;
class Button;
class HeartContainer;

class Object;
class UiImage;
class UiRect;

namespace progressui {

inline constexpr glm::vec4 cream{0.988f, 0.957f, 0.89f, 1}, paper{0.965f, 0.918f, 0.816f, 1},
    ink{0.169f, 0.137f, 0.125f, 1}, teal{0.184f, 0.561f, 0.616f, 1}, coral{0.910f, 0.396f, 0.310f, 1},
    gold{0.965f, 0.788f, 0.271f, 1}, faded{0.169f, 0.137f, 0.125f, 0.45f}, track{0.839f, 0.776f, 0.651f, 1};

/// Where a rectangle sits in its parent: anchors, pivot, position and size as on every UiRect.
struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{0, 0}, size{100, 100};
};
/// Fills the parent, inset by `inset` on every side.
Place fill(float inset = 0);
/// A fixed-size rectangle whose anchor and pivot are the same point of the parent.
Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

Object* node(Object* parent, const std::string& name, const Place& place);
/// A rounded card; radius -1 makes a capsule or circle.
UiImage* card(Object* parent, const std::string& name, const Place& place, glm::vec4 colour, float radius,
              bool shadow = false);
Text* label(Object* parent, const std::string& name, const Place& place, const std::string& text, float size,
            TextAlign align = TextAlign::Left, bool bold = false, glm::vec4 colour = ink);
/// A label of fixed English words, shown in the player's language and redrawn when it changes.
Text* caption(Object* parent, const std::string& name, const Place& place, const std::string& english, float size,
              TextAlign align = TextAlign::Left, bool bold = false, glm::vec4 colour = ink);
UiImage* picture(Object* parent, const std::string& name, const Place& place, const std::string& source);
/// A capsule button with fixed English words on it; the action runs on a click.
Button* button(Object* parent, const std::string& name, const Place& place, const std::string& text, glm::vec4 colour,
               Behaviour* owner, std::function<void()> action);
/// A rounded list of squares of `squareSize`, four to a row, that scrolls: the card named `name` at
/// `place`, with the object the squares go under (their grid) returned.
Object* squareList(Object* parent, const std::string& name, const Place& place, glm::vec2 squareSize);
/// A row of five friendship hearts of size `heart`, each covering 20 points in quarters, as the talk
/// window shows; the hearts go into `out`.
Object* heartRow(Object* parent, const std::string& name, const Place& place, float heart,
                 std::vector<Ref<HeartContainer>>& out);
/// Shows "icon:N" (a cell of the icon sheet) or an item key's icon on an image.
void showPicture(UiImage& image, const std::string& source);
/// Labels shrink to fit: sets auto size between a floor and the label's own size.
void shrinkToFit(Text& text, float minSize = 12);

} // namespace progressui
} // namespace fm
