// The journal's task page and the screen's pin line: a list of rows on the left (main quests, then
// the residents' requests), the shown task on the right with its steps and wanted items, and the pin
// button under it. Built in code under the journal page and the play HUD.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/ASound.h"
#include "progression/ProgressUi.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestText.h"
#include "progression/quests/QuestTracker.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/NPCStatus.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/crafting/CraftingManager.h"

namespace fm {

using namespace progressui;

namespace {

// Quest names, quest descriptions and the fixed phrases pass through here. Resident names and step
// texts are joined on or handed over as they come.
std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

// A negative number, or a resident without details or sprite, falls back to icon 36. The recipe
// view passes -1 for that reason. A found sprite sets the icon to -1, and the colour goes back to
// white so that no earlier tint stays on a reused image.
void showPortrait(UiImage* image, int npcNo) {
    if (!image) return;
    NPCDetails* details = npcNo >= 0 ? NPCDetails::get(npcNo) : nullptr;
    image->texture = details ? details->GetNPCSprite(npcNo) : nullptr;
    image->icon = image->texture ? -1 : 36;
    image->color = {1, 1, 1, 1};
}

// The share of the page's width where the list ends and the detail begins. The list stops 12 short
// of this split (24 in, 36 narrower) and the detail starts 12 past it, which leaves a gap of 24.
constexpr float kListWidth = 0.42f;

} // namespace

// Makes the two texts that can stand on the HUD, one for a task and one for a recipe, both hidden
// at first. Without a HUD it returns early, so the references stay empty and no sound object is
// made.
void QuestTracker::buildPinLine() {
    Object* hud = hudParent.get();
    if (!hud) return;
    // A soft card under the clock, clear of the daily tasks beside the health and stamina bars.
    UiImage* back = card(hud, "PinnedTask", {{1, 1}, {1, 1}, {1, 1}, {-20, -258}, {340, 110}},
                         {0.988f, 0.957f, 0.89f, 0.9f}, 16, true);
    Text* text = label(back->objectPtr(), "Text", fill(10), "", 17, TextAlign::Left, false, ink);
    text->valign = TextVAlign::Top;
    text->wrap = true;
    text->richText = true;
    pinLine_ = Ref<Text>(text);
    // The card is hidden, not the text, so showing the pinned task means switching the text's
    // parent.
    back->object().setActive(false);
    Text* recipe = label(hud, "TrackedRecipe", {{1, 0}, {1, 0}, {1, 0}, {-20, 180}, {300, 120}}, "", 15,
                         TextAlign::Left, false, ink);
    recipe->richText = true;
    recipe->wrap = true;
    recipeLabel_ = Ref<Text>(recipe);
    recipe->object().setActive(false);

    // The sound hangs under the tracker's own object, not under the HUD.
    Object* sound = Scene::current().create("PinSound", objectPtr());
    ASound* pin = sound->add<ASound>();
    pin->myClipsPath = {"sounds/quest_pin.json"};
    pin->volume = 0.5f;
}

// Fills the journal page with a list card and a detail card. Both start hidden, and fillQuestList
// decides which of them shows. The page's own "Empty" child is kept as the notice for a journal
// without tasks.
void QuestTracker::buildWindow() {
    Object* page = pageParent.get();
    if (!page) return;
    noTask_ = Ref<Object>(page->find("Empty"));
    UiImage* list = card(page, "TaskList", {{0, 0}, {kListWidth, 1}, {0, 0}, {24, 24}, {-36, -110}}, cream, 20);
    list->raycastTarget = true;
    // The node is made with no height of its own; the fitting column layout has to give it one as
    // rows come and go.
    Object* content = node(list->objectPtr(), "Rows", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* column = content->add<VerticalLayout>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 8;
    column->fitContent = true;
    listContent_ = Ref<Object>(content);

    UiImage* detail = card(page, "TaskDetail", {{kListWidth, 0}, {1, 1}, {0, 0}, {12, 24}, {-36, -110}}, cream, 20);
    Object* d = detail->objectPtr();
    detail_ = Ref<Object>(d);
    portrait_ = Ref<UiImage>(picture(d, "Giver", at({0, 1}, {16, -16}, {72, 72}), "icon:36"));
    title_ =
        Ref<Text>(label(d, "Title", {{0, 1}, {1, 1}, {0, 1}, {100, -14}, {-116, 36}}, "", 24, TextAlign::Left, true));
    shrinkToFit(*title_, 14);
    giver_ = Ref<Text>(
        label(d, "GiverName", {{0, 1}, {1, 1}, {0, 1}, {100, -52}, {-116, 24}}, "", 17, TextAlign::Left, false, teal));
    date_ = Ref<Text>(
        label(d, "Date", {{0, 1}, {1, 1}, {0, 1}, {100, -74}, {-116, 20}}, "", 15, TextAlign::Left, false, faded));
    description_ = Ref<Text>(label(d, "Description", {{0, 1}, {1, 1}, {0, 1}, {16, -100}, {-32, 84}}, "", 16));
    description_->wrap = true;
    description_->valign = TextVAlign::Top;
    mission_ = Ref<Text>(label(d, "Steps", {{0, 1}, {1, 1}, {0, 1}, {16, -190}, {-32, 120}}, "", 17));
    mission_->wrap = true;
    mission_->richText = true;
    mission_->valign = TextVAlign::Top;
    // The pin button below stands at 16 and is 48 high, so it reaches 64. The items start at 76 to
    // stay clear of it; a taller button needs this offset raised as well.
    Object* items = node(d, "RequiredItems", {{0, 0}, {1, 0}, {0, 0}, {16, 76}, {-32, 64}});
    auto* row = items->add<HorizontalLayout>();
    row->spacing = 10;
    requiredBox_ = Ref<Object>(items);
    Button* pin = button(d, "Pin", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {220, 48}}, "Pinned", teal, this,
                         [this] { pressPinTaskButton(); });
    // The helper's label is looked up by its child name. If it isn't found, pinButtonText_ stays
    // empty, which is why it is tested before use.
    if (Text* words = pin->object().find("Label") ? pin->object().find("Label")->get<Text>() : nullptr) {
        words->richText = true;
        pinButtonText_ = Ref<Text>(words);
    }
    detail->object().setActive(false);
    list->object().setActive(false);
}

void QuestTracker::buildRecipeTrackButton() {
    const CraftingManager* crafting = CraftingManager::manage;
    Object* panel = crafting ? crafting->recipePanel.get() : nullptr;
    // The label reference doubles as the "already built" mark. Calling this again, or having the
    // field filled beforehand, adds no second button.
    if (!panel || pinRecipeButtonText) return;
    // A small capsule in the recipe's corner: pinned, the recipe's ingredients stand on the screen.
    Button* track = button(panel, "TrackRecipe", at({1, 1}, {-14, -14}, {250, 40}), "Track Recipe Ingredients", teal,
                           this, [this] { pressPinRecipeButton(); });
    if (Object* words = track->object().find("Label")) {
        Text* text = words->get<Text>();
        text->richText = true;
        pinRecipeButtonText = Ref<Text>(text);
    }
    updatePinnedRecipeButton();
}

void QuestTracker::openQuestWindow() {
    if (!track) return;
    // Each opening rebuilds the rows from the present state of quests, posts and requests, so
    // nothing has to keep the list current while the journal is shut.
    track->open_ = true;
    track->fillQuestList();
}

void QuestTracker::closeQuestWindow() {
    // Only the flag changes; rows and detail stay as they are until the next fill.
    if (track) track->open_ = false;
}

void QuestTracker::clearRows() {
    if (!listContent_) return;
    // Loops over a copy of the children, because destroying a row may change the parent's own list
    // during the loop.
    for (Object* row : std::vector<Object*>(listContent_->children())) row->destroy();
}

// Builds one pressable row. The meaning of id depends on type: a quest number, a place in the
// board's attached posts, or a resident's number.
void QuestTracker::addRow(typeOfTask type, int id, const std::string& title, const std::string& steps,
                          int portraitNpc) {
    if (!listContent_) return;
    // The bullets go in before the height is worked out, so the row is measured with the same text
    // that it shows.
    const std::string shownSteps = quests::journalBullets(steps);
    const float height = static_cast<float>(quests::rowHeight(shownSteps));
    UiImage* back = card(listContent_.get(), "Row", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, height}}, paper, 14);
    // The button sits on the card itself, so the card has to accept pointer hits for the row to be
    // pressed.
    back->raycastTarget = true;
    Object* r = back->objectPtr();
    Button* press = r->add<Button>();
    UiImage* face = picture(r, "Giver", at({0, 1}, {10, -10}, {44, 44}), "icon:36");
    showPortrait(face, portraitNpc);
    UiImage* kind =
        picture(r, "Kind", at({1, 1}, {-10, -10}, {28, 28}), type == typeOfTask::Quest ? "icon:1" : "icon:27");
    (void)kind;
    // The title starts at 62 because the portrait ends at 10 + 44 = 54. It stops 42 from the right
    // edge (104 - 62), just clear of the kind icon, which takes up 10 + 28 = 38.
    Text* name = label(r, "Title", {{0, 1}, {1, 1}, {0, 1}, {62, -8}, {-104, 30}}, title, 19, TextAlign::Left, true);
    shrinkToFit(*name, 12);
    Text* stepText = label(r, "Steps", {{0, 0}, {1, 1}, {0, 0}, {62, 8}, {-72, -48}}, shownSteps, 14);
    stepText->wrap = true;
    stepText->richText = true;
    stepText->valign = TextVAlign::Top;
    // Type and id are captured by value, so a row keeps the numbers it was built with. A post's
    // place may be out of range by the time of the press, and displayQuest checks for that.
    press->clicked.subscribe(this, [this, type, id] {
        if (type == typeOfTask::Quest)
            displayMainQuest(id);
        else if (type == typeOfTask::BulletinBoard)
            displayQuest(id);
        else if (type == typeOfTask::Request)
            displayRequest(id);
    });
}

