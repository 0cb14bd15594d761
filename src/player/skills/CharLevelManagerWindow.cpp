// The end-of-day window. Skill by skill, from hunting down to farming, it shows what was gathered in
// that skill today and fills the skill's bar with the day's experience, levelling up as often as the
// experience reaches; then the money made from sales with what was sold. Recipes the new levels teach
// are handed out by the received-items window, and licence letters go out for the licence levels the
// new skill levels opened. The day change runs its own overnight steps beside it and waits for it to
// close before it saves.
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "progression/licences/Licence.h"
#include "progression/licences/LicenceManager.h"
#include "save/SaveLoad.h"
#include "townlife/mail/MailManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/levelup/SkillBox.h"
#include "ui/loading/LoadingScreen.h"

#include <algorithm>

namespace fm {
namespace {

/// Licence ids run from 1 to the last kind.
constexpr int kLastLicence = licenceTypeCount - 1;

/// How many levels of a licence the local player's skills allow now; 0 before the licences exist.
int maxOpenLevel(int licenceType) {
    const Licence* licence = LicenceManager::licence(licenceType);
    return licence ? licence->getCurrentMaxLevel() : 0;
}
// One width serves both kinds of box. The two bases are the heights without icons: tallyBoxHeight
// adds 35 for each row of icons and 20 once, so a skill box with one row is 35 + 20 + 70 = 125
// high.
constexpr float kBoxWidth = 700, kSkillBoxBase = 70, kMoneyBoxBase = 100;

void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
void show(const Ref<Object>& o, bool on) { show(o.get(), on); }

void sizeBox(Object* o, float height) {
    if (!o) return;
    if (auto* rect = o->get<UiRect>()) rect->sizeDelta = {kBoxWidth, height};
}

ASound* soundNamed(const std::string& name) {
    SoundManager* sounds = SoundManager::Instance;
    return sounds ? sounds->find(name) : nullptr;
}

void play2D(ASound* sound) {
    if (SoundManager* sounds = SoundManager::Instance; sounds && sound) sounds->play2DSound(sound);
}

const InputMaster* input() { return InputMaster::input; }

} // namespace

// Null covers both an index past the list and an entry without a box, so callers need just this
// one check.
SkillBox* CharLevelManager::skillBox(std::size_t skill) const {
    return skill < skillBoxes.size() && skillBoxes[skill] ? skillBoxes[skill]->get<SkillBox>() : nullptr;
}

bool CharLevelManager::levelUpWindowOpen() { return manage && manage->windowOpen_; }

// Does nothing while the window is open, because a second run would work on the same todaysXp and
// itemTally as the first.
void CharLevelManager::startLevelUpWindow() {
    if (manage && !manage->windowOpen_) manage->startRoutine(manage->openLevelUpWindow(), "levelUpWindow");
}

// The icon starts hidden so that boxChildrenAppear can reveal it in turn, and it is remembered so
// that clearTallyIcons can destroy it when the window closes.
void CharLevelManager::makeTallyIcon(Object* parent, const EndOFDayItem& row) {
    if (!parent) return;
    EndOfDayTally* icon = EndOfDayTally::make(parent);
    icon->setUp(row.id, row.currentTotal);
    pickupTallyObjects_.emplace_back(&icon->object());
    icon->object().setActive(false);
}

void CharLevelManager::clearTallyIcons() {
    for (const Ref<Object>& icon : pickupTallyObjects_)
        if (icon) icon->destroy();
    pickupTallyObjects_.clear();
}

// One routine carries the window from opening to the saving screen. Each bar is awaited before the
// next skill begins, so levels, recipes and letters are settled in a fixed order.
Routine CharLevelManager::openLevelUpWindow() {
    windowOpen_ = true;
    show(nextArrow, false);
    show(levelUpwindow, true);
    show(moneyEarntBox, false);
    // Must run before any bar fills. The levels rise during fillSkillBoxBar, and the letters at
    // the end go by the difference from this snapshot.
    getLicenceBeforeLevel();
    for (const Ref<Object>& box : skillBoxes) show(box, false);
    co_await seconds(2);

    // The index of a pickup box is also its skill number. Rows whose type equals
    // pickupBoxes.size() match none of these boxes; they are the sales, given their icons further
    // down.
    for (std::size_t area = 0; area < pickupBoxes.size(); ++area) {
        show(pickupBoxes[area], false);
        for (const EndOFDayItem& row : itemTally)
            if (row.pickUpType == static_cast<int>(area)) makeTallyIcon(pickupBoxes[area].get(), row);
    }

    for (int skill = skillCount - 1; skill >= 0; --skill) {
        const std::size_t s = static_cast<std::size_t>(skill);
        // A skill without experience today, or without a box, is passed over and its pickup area
        // stays hidden.
        if (todaysXp[s] <= 0 || !skillBox(s)) continue;
        Object* area = s < pickupBoxes.size() ? pickupBoxes[s].get() : nullptr;
        const int icons = area ? static_cast<int>(area->childCount()) : 0;
        if (icons > 0) show(area, true);
        SkillBox& box = *skillBox(s);
        sizeBox(&box.object(), tallyBoxHeight(icons, kSkillBoxBase));
        // Set from currentXp while it still holds the value from before today, and before the box
        // is shown, so the bar first appears where the player left it.
        box.setToCurrent(skill, currentXp[s]);
        show(&box.object(), true);
        if (area) co_await boxChildrenAppear(area);
        co_await pauseBeforeBar();
        if (todaysXp[s] >= 1) co_await fillSkillBoxBar(skill);
        co_await seconds(0.25);
    }

    if (moneyEarntText) moneyEarntText->text = FillRecipeSlot::grouped(todaysMoneyTotal);
    show(moneyEarntBox, true);
    Object* sold = moneyEarntBox ? moneyEarntBox->find("SoldPickups") : nullptr;
    if (sold) {
        for (const EndOFDayItem& row : itemTally)
            if (row.pickUpType == static_cast<int>(pickupBoxes.size())) makeTallyIcon(sold, row);
    }
    // Counted after the icons are made, since the count decides both whether the area shows and
    // how tall the box is. One row gives 35 + 20 + 100 = 155; no sales leave it at 100.
    const int soldIcons = sold ? static_cast<int>(sold->childCount()) : 0;
    show(sold, soldIcons > 0);
    sizeBox(moneyEarntBox.get(), tallyBoxHeight(soldIcons, kMoneyBoxBase));
    if (soldIcons > 0) co_await boxChildrenAppear(sold);
    // The text already holds the figure, so the counter can start again. The rows of itemTally are
    // kept until the window closes.
    todaysMoneyTotal = 0;

    // Holds the routine until every box that exists reports completed; missing boxes are not
    // waited for.
    for (;;) {
        bool allDone = true;
        for (std::size_t s = 0; s < skillBoxes.size(); ++s)
            if (const SkillBox* box = skillBox(s); box && !box->completed) allDone = false;
        if (allDone) break;
        co_await nextFrame();
    }

    // Level-ups only queued their recipes while the bars filled. They are handed out here
    // together, and the key press below is not awaited until that window has closed.
    if (GiftedItemWindow* gifted = GiftedItemWindow::gifted) {
        gifted->openWindowAndGiveItems(0.5f, false);
        while (GiftedItemWindow::windowOpen()) co_await nextFrame();
    }

    co_await waitForNextPress();

    clearTallyIcons();
    checkIfLevelUpAndNeedToSendLetter();
    itemTally.clear();
    show(nextArrow, false);
    show(levelUpwindow, false);
    // Cleared after the tally is emptied and the letters are sent, so code that waits for
    // levelUpWindowOpen() to turn false finds that work done.
    windowOpen_ = false;
    if (SaveLoad* saves = SaveLoad::saveOrLoad; saves && saves->loadingScreen)
        saves->loadingScreen->appear("saving", true);
}

Routine CharLevelManager::waitForNextPress() {
    show(nextArrow, true);
    // The press that closed the last pop-up must not also close the window.
    co_await nextFrame();
    while (!(input() && input()->UISelect())) co_await nextFrame();
    if (SoundManager* sounds = SoundManager::Instance) play2D(sounds->sounds.buttonSound.get());
    // One more frame lets the press that ended the wait pass before the window is taken down.
    co_await nextFrame();
}

// Counts down 0.9 seconds, at double speed while select or cancel is held, so a held button
// shortens the pause to about 0.45 seconds. The button is read each frame and can be pressed or
// released midway.
Routine CharLevelManager::pauseBeforeBar() {
    for (float left = 0.9f; left > 0;) {
        const bool hurry = input() && (input()->UISelectHeld() || input()->UICancelHeld());
        left -= Time::delta() * (hurry ? 2.0f : 1.0f);
        co_await nextFrame();
    }
}

Routine CharLevelManager::boxChildrenAppear(Object* parent) {
    if (!parent) co_return;
    // The parent can be destroyed while the routine sleeps, so it is held by a Ref and checked
    // again after each wait.
    const Ref<Object> keep(parent);
    ASound* pop = soundNamed(soundToMakeWhenPickupAppears);
    int next = 0;
    while (keep && next < keep->childCount()) {
        co_await seconds(childWait);
        if (!keep) co_return;
        // Holding select reveals two icons per wait with one sound. The test for next + 1 leaves
        // an odd last icon to appear alone: five icons take three waits, as 2, 2 and 1.
        const bool twoAtOnce = input() && input()->UISelectHeld() && next + 1 < keep->childCount();
        if (twoAtOnce) show(keep->child(next++), true);
        show(keep->child(next++), true);
        play2D(pop);
    }
}

// Moves the day's experience into the skill one level at a time. With 80 stored, 50 gained and 100
// required, the sum is 130, the level rises, 30 is carried over and the bar runs from 0 to 30. The
// loop then adds the 30 and tests again, so a large gain can pass several levels.
Routine CharLevelManager::fillSkillBoxBar(int skill) {
    const std::size_t s = static_cast<std::size_t>(skill);
    SkillBox* box = skillBox(s);
    if (!box) co_return;
    const Ref<SkillBox> keep(box);
    // Stays false until the last line, which is what openLevelUpWindow checks before it goes on.
    box->completed = false;
    // The sum can exceed what the level needs, so the bar's target goes through clampXPForLevel;
    // the surplus is dealt with in the loop.
    co_await box->fillProgressBar(skill, currentXp[s], clampXPForLevel(skill, currentXp[s] + todaysXp[s]));
    for (;;) {
        currentXp[s] += todaysXp[s];
        todaysXp[s] = 0;
        if (!checkIfLeveledUp(skill)) break;
        // The carry is worked out before currentXp is zeroed and the level raised. Swapping these
        // lines would lose the surplus or measure it against the wrong level.
        todaysXp[s] = currentXp[s] - getLevelRequiredXP(skill);
        currentXp[s] = 0;
        currentLevels[s] += 1;
        if (!keep) co_return;
        co_await keep->levelUp(currentLevels[s]);
        giveRecipesUnlockedOnLevelUp(skill, currentLevels[s]);
        if (!keep) co_return;
        co_await keep->fillProgressBar(skill, 0, clampXPForLevel(skill, todaysXp[s]));
    }
    if (!keep) co_return;
    // Start and end are equal here, so the bar settles on the stored experience.
    co_await keep->fillProgressBar(skill, currentXp[s], currentXp[s]);
    keep->completed = true;
}

// Queues the recipes whose requirement this skill and level meet and which are still unknown.
// Without the inventory or the received-items window nothing is queued.
void CharLevelManager::giveRecipesUnlockedOnLevelUp(int skill, int level) {
    const Inventory* pockets = Inventory::instance();
    GiftedItemWindow* gifted = GiftedItemWindow::gifted;
    if (!pockets || !gifted) return;
    for (const RecipeToUnlock& record : recipes) {
        const InventoryItem* item = pockets->item(record.recipeId);
        if (!item || !item->craftable || !item->craftable->meetsRequirement(skill, level) || record.isUnlocked())
            continue;
        // A night of two level-ups reaches the first level's recipes twice before the window has
        // handed any out; a recipe already waiting in the queue is not queued again.
        const auto queued = [&](const std::vector<int>& list) {
            return std::find(list.begin(), list.end(), record.recipeId) != list.end();
        };
        if (queued(gifted->recipeLearnt) || queued(gifted->recipeOverflow)) continue;
        gifted->addRecipeToUnlock(record.recipeId);
    }
}

// The licence id is used directly as the index, so entry 0 exists but is not filled or read.
void CharLevelManager::getLicenceBeforeLevel() {
    beforeLevel_.assign(static_cast<std::size_t>(kLastLicence + 1), 0);
    for (int licence = 1; licence <= kLastLicence; ++licence)
        beforeLevel_[static_cast<std::size_t>(licence)] = maxOpenLevel(licence);
}

// Sends one letter per licence whose limit has risen, however far: going from 1 to 3 still sends a
// single letter. With no snapshot taken the loop does not run.
void CharLevelManager::checkIfLevelUpAndNeedToSendLetter() {
    for (int licence = 1; licence < static_cast<int>(beforeLevel_.size()); ++licence)
        if (maxOpenLevel(licence) > beforeLevel_[static_cast<std::size_t>(licence)])
            MailManager::sendLicenceUnlockMail(licence);
}

} // namespace fm
