#pragma once
// DailyTaskGenerator: the task report every system feeds, and the local player's three daily tasks.
// A report counts toward the milestone of its kind and toward any of today's tasks of that kind; a task
// that reaches its amount pays its permit points once. A new set of three is drawn when the local
// player's game starts and at every day change, from the day's seeds and the player's licences and
// world. The same component turns the player's travel into distance reports. Nothing here is sent over
// the network: every peer reports for its own player. Published in `generate`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class TaskIcon;

/// One daily task.
struct Task {
    int points = 0;
    int requiredPoints = 1;
    int taskTypeId = 1;
    int reward = 0;
    /// Harvest tasks only: the tile object whose harvests count; -1 for any other kind.
    int tileObjectToInteract = -1;
    std::string missionText;
    bool completed = false;
};

class DailyTaskGenerator : public Behaviour {
public:
    /// The reportable actions. Values are stored in data and saves; never renumber.
    enum genericTaskType {
        None = 0,
        Harvest,
        TalkToPeople,
        CatchBugs,
        CraftAnything,
        EatSomething,
        TravelDistance,
        BuyItems,
        SellItems,
        CookMeat,
        PlantSeeds,
        WaterCrops,
        SmashRocks,
        CollectOre,
        SmeltOre,
        GrindObjects,
        ChopDownTree,
        ChopDownStump,
        CutPlanks,
        CatchFish,
        CutGrass,
        HuntAnimals,
        TrapAnAnimal,
        BuyFurniture,
        BuyWallpaper,
        BuyFlooring,
        BuySeeds,
        HarvestCrops,
        BuyShirt,
        CookSomeFruit,
        CookAtCookingTable,
        PlantTreeSeed,
        SellFish,
        SellBugs,
        SellShells,
        SellCrops,
        DigUpTreasure,
        BuryFruit,
        DiveForTreasure,
        PetAnimals,
        FeedAnimals,
        EnterMines,
        DoAFavourSomeone,
        GetPoisoned,
        TakeDamage,
        Faint,
        GetLetters,
        UpgradeHouse,
        PlaceBaseTent,
        PlaceOwnTent,
        CompleteABuilding,
        BuyATool,
        BreakATool,
        CompleteABulletinBoardRequest,
        AddNewBugToPedia,
        AddNewFishToPedia,
        AddNewAnimalToPedia,
        ProcessAnimalProduct,
        SellAnEgg,
        PlantWildSeeds,
        SoilMover,
        CraftATool,
        TravelDistanceOnVehicle,
        GetAHairCut,
        DepositMoneyIntoBank,
        BuyAnAnimal,
        EmptyCrabPot,
        FossileFinder,
        EggTheif,
        HiveFinder,
        CollectHoney,
        PaintVehicle,
        SharkHunter,
        CollectShells,
        BrewSomething,
        TeleportSomewhere,
        UseCompostBin,
        Wheelbarrow,
        LawnMower,
        FlyAHelicopter,
        GetATractor,
        PutBucketOnHead,
        Photographer,
        HangGlide,
        UnlockTreasure,
        MilkAnimal,
        ShearAnimal,
        SellFruit,
        SellAmber,
        GiveBirthdayGift,
        SellRuby,
        GetHitByLightning,
        SellThunderEgg,
        HuntAlphaAnimal,
        CookFish,
        CatchACritter,
        PlaceInBugComp,
        RideAnAnimal,
        PlaceInFishingComp,
        UseTheDunny,
        SellMeteorite,
        MakeAWish,
        KindCount
    };

    static DailyTaskGenerator* generate;

    // --- Authored: the HUD bar the icons live in; the harvestable objects by key (the first is the
    // first day's); the completion sound by name.
    Ref<Object> taskBar;
    std::vector<std::string> harvestables;
    FIELDS(taskBar, harvestables)

    std::optional<std::array<Task, 3>> currentTasks;
    std::array<TaskIcon*, 3> taskIcons{};
    std::optional<std::vector<int>> loadedTaskCompletion;
    std::vector<int> doublesCheck;

    /// The task report. Kind None is ignored.
    static void doATask(int taskType, int addAmount);
    /// A harvest report: a Harvest task counts it only for its own object; the milestone always does.
    static void doATaskTileObject(int taskType, int tileId, int addAmount);
    /// Draws today's three tasks (at the start of the local player's game and every day change).
    static void generateNewDailyTasks();
    /// The fixed first set, made when the journal is unlocked.
    static void generateFirstDailyTasks();
    void startDistanceChecker();
    bool checkIfTaskDoubled(int toCheck) const;
    /// A harvestable object's tile object id, drawn uniformly.
    int generateRandomHarvestable();
    void fillDailyTasksFromLoad(std::vector<int> newLoadedPoints);

    /// Draws one task with kinds below `taskIdMax` (DailyTaskGeneratorNewDay.cpp).
    Task generateTask(int taskIdMax);
    /// The first-day task 0, 1 or 2.
    Task firstDayTask(int firstDailyTaskNo);

    /// One step of the travel tracker: the distance moved since the last frame, as it counts.
    static float countedStep(float step) { return step > 0.1f && step < 3 ? step : 0; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void report(int taskType, int tileId, int addAmount);
    void drawSet();
    void makeFirstSet();
    void showTask(int index);
    void loadDailyTaskCompletion();
    void buildIcons();
    Routine distanceTracker();
    RoutineHandle distanceRoutine_;
};

/// The HUD view of one daily task: its picture, a ring that fills with progress, the text and reward.
class TaskIcon : public Behaviour {
public:
    Ref<Text> TaskText, rewardText;
    Ref<UiImage> IconImage, TaskCircle;
    Ref<Object> rewardBox, taskDescBox, completedTick;
    const Task* trackingTask = nullptr;
    int points = 0, requiredPoints = 1;
    RoutineHandle fillRoutine;

    static TaskIcon* make(Object* parent, int index);
    void fillWithDetails(const Task& task);
    void completeTask();
    void makeSmall();
    void makeBig();
    void onEnable() override;

private:
    Routine fillTheBar();
};

} // namespace fm