// Rebuilds the list in a fixed order (quests, posts, requests), then picks what the detail shows:
// a board post already on display, else the first row, else the pinned recipe, else the empty
// notice.
void QuestTracker::fillQuestList() {
    clearRows();
    const QuestManager* quests = QuestManager::manage;
    int rows = 0, first = -1;
    typeOfTask firstType = typeOfTask::None;
    // Counts the rows and remembers only the first. With quests 3 and 5 open, rows ends at 2 and
    // first stays 3.
    const auto note = [&](typeOfTask type, int id) {
        if (rows++ == 0) {
            firstType = type;
            first = id;
        }
    };
    for (int n = 0; quests && n < quests->questCount(); ++n) {
        if (!QuestManager::accepted(n) || QuestManager::completed(n)) continue;
        const Quest& q = *quests->quest(n);
        addRow(typeOfTask::Quest, n, tr(q.QuestName), q.getMissionObjText(), q.offeredByNpc);
        note(typeOfTask::Quest, n);
    }
    if (const BulletinBoard* board = BulletinBoard::board)
        for (int id = 0; id < static_cast<int>(board->attachedPosts.size()); ++id) {
            const PostOnBoard& post = board->attachedPosts[static_cast<std::size_t>(id)];
            // Skipped posts still use up their index, so the id of a later row remains its true
            // place on the board.
            if (!post.accepted || post.completed || post.checkIfExpired()) continue;
            addRow(typeOfTask::BulletinBoard, id, board->getTitleText(id), board->getMissionText(id),
                   post.postedByNpcId);
            note(typeOfTask::BulletinBoard, id);
        }
    for (int npc = 0; npc < NPCDetails::count(); ++npc) {
        const NPCStatus* status = NPCManager::status(npc);
        const NPCRequest* request = NPCRequest::of(npc);
        if (!status || !request || !status->acceptedRequest || status->completedRequest) continue;
        addRow(typeOfTask::Request, npc, tr("Request for ") + NPCManager::residentName(npc),
               request->getMissionText(npc), npc);
        note(typeOfTask::Request, npc);
    }
    // The rows' parent is the list card, so an empty list hides the whole card.
    if (Object* list = listContent_ ? listContent_->parent() : nullptr) list->setActive(rows > 0);
    if (rows > 0) {
        if (noTask_) noTask_->setActive(false);
        // Only displayQuest sets this number, and the other views put it back to -1. A board post
        // therefore stays on display through a refill, while after a quest or request the first
        // row is shown.
        if (currentlyDisplayingQuestNo != -1)
            displayQuest(currentlyDisplayingQuestNo);
        else if (firstType == typeOfTask::Quest)
            displayMainQuest(first);
        else if (firstType == typeOfTask::BulletinBoard)
            displayQuest(first);
        else
            displayRequest(first);
        return;
    }
    currentlyDisplayingQuestNo = -1;
    displayTrackingRecipe();
    // With no recipe pinned, displayTrackingRecipe returns before it touches the detail. These two
    // lines are what hide a task shown earlier and bring up the notice.
    if (noTask_) noTask_->setActive(pinnedRecipeId == -1);
    if (detail_) detail_->setActive(pinnedRecipeId != -1);
}

