// The creator's model as a photographer's sitter: the slot's player for the slot buttons and the
// journal, and the residents for the windows that show who asks or offers something. Each portrait is
// a 512 x 512 PNG in the slot's folder, so it travels with the save it belongs to.
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/storage/FileSet.h"
#include "engine/storage/Files.h"
#include "items/catalogue/Inventory.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/WornModels.h"
#include "looks/face/EyesScript.h"
#include "residents/NPCDetails.h"
#include "residents/looks/NPCInventory.h"
#include "residents/looks/ResidentLooks.h"
#include "residents/looks/VillagerLooks.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "save/SlotPortrait.h"

#include <fmt/format.h>

namespace fm {

namespace {
constexpr const char* missingPhoto =
    "Couldn't find the file for the saved photo. Maybe delete it from the list of photos saved?";
/// Frames the model is given to settle into its pose before the picture.
constexpr int settleFrames = 5;

std::shared_ptr<Texture> readPortrait(const std::string& file) {
    Image image = decodeImage(files::readBytes(file));
    if (image.empty()) return nullptr;
    // The windows read their pictures bottom row first, as they do the pictures under data/.
    image.flipRows();
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->repeat = false;
    texture->name = file;
    return texture;
}
} // namespace

std::string CharacterCreatorScript::CharIconName() const {
    return SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->saveSlot() + SaveAndLoad::portraitName : std::string{};
}

std::string CharacterCreatorScript::CharIconNameWithId(int id) {
    return SaveLoad::slotFolder(id) + SaveAndLoad::portraitName;
}

std::string CharacterCreatorScript::NPCIconName(int npcId) const {
    if (!SaveLoad::saveOrLoad) return {};
    return fmt::format("{0}/npc{1}Image.png", SaveLoad::saveOrLoad->saveSlot(), npcId);
}

std::shared_ptr<Texture> CharacterCreatorScript::noFilePhoto() {
    if (!noFilePhoto_) {
        // The slot buttons' own teal, so a slot without a face reads as an empty frame, not an error.
        noFilePhoto_ = std::make_shared<Texture>(Image(SlotPortrait::size, SlotPortrait::size, {41, 150, 148, 255}));
        noFilePhoto_->repeat = false;
        noFilePhoto_->name = "no portrait";
    }
    return noFilePhoto_;
}

std::shared_ptr<Texture> CharacterCreatorScript::loadSlotPhoto() {
    const std::string file = CharIconName();
    log::info("slot portrait {}", file);
    if (!file.empty() && files::exists(file))
        if (auto texture = readPortrait(file)) return texture;
    log::info("{}", missingPhoto);
    return noFilePhoto();
}

std::shared_ptr<Texture> CharacterCreatorScript::loadSlotPhotoById(int slotId) {
    const std::string file = CharIconNameWithId(slotId);
    if (files::exists(file))
        if (auto texture = readPortrait(file)) return texture;
    log::info("{}", missingPhoto);
    return noFilePhoto();
}

std::shared_ptr<Texture> CharacterCreatorScript::loadNPCPhoto(int npcId) {
    const std::string file = NPCIconName(npcId);
    if (file.empty() || !files::exists(file)) {
        log::info("{}", missingPhoto);
        return nullptr;
    }
    return readPortrait(file);
}

CharacterCreatorScript::Shown CharacterCreatorScript::showForPortrait() {
    Shown before{object().activeSelf(), myCamera && myCamera->activeSelf(), isOpen};
    object().setActive(true);
    if (myCamera) myCamera->setActive(true);
    return before;
}

void CharacterCreatorScript::hideAfterPortrait(const Shown& before) {
    takingPhoto = false;
    if (myCamera) myCamera->setActive(before.camera);
    object().setActive(before.model);
    isOpen = before.open;
}

void CharacterCreatorScript::setCharForPicture() {
    if (const Inventory* inv = Inventory::instance()) SlotPortrait::pose(*this, *inv);
    if (myCamera) myCamera->setActive(true);
}

void CharacterCreatorScript::clearForHairDresserMirror() {
    object().setActive(true);
    if (myCamera) myCamera->setActive(true);
    if (createCharacterScreen) createCharacterScreen->setActive(false);
    equipToFace(-1);
    showingHeadItem = -1;
    if (const Inventory* inv = Inventory::instance()) {
        hairStyleNo = inv->playerHair;
        changeHairColourNo(inv->playerHairColour);
        equipHeadItem(inv->playerHair, -1);
    }
}

void CharacterCreatorScript::saveCharacterEdited() {
    Inventory* inv = Inventory::instance();
    if (!inv) return;
    inv->playerEyes = eyeStyleNo;
    inv->playerEyeColor = eyeColorNo;
    inv->skinTone = skinToneNo;
    inv->nose = noseNo;
    inv->mouth = mouthNo;
}

bool CharacterCreatorScript::setForNPCPicture(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    if (!d || !model || !onHeadPosition) return false;
    const NPCInventory* drawn = d->isAVillager ? VillagerLooks::record(npcId) : nullptr;
    if (d->isAVillager ? !drawn || !drawn->isVillager : !d->looks.isObject() || d->looks.size() == 0) return false;
    SlotPortrait::faceCamera(*this);
    lookingAtCamera = true;
    auto* body = model->get<CharacterBody>();
    worn::destroyRef(itemOnHead);
    worn::destroyRef(itemOnFace);
    worn::destroyRef(hairOnHead);
    auto dress = [&](const std::string& hair, vec4 hairColour, vec4 skin, vec4 iris, int eyes, int mouth, int nose,
                     int shirt) {
        if (!hair.empty()) hairOnHead = worn::spawnHair(*onHeadPosition, hair, creatorLayer);
        if (hairOnHead) worn::tint(*hairOnHead, hairColour);
        if (body) {
            body->setSkinColour(skin);
            body->setEyeColour(iris);
        }
        if (EyesScript* f = face()) {
            f->changeEyeMat(eyes, skin);
            f->changeMouthMat(mouth, skin);
            f->changeNose(nose, skin);
            f->changeEyeColor(iris);
            f->setEyesOpen();
        }
        onChangeShirt(shirt);
    };
    if (d->isAVillager) {
        // A generated resident wears its drawn looks through this model's own tables.
        const NPCInventory* l = drawn;
        const std::string hair = l->hairId >= 0 && static_cast<std::size_t>(l->hairId) < allHairStyles.size()
                                     ? allHairStyles[l->hairId]
                                     : "";
        dress(hair, getHairColour(l->hairColorId), getSkinTone(l->skinId), getEyeColour(l->eyeColorId), l->eyesId,
              l->mouthId, l->noseId, l->shirtId);
    } else {
        const ResidentLook look = ResidentLook::read(d->looks, d->key, "looks");
        const Inventory* inv = Inventory::instance();
        dress(look.hair, worn::colour(look.hairColour), worn::colour(look.skin), worn::colour(look.eyeColour),
              look.eyes, look.mouth, look.nose, look.shirt.empty() || !inv ? -1 : inv->idOfKey(look.shirt));
    }
    if (myCamera) myCamera->setActive(true);
    return true;
}

bool CharacterCreatorScript::takeAndSaveSlotPhoto() {
    SaveLoad* saves = SaveLoad::saveOrLoad;
    auto png = saves ? SlotPortrait::capture(*this) : std::nullopt;
    if (!png) return false;
    // The face is one of the files of the slot's save, written as the save writes its own: the slot's
    // list of files and their checksums is how a whole save is told from a damaged one, so a face
    // written beside the list would make the save it goes with read as damaged.
    try {
        files::commitSet(saves->saveSlot(), {{std::string(SaveAndLoad::portraitName + 1), std::move(*png)}});
    } catch (const std::exception& e) {
        log::warn("the slot portrait could not be written: {}", e.what());
        return false;
    }
    return true;
}

bool CharacterCreatorScript::takeNPCAndSave(int npcId) { return captureInto(NPCIconName(npcId)); }

bool CharacterCreatorScript::captureInto(const std::string& file) {
    auto png = file.empty() ? std::nullopt : SlotPortrait::capture(*this);
    if (!png) return false;
    // A picture that cannot be written is only a missing face: the save it goes with stands.
    try {
        files::writeBytes(file, *png);
    } catch (const std::exception& e) {
        log::warn("the portrait {} could not be written: {}", file, e.what());
        return false;
    }
    return true;
}

void CharacterCreatorScript::takeSlotPhotoAndSave() {
    // Taken in one frame: the save that asks for it writes its records in the same breath, and the
    // face must be the one that goes with them.
    const Shown before = showForPortrait();
    takingPhoto = true;
    setCharForPicture();
    takeAndSaveSlotPhoto();
    hideAfterPortrait(before);
}

void CharacterCreatorScript::takeNPCPhoto(int npcId) {
    if (!NPCDetails::get(npcId)) return;
    for (int queued : portraitQueue_)
        if (queued == npcId) return;
    portraitQueue_.push_back(npcId);
    // One sitter at a time: a window asking for several faces at once gets them one after another.
    if (portraitQueue_.size() == 1) {
        showForPortrait();
        startRoutine(residentPortraits(), "portraits");
    }
}

void CharacterCreatorScript::takeAllNPCName() {
    for (int n = 0; n < 12; ++n) takeNPCPhoto(n);
}

Routine CharacterCreatorScript::residentPortraits() {
    while (!portraitQueue_.empty()) {
        const int npcId = portraitQueue_.front();
        takingPhoto = true;
        // A resident without looks yet keeps no picture rather than someone else's face.
        if (setForNPCPicture(npcId)) {
            if (charAnim) charAnim->rebind();
            for (int i = 0; i < settleFrames; ++i) co_await nextFrame();
            if (EyesScript* f = face()) f->setEyesOpen();
            takeNPCAndSave(npcId);
            if (NPCDetails* d = NPCDetails::get(npcId)) d->portrait.reset();
        }
        portraitQueue_.pop_front();
    }
    // Hidden once after the last sitter, unless the creation screen or the mirror shows the model.
    takingPhoto = false;
    if (!isOpen) {
        if (myCamera) myCamera->setActive(false);
        object().setActive(false);
    }
}

} // namespace fm
