#pragma once
// WritableSign: the part of a shown thing that shows its tile's text. A board shows the words in a
// little card floating over it, readable from a few steps away; a wheel turns to the angle its text
// names, slowing down over four seconds with ever slower ticks, so everyone standing by watches the
// same spin end on the same wedge; a canopy stretches its roof to the size written on it ("3x5x1":
// three tiles across, five deep); an aquarium shows at each of its places the fish its text names.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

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
    /// The roof stretched by the text (the model's "roof" part), or none.
    Ref<Object> roofToScale;
    /// An aquarium: its fish places (the model's "tankFish0", "tankFish1", ... parts), by index.
    bool isAnimalTank = false;
    std::vector<Ref<Object>> fishObjects;

    /// What an aquarium without a text shows: five empty places.
    static constexpr const char* kEmptyTank = "<-1> <-1> <-1> <-1> <-1>";
    /// A roof's unwritten scale, and how far it may stretch each way (in tiles).
    static constexpr float kRoofHeightScale = 4, kRoofMostTiles = 12;
    /// A shown fish is this long, and scales in after a second's wait at twice this rate a second.
    static constexpr float kTankFishLength = 0.55f, kScaleRate = 2;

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
    /// A roof's text as its scale: (first, 4, second) of "AxBxC", each part not a number counting
    /// 0 and each kept within the roof's reach; false for a text of fewer than three parts.
    static bool roofScaleOf(const std::string& text, vec3& scale);
    /// The fish item an aquarium text's part names ("<id>"), or -1 for an empty place, a number that
    /// is not a fish and a part that is not a number.
    static int fishOfPart(const std::string& part);

    /// Shows at place `index` of an aquarium the fish its text part names, or empties it.
    void ShowAFish(int index, const std::string& text);
    /// The fish item shown at each place (-1 for none).
    const std::vector<int>& fishShown() const { return fishShown_; }

    void onLateFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine spinTo(float angle);
    Routine makeTickSounds(float spinTime);
    Routine EnableObjectAndScaleIn(Ref<Object> place);
    Routine DisableObjectAndScaleOut(Ref<Object> place);
    void showWords(bool on);
    void showTank(const std::string& text);
    void showRoof(const std::string& text);
    std::vector<int> fishShown_;
    std::vector<Ref<Object>> fishModels_;
    Ref<Object> card_;
    Ref<Text> cardText_;
    std::string shown_;
};

} // namespace fm