// Callers pass the steps unformatted, as the bullets are added here. Testing detail_ alone is
// enough because buildWindow fills the other references along with it. An empty string clears what
// the previous task left in that line.
void QuestTracker::showDetail(const std::string& title, const std::string& giver, const std::string& date,
                              const std::string& description, const std::string& mission, int portraitNpc) {
    if (!detail_) return;
    detail_->setActive(true);
    title_->setText(title);
    giver_->setText(giver);
    date_->setText(date);
    description_->setText(description);
    mission_->setText(quests::journalBullets(mission));
    showPortrait(portrait_.get(), portraitNpc);
}

// Rebuilds the item chips from pairs of item id and needed amount. The held amounts are read once,
// here, so they change only when a task is displayed again.
void QuestTracker::fillRequiredItems(const std::vector<std::pair<int, int>>& idAndNeeded) {
    if (!requiredBox_) return;
    for (Object* old : std::vector<Object*>(requiredBox_->children())) old->destroy();
    const Inventory* pockets = Inventory::instance();
    for (const auto& [id, needed] : idAndNeeded) {
        // A negative id stands for no item and gets no chip.
        if (id < 0) continue;
        UiImage* chip = card(requiredBox_.get(), "Item", at({0, 0.5f}, {0, 0}, {120, 60}), paper, 12);
        UiImage* icon = picture(chip->objectPtr(), "Icon", at({0, 0.5f}, {6, 0}, {48, 48}), "icon:25");
        ItemIcons::show(*icon, id);
        // Without an inventory the player counts as holding none. Holding 3 of 5 reads "3/5" in
        // coral; from 5 on the count turns teal.
        const int held = pockets ? pockets->getAmountOfItemInAllSlots(id) : 0;
        label(chip->objectPtr(), "Count", {{0, 0}, {1, 1}, {0, 0.5f}, {58, 0}, {-62, 0}},
              std::to_string(held) + "/" + std::to_string(needed), 18, TextAlign::Left, true,
              held >= needed ? teal : coral);
    }
    requiredBox_->setActive(!idAndNeeded.empty());
}

