#pragma once
// NameTag: a small label floating over another player (their name) or over a creature in the catch
// books. It lives on the name-tag canvas and follows its target on screen, so it always faces the
// camera; a fish's tag keeps to height 1 over the water whatever the fish does.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/WorldLabel.h"

#include <string>

namespace fm {

class NameTag : public Behaviour {
public:
    Ref<Text> nameText;
    Ref<UiImage> boxTextRen;
    bool isFishTag = false;
    /// How high over its target's feet the tag floats.
    float height = 2.4f;
    FIELDS(nameText, boxTextRen, isFishTag, height)

    /// A new tag following `target`, made from the "NameTag" template on the name-tag canvas.
    static NameTag* createFor(Object& target);
    /// The tag following `target`, made when it has none yet.
    static NameTag* forTarget(Object& target);

    void turnOn(const std::string& newText);
    void turnOff();
    void enableMeshes();

    void onLateFrame() override;

private:
    Ref<WorldLabel> label_;
    std::string text_;
};

} // namespace fm
