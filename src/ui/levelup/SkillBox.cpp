/*
 * Draws a skill's level and experience bar, and builds the small item tiles of the day's tally.
 * Callers pass experience as plain amounts, which are divided by what CharLevelManager requires
 * for the next level to give a bar position from 0 to 1. setToCurrent shows a state at once, while
 * fillProgressBar and levelUp are routines that spread their change over frames and have to be
 * started by the caller. Neither routine writes `completed`.
 */
#include "ui/levelup/SkillBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(SkillBox)
REGISTER_BEHAVIOUR(EndOfDayTally)

namespace {

bool fastHeld() {
    const InputMaster* input = InputMaster::input;
    return input && (input->UISelectHeld() || input->UIAltHeld());
}

// Returned as a float so that the divisions by it keep their fraction; with integers, 30 of 120
// would give 0 instead of 0.25.
float requirementOf(int skill) { return static_cast<float>(CharLevelManager::getLevelRequiredXP(skill)); }

// A skill outside the table reads as level 0 instead of indexing past the end of currentLevels.
int levelOf(int skill) {
    return skill >= 0 && skill < CharLevelManager::skillCount
               ? CharLevelManager::currentLevels[static_cast<std::size_t>(skill)]
               : 0;
}

} // namespace

AudioSource* SkillBox::tone() const { return fillSound ? fillSound->get<AudioSource>() : nullptr; }

// Tries again each frame until ItemIcons::show reports success, then stops for good. An id below 0
// also counts as done, so a key with no item is not looked up every frame.
void SkillBox::onFrame() {
    if (iconShown_ || !skillIcon || iconItem.empty()) return;
    const Inventory* pockets = Inventory::instance();
    const int id = pockets ? pockets->idOfKey(iconItem) : -1;
    iconShown_ = id < 0 || ItemIcons::show(*skillIcon, id);
}

std::string SkillBox::levelText(int level) { return "Lvl " + std::to_string(level); }

// Experience beyond the requirement shows as a full bar: 150 of 100 gives 1.5 and is drawn as 1.
void SkillBox::setFill(float amount) {
    if (barFill) barFill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void SkillBox::setToCurrent(int skill, int current) {
    if (levelNo) levelNo->text = levelText(levelOf(skill));
    setFill(static_cast<float>(current) / requirementOf(skill));
}

// Works in bar fractions. From 20 to 50 of 200 the bar goes from 0.1 to 0.25, about 15 steps. If
// `finish` is not above `starting`, the loop is skipped and the bar is simply set to the target. A
// target above 1 keeps the steps and the tone going while the drawn bar stays full.
Routine SkillBox::fillProgressBar(int skill, int starting, int finish) {
    if (levelNo) levelNo->text = levelText(levelOf(skill));
    const float required = requirementOf(skill);
    float fill = static_cast<float>(starting) / required;
    const float target = static_cast<float>(finish) / required;
    AudioSource* sound = tone();
    if (sound) sound->play();
    while (fill < target) {
        setFill(fill);
        // Capping at the target is what ends the loop, since the last step lands exactly on it and
        // not just past it.
        fill = std::clamp(fill + 0.01f, 0.0f, target);
        if (sound) {
            const SoundManager* sounds = SoundManager::Instance;
            // Worked out at every step, so a change of the volume settings is heard during the
            // fill. The pitch rises with the bar: 2 when empty, 5 at half, 8 when full.
            sound->volume = sounds ? sounds->UIVolume * sounds->masterVolume * 0.35f : 0.35f;
            sound->pitch = std::clamp(fill * 6 + 2, 0.1f, 10.0f);
        }
        // Held select or alt makes two steps a frame: every other step goes on without waiting.
        if (fastHeld()) {
            // Starting from 1, the first fast step sets 0 and waits for the next frame; the second
            // sets 1 and goes on at once, then the third sets 0 and waits again.
            frameCount = frameCount == 1 ? 0 : 1;
            if (frameCount == 1) continue;
        }
        co_await nextFrame();
    }
    if (sound) sound->stop();
    // The loop draws before it advances, so the last position drawn falls short of the target
    // until this line.
    setFill(target);
}

Routine SkillBox::levelUp(int newLevel) {
    if (levelNo) {
        levelNo->text = levelText(newLevel);
        // The level pops: it swells and settles back over the four frames below.
        levelNo->object().setLocalScale(vec3(1.35f));
    }
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.levelUpSound.get());
    for (int frame = 0; frame < 4; ++frame) {
        co_await nextFrame();
        // The scale goes from 1.35 through 1.2625, 1.175 and 1.0875 to exactly 1. levelNo is
        // tested again after each wait because the text may have gone in the meantime.
        if (levelNo) levelNo->object().setLocalScale(vec3(1.35f - 0.35f * static_cast<float>(frame + 1) / 4));
    }
}

void EndOfDayTally::setUp(int itemId, int amount) {
    if (total) total->text = "x " + std::to_string(amount);
    if (icon) ItemIcons::show(*icon, itemId);
}

EndOfDayTally* EndOfDayTally::make(Object* parent) {
    Scene& scene = Scene::current();
    Object* o = scene.create("TallyIcon", parent);
    UiRect* rect = o->add<UiRect>();
    rect->sizeDelta = {84, 32};
    UiImage* back = o->add<UiImage>();
    back->color = {1, 0.984f, 0.945f, 1};
    back->cornerRadius = 10;
    back->raycastTarget = false;
    auto* tally = o->add<EndOfDayTally>();

    Object* picture = scene.create("Icon", o);
    UiRect* pictureRect = picture->add<UiRect>();
    pictureRect->anchorMin = pictureRect->anchorMax = pictureRect->pivot = {0, 0.5f};
    pictureRect->anchoredPosition = {2, 0};
    pictureRect->sizeDelta = {30, 30};
    tally->icon = picture->add<UiImage>();
    tally->icon->cornerRadius = 8;
    tally->icon->raycastTarget = false;

    Object* amount = scene.create("Total", o);
    UiRect* amountRect = amount->add<UiRect>();
    amountRect->anchorMin = {0, 0};
    amountRect->anchorMax = {1, 1};
    amountRect->pivot = {1, 0.5f};
    amountRect->anchoredPosition = {-6, 0};
    // Leaves room for the picture, which covers 2 to 32. On the tile's 84 the text is 44 wide and
    // ends 6 from the right edge, so it runs from 34 to 78.
    amountRect->sizeDelta = {-40, 0};
    tally->total = amount->add<Text>();
    tally->total->size = 16;
    tally->total->bold = true;
    tally->total->align = TextAlign::Right;
    tally->total->valign = TextVAlign::Middle;
    tally->total->color = {0.169f, 0.137f, 0.125f, 1};
    tally->total->raycastTarget = false;
    return tally;
}

} // namespace fm
