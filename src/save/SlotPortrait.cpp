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

#include <algorithm>

namespace fm {

Image SlotPortrait::faceSquare(const Image& picture) {
    // The creator's camera frames the whole figure, head at the top and centred: the portrait is the
    // square around the head and shoulders, enlarged so the face reads on a small slot button.
    const float side =
        std::min(0.625f * static_cast<float>(std::min(picture.width, size)), static_cast<float>(picture.height));
    const float left = 0.5f * (static_cast<float>(picture.width) - side);
    Image square(size, size, {0, 0, 0, 0});
    const float step = side / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Bilinear: the four source pixels around this one's centre.
            const float sx = std::clamp(left + (static_cast<float>(x) + 0.5f) * step - 0.5f, 0.0f,
                                        static_cast<float>(picture.width - 1));
            const float sy =
                std::clamp((static_cast<float>(y) + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(picture.height - 1));
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, picture.width - 1), y1 = std::min(y0 + 1, picture.height - 1);
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            const glm::vec4 top = glm::mix(glm::vec4(picture.at(x0, y0)), glm::vec4(picture.at(x1, y0)), fx);
            const glm::vec4 bottom = glm::mix(glm::vec4(picture.at(x0, y1)), glm::vec4(picture.at(x1, y1)), fx);
            square.set(x, y, glm::u8vec4(glm::mix(top, bottom, fy) + 0.5f));
        }
    return square;
}

void SlotPortrait::faceCamera(CharacterCreatorScript& creator) {
    // The turntable may have been left turned by the player; a portrait is always taken face on.
    if (creator.CharacterRotateTransform) creator.CharacterRotateTransform->setLocalRotation(quat(1, 0, 0, 0));
    if (creator.myCamera) creator.myCamera->setPositionAndRotation(creator.orignalPos, creator.originalRot);
}

void SlotPortrait::pose(CharacterCreatorScript& creator, const Inventory& inv) {
    // Looking straight at the camera, with the hat, face item and shirt the player wears now.
    faceCamera(creator);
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

std::optional<std::vector<std::uint8_t>> SlotPortrait::capture(CharacterCreatorScript& creator) {
    Camera* camera = creator.myCamera ? creator.myCamera->get<Camera>() : nullptr;
    if (!camera || !camera->target) return std::nullopt;
    Renderer::renderCamera(*camera);
    Image picture = camera->target->read();
    if (picture.empty()) return std::nullopt;
    return encodePng(faceSquare(picture));
}

} // namespace fm
