#pragma once
// A character creator with the option lists a player chooses from, for tests of looks and equipment.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "looks/creation/CharacterCreatorScript.h"

#include <string>
#include <vector>

namespace fm::test {

/// A creator on an inactive "Creator" object, with twenty hair styles (`hairStyles`, or the crop twenty
/// times), six hair colours, seventeen eye shapes, five eye colours, six skin tones, two mouths, two
/// noses and two shirts. The caller sets anything else it needs, then activates the object.
inline CharacterCreatorScript& unstartedCreator(std::vector<std::string> hairStyles = {}) {
    Object* tables = Scene::current().create("Creator");
    tables->setActive(false);
    auto* creator = tables->add<CharacterCreatorScript>();
    creator->allHairStyles =
        hairStyles.empty() ? std::vector<std::string>(20, "models/hair/hair_crop.json") : std::move(hairStyles);
    creator->allHairColours = {"ink", "gold", "coral", "cream", "teal", "wood"};
    creator->allEyeTypes.assign(17, "eye");
    creator->eyeColours = {"ink", "teal", "leaves", "stone", "gold"};
    creator->skinTones = {"cream", "f2c29b", "d9a077", "b87a50", "8d5a3a", "5e3b26"};
    creator->mouthTypes = {"smile", "grin"};
    creator->noseMeshes = {"button", "long"};
    creator->allShirts = {"stripedShirt", "plainTee"};
    return *creator;
}

} // namespace fm::test
