#pragma once
// CharacterBody: the one rigged body every player character wears. It spawns the body model's parts
// as bone objects under its own object, puts the face on the head and the face relays on the root,
// and is where the dressing code finds the places it hangs things (hat, hair, face item, both hands,
// back) and the colour slots it sets (skin, eye colour). The body animator beside it moves the bones.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace fm {

class EyesScript;
class SkinnedMeshRenderer;

/// The attachment points of the body, each an empty part of the body model.
enum class BodyPoint { Head, Hair, Hat, Face, HandLeft, HandRight, Back };

class CharacterBody : public Behaviour {
public:
    /// The body model; its part names are the bone names every character clip uses.
    std::string model = "models/character/body.json";
    /// Skin colour as written in data (palette name or hex).
    std::string skin = "f2c29b";
    FIELDS(model, skin)

    /// The bone name of an attachment point ("HeadTop", "HoldR"...).
    static std::string_view pointName(BodyPoint point);
    /// The object of an attachment point; null before the body is built.
    Object* point(BodyPoint point) const;
    /// A bone of the body by part name; null when the model has none.
    Object* bone(std::string_view name) const;

    /// Tints the skin of the body and of the face pieces that show skin (nose, lids).
    void setSkinColour(vec4 linearColour);
    vec4 skinColour() const { return skinColour_; }
    /// Sets the iris colour of both eyes.
    void setEyeColour(vec4 linearColour);
    /// The face on the head (null before the body is built).
    EyesScript* face() const;
    /// The body's skinned renderer, for dressing code that rigs clothes onto the same bones.
    SkinnedMeshRenderer* renderer() const;

    void onCreate() override;
    /// Passes the body animation's events on to the player object above the body, where the held
    /// item, footsteps and the rest of the character listen.
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    vec4 skinColour_{1};
    bool built_ = false;
    void build();
};

} // namespace fm
