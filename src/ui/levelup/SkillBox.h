#pragma once
// SkillBox: one skill's row of the end-of-day window (and of the journal's skill page): the skill's
// level and a bar of the experience toward the next one. At night the bar fills with the day's
// experience, a little each frame, with a rising tone, and a level-up pops the level and chimes.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace fm {

class AudioSource;

class SkillBox : public Behaviour {
public:
    Ref<UiImage> barFill;
    Ref<Text> levelNo;
    /// The object whose audio source plays the rising tone of the fill.
    Ref<Object> fillSound;
    /// The skill's picture: the icon of a tool that trains it.
    std::string iconItem;
    Ref<UiImage> skillIcon;
    FIELDS(barFill, levelNo, fillSound, iconItem, skillIcon)

    /// False while the bar fills; true again once the skill's experience is fully credited.
    bool completed = true;
    /// Step parity of the fast fill.
    int frameCount = 1;

    /// The skill's level, and the bar at `current` of the experience the next level needs.
    void setToCurrent(int skill, int current);
    /// Moves the bar from `starting` to `finish` experience, 0.01 a step; faster while select or alt is held.
    Routine fillProgressBar(int skill, int starting, int finish);
    /// Shows the new level with a pop and the level-up chime.
    Routine levelUp(int newLevel);

    /// The text the level shows: "Lvl " and the level.
    static std::string levelText(int level);

    /// The picture arrives once the icon drawer reaches it.
    void onFrame() override;

private:
    void setFill(float amount);
    AudioSource* tone() const;
    bool iconShown_ = false;
};

/// One icon of the tally: the item's picture with "x " and its amount.
class EndOfDayTally : public Behaviour {
public:
    Ref<Text> total;
    Ref<UiImage> icon;
    FIELDS(total, icon)

    void setUp(int itemId, int amount);
    /// A tally icon under `parent`, built in code: a cream tile with the picture and the amount.
    static EndOfDayTally* make(Object* parent);
};

} // namespace fm
