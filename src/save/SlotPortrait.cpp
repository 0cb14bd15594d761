#include "save/SlotPortrait.h"

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/face/EyesScript.h"

namespace fm {

void SlotPortrait::pose(CharacterCreatorScript& creator, const Inventory& inv) {
    // Looking straight at the camera, with the hat, face item and shirt the player wears now.
    creator.takingPhoto = true;
    creator.lookingAtCamera = true;
    creator.lookTimer = 8;
    creator.changeEyeStyle(inv.playerEyes);
    creator.changeEyeColor(inv.playerEyeColor);
    const EquipWindow& worn = EquipWindow::equip();
    const int hat = worn.hatSlot.isEmpty() ? -1 : worn.hatSlot.itemNo;
    creator.showingHeadItem = hat;
    creator.hairStyleNo = inv.playerHair;
    creator.changeHairColourNo(inv.playerHairColour);
    creator.equipHeadItem(inv.playerHair, hat);
    creator.changeMouth(inv.mouth);
    creator.changeNose(inv.nose);
    creator.changeSkinTone(inv.skinTone);
    creator.equipToFace(worn.faceSlot.isEmpty() ? -1 : worn.faceSlot.itemNo);
    creator.onChangeShirt(worn.shirtSlot.isEmpty() ? -1 : worn.shirtSlot.itemNo);
    if (EyesScript* face = creator.face()) face->setEyesOpen();
    creator.takingPhoto = false;
}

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
    pose(*creator, *inv);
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
