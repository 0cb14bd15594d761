#pragma once
// The game's named sounds. Each name is an entry of the sound table (data/presentation/sounds.json); the
// manager fills these references when it builds the table, and a name missing from the data is an
// authoring error named at start.
#include "engine/core/Ref.h"
#include "presentation/audio/ASound.h"

// clang-format off
#define FM_GAME_SOUNDS(X) \
    X(footStepGrass) X(footStepDirt) X(footStepWater) X(footStepWood) X(footStepStone) X(footStepSand) \
    X(wetFootStep) X(carpetFootStep) X(steelFootStep) X(signTalk) X(chargeUpPitch) X(waterSplash) \
    X(bigWaterSplash) X(treadWater) X(coinsChange) X(pickUpItem) X(dropItem) X(rollOverButton) \
    X(buttonSound) X(buttonCantPressSound) X(inventorySound) X(placeItem) X(plantSeed) X(placeInstagrow) \
    X(doorClose) X(doorOpen) X(pocketsFull) X(genericFootStep) X(impactDamageSound) X(finalImpactSound) \
    X(nonOrganicHitSound) X(nonOrganicFinalHitSound) X(statusDamageSound) X(windowOpenSound) \
    X(animalDiesSound) X(goToSleepSound) X(onFireStatusSound) X(craftingComplete) X(levelUpSound) \
    X(fishFakeBite) X(fishBite) X(dropInBoxSound) X(deepVoice) X(medVoice) X(highVoice) X(toolBreaks) \
    X(cameraSwitch) X(notificationSound) X(taskAcceptedSound) X(selectSlotForGive) \
    X(deselectSlotForGive) X(stunnedByLightSound) X(rotationSound) X(paintSound) X(trapperSound) \
    X(teleportCharge) X(teleportSound) X(placeInScaleSound) X(vehicleKnockBack) \
    X(pickUpUnderwaterCreature) X(placeItemInChanger) X(digUpBurriedItem) X(thinkingSound) \
    X(questionSound) X(shockedSound) X(gleeSound) X(playerLaugh) X(worriedSound) X(sighSound) \
    X(proudSound) X(cameraSound) X(underwaterFootSteps) X(carHorn) X(extinguishFire) \
    X(clearFoodAndHunger) X(wishMadeSound)
// clang-format on

namespace fm {

/// One reference per named sound, read as `SoundManager::Instance->sounds.pickUpItem`.
struct GameSounds {
#define FM_DECLARE_SOUND(n) Ref<ASound> n;
    FM_GAME_SOUNDS(FM_DECLARE_SOUND)
#undef FM_DECLARE_SOUND
};

} // namespace fm