void QuestTracker::displayMainQuest(int questNo) {
    const QuestManager* quests = QuestManager::manage;
    const Quest* q = quests ? quests->quest(questNo) : nullptr;
    if (!q) return;
    currentlyDisplayingQuestNo = -1;
    // Translated before the island's name goes in, so the lookup uses the same text whatever the
    // island is called. A translation must keep the tag exactly, as its 12 characters are what
    // gets replaced.
    std::string description = tr(q->QuestDescription);
    for (std::size_t at = description.find("<IslandName>"); at != std::string::npos;
         at = description.find("<IslandName>"))
        description.replace(at, 12, quests::islandName());
    showDetail(tr(q->QuestName), NPCManager::residentName(q->offeredByNpc), "", description, q->getMissionObjText(),
               q->offeredByNpc);
    std::vector<std::pair<int, int>> wanted;
    // Ids and amounts are matched by position, and the id list sets how many there are.
    for (std::size_t k = 0; k < q->requiredIds.size(); ++k)
        wanted.emplace_back(q->requiredIds[k], Quest::amountAt(q->requiredStacks, k));
    fillRequiredItems(wanted);
    updateLookingAtTask(typeOfTask::Quest, questNo);
}

void QuestTracker::displayRequest(int requestNo) {
    const NPCRequest* request = NPCRequest::of(requestNo);
    if (!request) return;
    currentlyDisplayingQuestNo = -1;
    const std::string name = NPCManager::residentName(requestNo);
    showDetail(tr("Request for ") + name, name, tr("By the end of the day"),
               name + tr(" has asked you to get ") + request->getDesiredItemName(), request->getMissionText(requestNo),
               requestNo);
    std::vector<std::pair<int, int>> wanted;
    // A request without one specific item leaves the list empty, which hides the item box; the
    // texts alone then say what is wanted.
    if (request->specificDesiredItem >= 0) wanted.emplace_back(request->specificDesiredItem, request->desiredAmount);
    fillRequiredItems(wanted);
    updateLookingAtTask(typeOfTask::Request, requestNo);
}

