#pragma once
// PlayerHouseExterior: the outside of a house, drawn from its exterior record. Every house that lets
// its owner restyle it carries one: the level (tent, cabin, house, two storeys) sets the shape, and
// the record picks the wall base, roof, windows, door and fence from the options below, the pattern of
// the walls, details and roof, and a tint for each of the three. The shapes are built into four
// meshes (walls, details, roof, and the untinted glass and greenery) so that a tint is a colour on
// one material. The same model draws the editor's preview.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace fm {

class Material;
class MeshRenderer;
struct HouseExterior;

class PlayerHouseExterior : public Behaviour {
public:
    /// The kinds of part a record chooses and the editor's buttons change.
    enum houseParts : int { houseBase = 0, door = 1, window = 2, roof = 3, houseDetailsColor = 4, fence = 5 };

    /// How many options each kind offers; every level draws every option.
    static constexpr int kRoofs = 4, kBases = 4, kWindows = 4, kDoors = 4, kFences = 5;
    /// Patterns (textures) of the walls, the details and the roof.
    static constexpr int kWallMats = 6, kHouseMats = 6, kRoofMats = 6;
    static constexpr int kLevels = 4;
    /// The paints of the editor, as "#RRGGBB".
    static constexpr std::array<std::string_view, 12> kPaints = {"#FFFFFF", "#F6EAD0", "#F6C945", "#E8654F",
                                                                 "#C0506A", "#9C7BC8", "#5C8FD6", "#2F8F9D",
                                                                 "#74B84E", "#557D57", "#A87B52", "#4A4A52"};

    /// The names the editor shows for the options and patterns.
    static std::string_view optionName(houseParts part, int index);
    static std::string_view patternName(houseParts part, int index);
    /// How many options of a kind (the patterns for `houseDetailsColor`).
    static int optionCount(houseParts part);
    static int patternCount(houseParts part);

    /// The tint of a "#RRGGBB" text; white for anything else.
    static glm::vec3 tintOf(std::string_view text);
    /// "#" and the colour's six uppercase hexadecimal digits.
    static std::string tintText(glm::vec3 colour);

    /// Draws the record at the given level (clamped to the levels there are); the choices are kept
    /// within their tables, so a record from an old save or a peer never draws past them.
    void setExterior(const HouseExterior& record, int level);
    /// The record the model shows now (after clamping).
    int shownLevel() const { return level_; }
    const std::array<int, 9>& shownChoices() const { return choices_; }
    /// The three tints in use: walls, details, roof.
    glm::vec3 shownTint(int which) const;

    /// Gives a house view its drawn outside.
    static PlayerHouseExterior* fitTo(Object& shown);

    void onDestroy() override;

private:
    std::array<Ref<MeshRenderer>, 4> parts_{};
    int level_ = -1;
    /// roof, base, windows, door, fence, wallMat, houseMat, roofMat, level
    std::array<int, 9> choices_{};
    std::array<glm::vec3, 3> tints_{};
    MeshRenderer* part(int which, const char* name);
};

} // namespace fm
