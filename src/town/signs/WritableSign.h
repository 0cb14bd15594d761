#pragma once
// WritableSign: the part of a shown notice board or fortune wheel that shows its tile's text. A board
// shows the words in a little card floating over it, readable from a few steps away; a wheel turns
// to the angle its text names, slowing down over four seconds with ever slower ticks, so everyone
// standing by watches the same spin end on the same wedge.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <string>

namespace fm {

class Model;
class Text;

class WritableSign : public Behaviour {
public:
    /// Where the words show (the model's "signText" part, on the board's face), or none.
    Ref<Object> signText;
    /// The wheel that turns (the model's "spin" part), or none.
    Ref<Object> toSpin;
    /// The angle the wheel was last sent to.
    float currentSpinSetTo = 0;
    /// The wheel turns about its own z axis, else about y.
    bool spinOnZ = true;
    FIELDS(spinOnZ)

    /// How long a spin lasts, and the first gap between its ticks (each gap grows by as much again).
    static constexpr float kSpinSeconds = 4;
    static constexpr float kTickStep = 0.01f;
    /// How near the local player a board's words are shown, in units (seven tiles).
    static constexpr float kReadableFrom = 14;

    /// A model with a part that shows a text, so the view must be spawned with its parts.
    static bool wantsParts(const Model& model);
    /// Takes the parts it shows the text on from a view spawned with its parts.
    static void fitTo(Object& shown);

    /// A floating card over `over` (raised by `offset`) on the cards' canvas, and its text; none when
    /// the scene has no cards.
    static Object* makeCard(Object& over, vec3 offset, Text*& words);

    /// Shows the text of tile (x, y): the words, or the wheel's angle.
    void updateSignText(int x, int y);
    const std::string& shownText() const { return shown_; }

    /// The angle a wheel ends on after `spinTime` of a spin from `from` to `target` (whole turns
    /// included, before wrapping): about z at least half a turn and four whole turns more, about y
    /// the short way round and one whole turn more.
    static float spinEnd(float from, float target, bool aboutZ);
    /// A wheel's text as an angle: a number in degrees, 0 when it is not one.
    static float angleOf(const std::string& text);

    void onLateFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine spinTo(float angle);
    Routine makeTickSounds(float spinTime);
    void showWords(bool on);
    Ref<Object> card_;
    Ref<Text> cardText_;
    std::string shown_;
};

} // namespace fm
