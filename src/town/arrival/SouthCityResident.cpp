/*
 * Dresses, poses and moves one scenery figure. On starting, it records its place, sends its pose
 * to the animator and starts the dress routine. That routine either waits for the local player's
 * looks and copies them, or pauses briefly and draws random ones, which the guide's skin and nose
 * may then cover. Both ways end in wearHair, which holds the hair and hat models. The random draws
 * come from one source shared by the figures.
 */
#include "town/arrival/SouthCityResident.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/equip/WornModels.h"
#include "looks/face/EyesScript.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCDetails.h"
#include "residents/looks/ResidentLooks.h"

#include <string>

namespace fm {

REGISTER_BEHAVIOUR(SouthCityResident)

namespace {
/// The guide, whose skin the figure standing for it wears.
constexpr int kGuide = 6;
/// The random look draws from the first entries of the creator's tables: the everyday skins, irises
/// and hair colours.
constexpr int kSkinTones = 5, kEyeColours = 5, kHairColours = 6;

/// The travellers' looks and pauses are for show: they draw from their own source, so that the island's
/// shared sequence (creatures' wanders, drops) is the same with or without them.
RandomSource& showDraws() {
    // Made on first use from a fixed seed and shared by the figures, so one figure's look depends
    // on how many draws came before it.
    static RandomSource draws(0x5c17);
    return draws;
}

// An empty table gives 0 without using up a draw; for hair, the range check in wearHair then turns
// that 0 into no hair.
int drawBelow(int count) { return count > 0 ? showDraws().range(0, count) : 0; }

int tableSize(const std::vector<std::string>& table) { return static_cast<int>(table.size()); }

// Null until the sharer, its local character and that character's equipment are all there; dress
// waits for this.
const EquipItemToChar* localLooks() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharMovement* player = sharer ? sharer->localChar.get() : nullptr;
    return player ? player->myEquip.get() : nullptr;
}
} // namespace

void SouthCityResident::onStart() {
    startingPos_ = object().localPosition();
    started_ = true;
    if (!myAnim) myAnim = object().getInChildren<Animator>(true);
    pose();
    startRoutine(dress(), "dress");
}

void SouthCityResident::onEnable() {
    // Before onStart has run, startingPos_ is still zero, and restoring it would move the figure
    // to its parent's origin.
    if (!started_) return;
    // Takes back what onFrame has walked, so a strolling figure sets out from its recorded place
    // again.
    if (object().localPosition() != startingPos_) object().setLocalPosition(startingPos_);
    pose();
}

void SouthCityResident::pose() {
    if (!myAnim) return;
    if (sitting) {
        myAnim->setBool("SittingOrLaying", true);
        myAnim->setTrigger("Sitting");
    }
    if (walking) {
        myAnim->setFloat("WalkSpeed", isPlayer ? 0.75f : 0.5f);
        if (!isPlayer) myAnim->setBool("Tired", true);
    }
}

Routine SouthCityResident::dress() {
    CharacterBody* body = object().getInChildren<CharacterBody>(true);
    // randomLook, copyLocalPlayer and wearHair dereference `create` without a test of their own
    // and rely on this one.
    if (!body || !CharacterCreatorScript::create) co_return;
    if (isPlayer) {
        // copyLocalPlayer dereferences localLooks(), so it must not run before this wait ends. The
        // look is copied once; later changes to the player's looks are not followed.
        co_await until([] { return localLooks() != nullptr; });
        copyLocalPlayer(*body);
        co_return;
    }
    co_await seconds(showDraws().range(0.0f, kMostDelay));
    randomLook(*body);
    if (isZazavu)
        if (const NPCDetails* guide = NPCDetails::get(kGuide); guide && guide->looks.isObject()) {
            // Must come after randomLook, which would overwrite the skin and nose. Hair and eye
            // colour stay as drawn.
            const ResidentLook look = ResidentLook::read(guide->looks, guide->key, "looks");
            const vec4 skin = worn::colour(look.skin);
            body->setSkinColour(skin);
            if (EyesScript* face = body->face()) face->changeNose(look.nose, skin);
        }
}

void SouthCityResident::wearHair(CharacterBody& body, int style, vec4 colour) {
    const CharacterCreatorScript& tables = *CharacterCreatorScript::create;
    // The old models go first, so a second call leaves no doubles, and a body without a head point
    // ends up with neither hair nor hat.
    worn::destroyRef(hair_);
    worn::destroyRef(hat_);
    Object* head = worn::headPoint(body.object());
    if (!head) return;
    // A style outside the table means no hair, but the hat is still put on.
    if (style >= 0 && style < tableSize(tables.allHairStyles)) {
        hair_ = worn::spawnHair(*head, tables.allHairStyles[static_cast<std::size_t>(style)], body.object().layer());
        if (hair_) {
            worn::showHatHair(*hair_, true);
            worn::tint(*hair_, colour);
        }
    }
    hat_ = worn::placeModel(*head, hat, body.object().layer());
}

void SouthCityResident::randomLook(CharacterBody& body) {
    const CharacterCreatorScript& tables = *CharacterCreatorScript::create;
    // Each draw on its own line: the order of draws is the same on every machine.
    const int skinTone = drawBelow(std::min(kSkinTones, tableSize(tables.skinTones)));
    // The smaller number wins: a table of 3 irises draws below 3, a table of 12 draws below 5.
    const int iris = drawBelow(std::min(kEyeColours, tableSize(tables.eyeColours)));
    const int nose = drawBelow(tableSize(tables.noseMeshes));
    const int style = drawBelow(tableSize(tables.allHairStyles));
    const int hairColour = drawBelow(std::min(kHairColours, tableSize(tables.allHairColours)));
    const vec4 skin = tables.getSkinTone(skinTone);
    body.setSkinColour(skin);
    body.setEyeColour(tables.getEyeColour(iris));
    if (EyesScript* face = body.face()) {
        face->changeNose(nose, skin);
        face->changeEyeColor(tables.getEyeColour(iris));
    }
    wearHair(body, style, tables.getHairColour(hairColour));
}

void SouthCityResident::copyLocalPlayer(CharacterBody& body) {
    const CharacterCreatorScript& tables = *CharacterCreatorScript::create;
    const EquipItemToChar& looks = *localLooks();
    const vec4 skin = tables.getSkinTone(looks.skinId.get());
    body.setSkinColour(skin);
    body.setEyeColour(tables.getEyeColour(looks.eyeColor.get()));
    if (EyesScript* face = body.face()) {
        // Unlike a random look, the copy also takes over the eye shape, which is set with the skin
        // colour.
        face->changeEyeMat(looks.eyeId.get(), skin);
        face->changeEyeColor(tables.getEyeColour(looks.eyeColor.get()));
        face->changeNose(looks.noseId.get(), skin);
    }
    wearHair(body, looks.hairId.get(), tables.getHairColour(looks.hairColor.get()));
}

void SouthCityResident::onFrame() {
    if (walking) object().setPosition(object().position() + object().forward() * (kStrollSpeed * Time::fixedDelta()));
}

} // namespace fm
