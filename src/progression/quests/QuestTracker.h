#pragma once
// QuestTracker: the journal's task list and the one task pinned to the screen. The list shows the
// accepted main quests that are still open, the board's accepted posts and the residents' accepted
// requests of the day; pressing
// a row shows its title, giver, description, steps and the items it asks for. One task, or a recipe
// from the crafting window, can be pinned: its steps then stand on the screen beside the health and
// stamina bars and follow the player's progress, and the pin lets go by itself once the task is done.
// Local to each peer; the pin is not saved.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "multiplayer/records/BoardRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace fm {

class Object;
class Text;
class UiImage;

class QuestTracker : public Behaviour {
public:
    enum class typeOfTask { None = 0, Quest = 1, BulletinBoard = 2, Request = 3, DeedItems = 4, Recipe = 5 };

    static QuestTracker* track;

    /// Where the pin line goes (the play HUD) and the journal page the task list fills.
    Ref<Object> hudParent, pageParent;
    /// The crafting window's track button label, when the window has one.
    Ref<Text> pinRecipeButtonText;
    FIELDS(hudParent, pageParent, pinRecipeButtonText)

    typeOfTask pinnedType = typeOfTask::None;
    int pinnedId = -1;
    int pinnedRecipeId = -1;
    typeOfTask lookingAtTask = typeOfTask::None;
    int lookingAtId = -1;
    int currentlyDisplayingQuestNo = -1;
    bool pinnedMissionTextOn = true;
    Event<> updateTasksEvent;

    static bool trackerOpen();
    static void openQuestWindow();
    static void closeQuestWindow();
    /// Anyone whose work may have moved a task on calls this; the pin line follows.
    static void raiseTasksChanged();

    void updatePinnedTask();
    bool hasPinnedMission() const { return pinnedId != -1; }
    void pinTheTask(typeOfTask type, int id);
    void unpinTask() { pinTheTask(typeOfTask::None, -1); }
    void pressPinTaskButton();
    void pressPinRecipeButton();
    void updatePinnedRecipeButton();
    void updateLookingAtTask(typeOfTask type, int id);
    std::string fillMissionTextForRecipe(int recipeId) const;
    void refreshButtonSelection() {}

    void fillQuestList();
    void displayMainQuest(int questNo);
    void displayRequest(int requestNo);
    void displayQuest(int boardId);
    void displayTrackingRecipe();

    /// The pin line's current text and whether it shows (for the HUD and its checks).
    const std::string& pinnedText() const { return pinText_; }
    bool pinLineShown() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    bool open_ = false;
    std::string pinText_;
    Ref<Text> pinLine_, pinButtonText_, recipeLabel_;
    Ref<Object> listContent_, detail_, noTask_, requiredBox_;
    Ref<Text> title_, giver_, date_, description_, mission_;
    Ref<UiImage> portrait_;
    Ref<Object> recipeRow_;
    /// The pinned board post as it was pinned: posts move up the board as older ones expire, so
    /// the pin finds its post again by what the post is rather than by its place.
    std::optional<PostOnBoard> pinnedPost_;

    void buildPinLine();
    void buildWindow();
    void buildRecipeTrackButton();
    void clearRows();
    void addRow(typeOfTask type, int id, const std::string& title, const std::string& steps, int portraitNpc);
    void showDetail(const std::string& title, const std::string& giver, const std::string& date,
                    const std::string& description, const std::string& mission, int portraitNpc);
    void fillRequiredItems(const std::vector<std::pair<int, int>>& idAndNeeded);
    void playPinSound() const;
};

} // namespace fm
