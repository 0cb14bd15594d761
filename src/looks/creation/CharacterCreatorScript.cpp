/*
 * Sets up the creator's model and camera, opens and closes the screen, and turns the confirmed
 * looks into a player record. onCreate checks the look tables, then onStart builds a missing body,
 * detaches the camera, binds the buttons and switches everything off until openCharCreator shows
 * it. The chosen indices are the state shared with the model and screen code, which change them
 * while the player tries looks on. Confirming copies them into the Inventory before the intro or
 * the hosting starts. The colour and shirt lookups also serve callers that hold only an index.
 */
#include "looks/creation/CharacterCreatorScript.h"
#include "town/TownManager.h"

#include "engine/assets/Json.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/body/CharacterBody.h"
#include "looks/equip/WornModels.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/CutSceneScript.h"
#include "town/deeds/DeedManager.h"
#include "ui/title/TitleMenu.h"

namespace fm {

REGISTER_BEHAVIOUR(CharacterCreatorScript)

CharacterCreatorScript* CharacterCreatorScript::create = nullptr;

namespace {
/// What each table must hold at least: the randomiser and the saved looks rely on these sizes.
struct TableMinimum {
    const char* name;
    // A pointer to member, so one static list can check the tables of whichever creator instance
    // runs the check.
    std::vector<std::string> CharacterCreatorScript::*table;
    std::size_t minimum;
};
// The first five minimums equal the fixed counts in lookCount, so a shorter table would let the
// screen step past its end. The last three looks are counted from their tables, and two entries
// leave the randomiser something to change to.
const TableMinimum lookTableMinimums[] = {
    {"allHairStyles", &CharacterCreatorScript::allHairStyles, 20},
    {"allHairColours", &CharacterCreatorScript::allHairColours, 6},
    {"allEyeTypes", &CharacterCreatorScript::allEyeTypes, 17},
    {"eyeColours", &CharacterCreatorScript::eyeColours, 5},
    {"skinTones", &CharacterCreatorScript::skinTones, 6},
    {"mouthTypes", &CharacterCreatorScript::mouthTypes, 2},
    {"noseMeshes", &CharacterCreatorScript::noseMeshes, 2},
    {"allShirts", &CharacterCreatorScript::allShirts, 2},
};

// Clamps instead of failing: in a table of six, id 9 gives entry 5 and id -1 gives entry 0.
vec4 colourAt(const std::vector<std::string>& table, int id) {
    // An empty table gives white. This must come before the clamp, whose upper bound would
    // otherwise be -1, below its lower bound.
    if (table.empty()) return vec4(1);
    id = std::clamp(id, 0, static_cast<int>(table.size()) - 1);
    return worn::colour(table[static_cast<std::size_t>(id)]);
}
} // namespace

// Stops at the first table that is too short, so the error names one table even when several fall
// short.
void CharacterCreatorScript::checkLookTables(const std::string& source) const {
    for (auto& m : lookTableMinimums)
        if ((this->*m.table).size() < m.minimum)
            throw DataError(source, 0, m.name,
                            fmt::format("the table holds {} entries; the game needs at least {}",
                                        (this->*m.table).size(), m.minimum));
}

vec4 CharacterCreatorScript::getHairColour(int id) const { return colourAt(allHairColours, id); }
vec4 CharacterCreatorScript::getSkinTone(int id) const { return colourAt(skinTones, id); }
vec4 CharacterCreatorScript::getEyeColour(int id) const { return colourAt(eyeColours, id); }

// Does not clamp as the colours do: an index outside the table gives -1, which onChangeShirt takes
// as no shirt and answers with the plain T-shirt.
int CharacterCreatorScript::shirtItemId(int index) const {
    Inventory* inventory = Inventory::instance();
    if (!inventory || index < 0 || index >= static_cast<int>(allShirts.size())) return -1;
    return inventory->idOfKey(allShirts[static_cast<std::size_t>(index)]);
}

void CharacterCreatorScript::onCreate() {
    create = this;
    checkLookTables("the character creator");
}

void CharacterCreatorScript::onDestroy() {
    // Cleared only while it still points here, so destroying an older creator leaves a newer one
    // published.
    if (create == this) create = nullptr;
    changeEyeColourEvent.clear();
}

void CharacterCreatorScript::onStart() {
    // A body is spawned only when no model was authored and there is a turntable to carry it.
    if (CharacterRotateTransform && !model) {
        Object* bodyObject = Scene::current().create("Body", CharacterRotateTransform.get());
        auto* body = bodyObject->add<CharacterBody>();
        if (!bodyModel.empty()) body->model = bodyModel;
        model = bodyObject;
    }
    if (model) {
        model->setLayer(creatorLayer, true);
        if (!onHeadPosition) onHeadPosition = worn::headPoint(*model);
    }
    if (myCamera) {
        myCamera->setParent(nullptr, true);
        // Read after the camera has left its parent, as the pose that openCharCreator puts back on
        // each opening.
        orignalPos = myCamera->position();
        originalRot = myCamera->rotation();
        // A camera that already has a target keeps it. Otherwise one is made here and handed to
        // the screen's picture as well.
        if (auto* camera = myCamera->get<Camera>(); camera && !camera->target) {
            camera->target = std::make_shared<RenderTarget>(pictureWidth, pictureHeight);
            if (modelPicture) modelPicture->renderTarget = camera->target;
        }
    }
    // onFrame does nothing before this point, so the turntable and the gaze never run on a
    // half-built model.
    started_ = true;
    bindButtons();
    changeHairColour(hairColourNo);
    equipHeadItem(hairStyleNo, -1);
    if (createCharacterScreen) createCharacterScreen->setActive(false);
    if (myCamera) myCamera->setActive(false);
    // Comes last, after the model is dressed and the buttons are bound. openCharCreator switches
    // the object on again.
    object().setActive(false);
}

void CharacterCreatorScript::onEnable() {
    lookTimer = 8;
    lookingAtCamera = false;
}

void CharacterCreatorScript::onDisable() {
    // A flag left over from an interrupted wait would make the next hair change skip its jump.
    playingLookAtHairAnimation = false;
    lookingAtCamera = false;
}

void CharacterCreatorScript::openCharCreator() {
    showingHeadItem = -1;
    object().setActive(true);
    if (createCharacterScreen) createCharacterScreen->setActive(true);
    if (myCamera) myCamera->setActive(true);
    // Set before the looks are applied, because the eye and hair changes play their little
    // reactions only while the screen is open.
    isOpen = true;
    changeEyeColourOnModel(0);
    equipHeadItem(0, -1);
    changeHairColour(0);
    equipToFace(-1);
    changeSkinTone(1);
    // No item id: the model starts in the T-shirt mesh with the underclothes colour.
    onChangeShirt(-1);
    if (myCamera) myCamera->setPositionAndRotation(orignalPos, originalRot);
    refreshLabels();
}

void CharacterCreatorScript::closeCharCreator() {
    if (createCharacterScreen) createCharacterScreen->setActive(false);
    if (myCamera) myCamera->setActive(false);
    object().setActive(false);
    isOpen = false;
}

void CharacterCreatorScript::saveCharSetUp() {
    Inventory* inventory = Inventory::instance();
    // There is no record to write to, so confirming fails here before any of the choices is
    // stored.
    if (!inventory) fail("the character creator confirmed without a player record");
    inventory->playerHair = hairStyleNo;
    inventory->playerEyes = eyeStyleNo;
    inventory->playerEyeColor = eyeColorNo;
    inventory->playerHairColour = hairColourNo;
    inventory->skinTone = skinToneNo;
    inventory->nose = noseNo;
    inventory->mouth = mouthNo;
    EquipWindow& equip = EquipWindow::equip();
    // The screen offers no choice of trousers, so each new character gets the item keyed by
    // shorts. The shirt's index is turned into an item id in the same way, since the slots hold
    // ids and not table indices.
    equip.pantsSlot.updateSlotContentsAndRefresh(inventory->idOfKey(shorts), 1);
    equip.shirtSlot.updateSlotContentsAndRefresh(shirtItemId(shirtNo), 1);
    equip.resetSent();
    std::string name = nameBox ? nameBox->text : std::string{};
    std::string island = islandNameBox ? islandNameBox->text : std::string{};
    // An empty or absent box takes the default name.
    inventory->playerName = name.empty() ? defaultPlayerName : name;
    inventory->islandName = island.empty() ? defaultIslandName : island;
    if (createCharacterScreen) createCharacterScreen->setActive(false);
    if (myCamera) myCamera->setActive(false);
    object().setActive(false);
    CharLevelManager::recipesAlwaysUnlocked();
    // A new island: the arrival airship brings its first player in once hosting starts.
    TownManager::startNewIsland();
    if (DeedManager* deeds = DeedManager::manage) {
        deeds->unlockStartingDeeds();
        deeds->loadDeedIngredients();
    }
}

void CharacterCreatorScript::confirmAndHost() {
    // Runs first, so the record is complete before the intro or the hosting can begin.
    saveCharSetUp();
    // saveCharSetUp hides the screen but leaves this flag set, so it is lowered here.
    isOpen = false;
    // Play takes the view over from the title; the island's intro plays between creation and hosting,
    // and its end hosts the game.
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->stopWonder();
    if (CutSceneScript* intro = CutSceneScript::intro())
        intro->play();
    else
        CustomNetworkManager::StartUpHost();
}

} // namespace fm
