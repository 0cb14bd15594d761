#include "save/SlotPortrait.h"

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/creation/CharacterCreatorScript.h"

namespace fm {

std::optional<std::vector<std::uint8_t>> SlotPortrait::take() {
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    const Inventory* inv = Inventory::instance();
    if (!creator || !inv || !creator->myCamera) return std::nullopt;
    Camera* camera = creator->myCamera->get<Camera>();
    if (!camera || !camera->target) return std::nullopt;
    Object& model = creator->object();
    const bool modelWasActive = model.activeSelf(), cameraWasActive = creator->myCamera->activeSelf();
    const bool wasOpen = creator->isOpen;
    model.setActive(true);
    creator->myCamera->setActive(true);
    creator->changeHairStyle(inv->playerHair);
    creator->changeHairColourNo(inv->playerHairColour);
    creator->changeEyeStyle(inv->playerEyes);
    creator->changeEyeColor(inv->playerEyeColor);
    creator->changeSkinTone(inv->skinTone);
    creator->changeNose(inv->nose);
    creator->changeMouth(inv->mouth);
    Renderer::renderCamera(*camera);
    Image picture = camera->target->read();
    creator->myCamera->setActive(cameraWasActive);
    model.setActive(modelWasActive);
    creator->isOpen = wasOpen;
    if (picture.empty()) return std::nullopt;
    // The creator's picture is taller than wide; the portrait is its upper square, around the face.
    Image square(size, size, {246, 234, 208, 255});
    const int left = (picture.width - size) / 2;
    square.paste(picture, -left, 0);
    return encodePng(square);
}

} // namespace fm