void QuestTracker::displayQuest(int boardId) {
    const BulletinBoard* board = BulletinBoard::board;
    if (!board || boardId < 0 || boardId >= static_cast<int>(board->attachedPosts.size())) {
        // The post has left the board since its row was made.
        currentlyDisplayingQuestNo = -1;
        // The number must be back at -1 before this call. Otherwise the refill would ask for the
        // same post again, and the two methods could go on calling each other.
        fillQuestList();
        return;
    }
    const PostOnBoard& post = board->attachedPosts[static_cast<std::size_t>(boardId)];
    currentlyDisplayingQuestNo = boardId;
    showDetail(board->getTitleText(boardId), board->getPostedByName(boardId),
               std::to_string(post.getDaysUntilExpired()) + tr(" days remaining"), board->getContentText(boardId),
               board->getMissionText(boardId), post.postedByNpcId);
    std::vector<std::pair<int, int>> wanted;
    if (post.requiredItem >= 0) wanted.emplace_back(post.requiredItem, post.requireItemAmount);
    fillRequiredItems(wanted);
    updateLookingAtTask(typeOfTask::BulletinBoard, boardId);
}

// Shows the pinned recipe in the task detail. It leaves the detail alone when nothing is pinned or
// the item can't be found.
void QuestTracker::displayTrackingRecipe() {
    currentlyDisplayingQuestNo = -1;
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets && pinnedRecipeId >= 0 ? pockets->item(pinnedRecipeId) : nullptr;
    if (!item) return;
    const std::string name = item->getInvItemName();
    showDetail(name + tr(" Recipe"), "", "",
               tr("These items are required to craft ") + name + tr("\n Unpin this to stop tracking recipe."), "", -1);
    // Has to follow showDetail, which has just put the fallback icon in the portrait.
    if (portrait_) ItemIcons::show(*portrait_, pinnedRecipeId);
    std::vector<std::pair<int, int>> wanted;
    // An ingredient without a numeric id is looked up by its key. pockets needs no test here,
    // since item could only be found through it.
    if (item->craftable)
        for (const RecipeIngredient& part : item->craftable->itemsInRecipe)
            wanted.emplace_back(part.id >= 0 ? part.id : pockets->idOfKey(part.item), part.amount);
    fillRequiredItems(wanted);
    // The sprite tag works as markup because buildWindow turned rich text on for this label.
    if (pinButtonText_) pinButtonText_->setText("<sprite=17> " + tr("Pinned"));
}

} // namespace fm
