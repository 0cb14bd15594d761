#pragma once
// CharLevelManager: the local player's six skills, their experience and levels, the day's tally of
// what was gathered and sold, the end-of-day window that credits the day's experience, and which
// recipes the local player knows with the blueprint screen that teaches more. One per peer, on the
// level-up window's root in the main scene, published in `manage`. Nothing of it is sent over the
// network: every peer credits, shows and saves only its own player's skills.
//
// The data lives in static members so that callers reach it without a scene (the item catalogue's
// stamina costs, the crafting lists); the scene object resets it when it is created and owns the
// windows and routines.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "trade/crafting/Recipe.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

class RecipeUnlockTier;
class FillRecipeSlot;
class SkillBox;
struct LevelSave;

/// One row of the day's tally: an item gained in a skill (kinds 0..5) or sold (kind 6).
struct EndOFDayItem {
    int id = -1;
    int pickUpType = -1;
    int currentTotal = 0;
};

class CharLevelManager : public Behaviour {
public:
    enum class SkillTypes { Farming = 0, Foraging, Mining, Fishing, BugCatching, Hunting };
    static constexpr int skillCount = 6;
    /// The tally kind of items sold: one past the last skill, the number of skill boxes.
    static constexpr int soldKind = skillCount;
    /// Icons per row in a tally area.
    static constexpr int iconsPerRow = 7;
    /// Stamina of one tool use that trains no skill.
    static constexpr float noSkillStaminaCost = 3.92f;

    static CharLevelManager* manage;

    // --- Authored: the end-of-day window.
    Ref<Object> levelUpwindow, nextArrow, moneyEarntBox;
    /// The skill rows in skill order, each carrying a SkillBox.
    std::vector<Ref<Object>> skillBoxes;
    std::vector<Ref<Object>> pickupBoxes;
    Ref<Text> moneyEarntText;
    std::string soundToMakeWhenPickupAppears = "pickUpItem";
    float childWait = 0.1f;
    // --- Authored: the blueprint screen.
    Ref<Object> unlockWindow, confirmWindow, tierParent, confirmButtonObject, cancelButtonObject, closeButtonObject,
        categoryButtons;
    /// Where the confirmation pop-up shows the chosen recipe.
    Ref<Object> confirmRecipeSlot;
    Ref<Text> bluePrintAmountText;
    /// Key of the item that buys one blueprint recipe.
    std::string bluePrintItem = "blueprintScroll";
    FIELDS(levelUpwindow, nextArrow, moneyEarntBox, skillBoxes, pickupBoxes, moneyEarntText,
           soundToMakeWhenPickupAppears, childWait, unlockWindow, confirmWindow, tierParent, confirmButtonObject,
           cancelButtonObject, closeButtonObject, categoryButtons, confirmRecipeSlot, bluePrintAmountText,
           bluePrintItem)

    // --- Skills (CharLevelManagerSkills.cpp).
    static std::array<int, skillCount> todaysXp, currentXp, currentLevels;
    /// Today's experience of a skill, times the experience buff's level + 1. Credited at night.
    static void addXp(SkillTypes skillToAddTo, int xpAmount);
    static int getLevelNo(SkillTypes skillToCheckLevel);
    /// Experience from the skill's current level to the next: 5 per level, plus 25.
    static int getLevelRequiredXP(int skillId);
    static bool checkIfLeveledUp(int skillId);
    static int clampXPForLevel(int skillId, int xP);
    /// Stamina one use of a tool of this skill costs (skill 0 farming .. 5 hunting; negative: none).
    static float getStaminaCost(int skillId);
    static float ClampToMinimumStamina(float max, float min, float skillLevel);
    /// Credits today's experience of one skill at once, level by level; returns the levels gained in
    /// order. The end-of-day window does the same step by step with its bars.
    static std::vector<int> creditTodaysXp(int skillId);
    static void saveLevels(LevelSave& record);
    static void loadLevels(const LevelSave& record);
    /// Zero experience and levels, an empty tally: a fresh character.
    static void resetSkills();

    // --- Tally and the end-of-day window (CharLevelManagerTally.cpp, CharLevelManagerWindow.cpp).
    static std::vector<EndOFDayItem> itemTally;
    static int todaysMoneyTotal;
    /// Counts an item gained (kinds 0..5) or sold (kind 6) today toward the end-of-day window.
    static void addToDayTally(int itemId, int amount, int skill);
    /// True from the first step of the end-of-day window to its last.
    static bool levelUpWindowOpen();
    /// The end-of-day window; the day change starts it beside its own steps and waits for it.
    Routine openLevelUpWindow();
    /// Starts the end-of-day window on the manager of this peer, when there is one.
    static void startLevelUpWindow();
    /// The height of a tally box showing `icons` icons: rows of seven, 35 each, plus margins.
    static float tallyBoxHeight(int icons, float base);
    /// Queues the recipes that a new level of a skill teaches and that are not known yet, each once.
    static void giveRecipesUnlockedOnLevelUp(int skill, int level);

    // --- Known recipes (CharLevelManagerRecipes.cpp): one record per item with a recipe, in id order.
    static std::vector<RecipeToUnlock> recipes;
    /// Makes a fresh record for every item with a recipe, then unlocks the starting set.
    static void buildRecipeList();
    /// The starting set: authored starting recipes, every recipe of the raffle boxes, the trapper and
    /// the kite table, and the craftsman's recipes he knows from his first level.
    static void recipesAlwaysUnlocked();
    /// True when the recipe is known, or when the item has no record at all.
    static bool checkIfUnlocked(int recipeId);
    static void unlockRecipe(int recipeId);
    /// The items whose recipes every player knows from the start.
    static std::vector<int> recipesUnlockedFromBegining();
    static bool checkIfIsInStartingRecipes(int itemId);
    /// The same as checkIfUnlocked: the local player knows the item's recipe.
    static bool isRecipeUnlocked(int itemId);
    /// Unlocks the craftsman's recipes that his level (and the special metal, once he holds it) now
    /// allow; true when any was. The craftsman passes his current level.
    static bool isCraftsmanRecipeUnlockedThisLevel(int craftsmanLevel);

    // --- The blueprint screen (CharLevelManagerUnlocks.cpp).
    static bool unlockWindowOpen();
    static bool checkIfHasBluePrint();
    /// The blueprint item's id, -1 when the catalogue has none.
    static int bluePrintItemId();
    void openUnlockScreen();
    void showUnlocksForType(Recipe::CraftingCatagory skillToShow, bool resetToTop);
    void clickOnRecipe(int recipeId);
    void confirmButton();
    static void closeUnlockScreen();
    /// Redraws the blueprint count and the tiers of the screen when it is open.
    static void refreshCurrentTier();

    Recipe::CraftingCatagory showingCatagory = Recipe::CraftingCatagory::Tools;
    int interestedIn = -1;
    std::vector<RecipeUnlockTier*> unlockTiersShowing;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    bool windowOpen_ = false;
    bool unlockOpen_ = false;
    std::vector<Ref<Object>> pickupTallyObjects_;
    std::vector<int> beforeLevel_;

    SkillBox* skillBox(std::size_t skill) const;
    Routine boxChildrenAppear(Object* parent);
    Routine fillSkillBoxBar(int skill);
    Routine pauseBeforeBar();
    Routine waitForNextPress();
    void makeTallyIcon(Object* parent, const EndOFDayItem& row);
    void clearTallyIcons();
    void getLicenceBeforeLevel();
    void checkIfLevelUpAndNeedToSendLetter();
    void wireUnlockButtons();
    void lockTiersAfterFirstIncomplete();
    void showBluePrintCount();
};

} // namespace fm
