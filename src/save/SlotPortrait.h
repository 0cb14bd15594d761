#pragma once
// SlotPortrait: the square picture of a slot's player that its slot button shows ("SaveIcon.png",
// 512 x 512). It is photographed from the character creator's model, dressed in the local player's
// looks, by the creator's own camera, in one frame, so two requests can never mix their faces.
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fm {

class CharacterCreatorScript;
class Inventory;

class SlotPortrait {
public:
    /// Dresses the creator's model as the local player: face, hair, colours, and the hat, face item and
    /// shirt the player wears. Also used by the mirror of the hair salon.
    static void pose(CharacterCreatorScript& creator, const Inventory& inv);
    /// PNG bytes of what the creator's camera shows now, cut to the portrait's square.
    static std::optional<std::vector<std::uint8_t>> capture(CharacterCreatorScript& creator);
    /// Turns the model square to the camera and the camera back to its framing of the model.
    static void faceCamera(CharacterCreatorScript& creator);
    static constexpr int size = 512;
    /// The portrait's square, head and shoulders, cut from the creator camera's whole-figure picture.
    static Image faceSquare(const Image& picture);
};

} // namespace fm
