#pragma once
// ResidentLook: the authored looks of one resident, the "looks" object of its definition: its own
// hair model and colour, its skin, eye style and colour, mouth and nose (indices into the creator's
// face tables), its clothes and any hat or face item (item keys), and whether it is a child, drawn
// smaller with a larger head. Generated villagers author no looks: theirs are drawn at move-in.
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

class Json;

struct ResidentLook {
    /// The hair model (a file of models/hair/ or models/residents/) and its colour.
    std::string hair, hairColour = "6b4226";
    /// Skin colour and iris colour (palette names or hex).
    std::string skin = "f2c29b", eyeColour = "5a3a22";
    /// Indices into the creator's eye styles, mouths and noses.
    int eyes = 0, mouth = 0, nose = 0;
    /// Item keys of the clothes; empty for none (bare feet, no hat).
    std::string shirt, pants, shoes, hat, faceItem;
    FIELDS(hair, hairColour, skin, eyeColour, eyes, mouth, nose, shirt, pants, shoes, hat, faceItem)

    /// Reads a definition's "looks" object; unknown fields are refused naming `file` and `entry`.
    static ResidentLook read(const Json& looks, const std::string& file, const std::string& entry);
    /// What in the look is missing or unknown: the hair model, item keys of the wrong kind, face
    /// indices outside the creator's tables. Empty when all is well. Needs the catalogue and creator.
    std::vector<std::string> problems(const std::string& who) const;
};

} // namespace fm
