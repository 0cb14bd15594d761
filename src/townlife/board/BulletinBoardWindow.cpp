// The board window: a column of task buttons, newest post first, and the page of the post chosen with
// its words, poster, objectives, stamps, days left, reward and the accept button; beside them the
// month's calendar. The lamp on the board object glows while a post is unread on this peer. Built in
// code under the board's canvas.
#include "animals/CreaturePicture.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/TownObjectAhead.h"
#include "townlife/board/BulletinBoard.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/windows/FitWidthToScreen.h"
#include "ui/windows/WindowParts.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

namespace fm {

using namespace progressui;
using windowparts::show;

// Both behaviours are added from code further down: the task button by make and the lamp's sign by
// fitTo.
REGISTER_BEHAVIOUR(BulletinBoardTaskButton)
REGISTER_BEHAVIOUR(BulletinBoardShowNewMessage)

BulletinBoardShowNewMessage* BulletinBoardShowNewMessage::showMessage = nullptr;

namespace {

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

// Used on the objective lines to swap their marks. It continues after the inserted text, so what
// was just written is not searched again.
void replaceAll(std::string& text, const std::string& token, const std::string& by) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

// The width also sets the column of posts and the left edge of the page, so changing it moves the
// page as well.
constexpr glm::vec2 buttonSize{330, 84};
// Four weeks of seven days. The cells are built and later recoloured by the same count, and are
// found again by their names, "Day1" to "Day28".
constexpr int calendarDaysShown = 28;

/// A stamp across the page: a tilted capsule of bold words.
Object* stamp(Object* parent, const std::string& name, const std::string& english, glm::vec4 colour, glm::vec2 at) {
    // The helper is written with its namespace because the parameter of the same name hides it
    // here.
    UiImage* back = card(parent, name, progressui::at({1, 1}, at, {190, 54}), colour, -1, false);
    Text* words = caption(back->objectPtr(), "Label", fill(4), english, 24, TextAlign::Center, true, cream);
    // The label may shrink to size 12, so a longer translation still has a chance to fit the fixed
    // 190 by 54 back.
    words->autoSize = true;
    words->minSize = 12;
    back->object().setLocalRotation(glm::angleAxis(glm::radians(-12.0f), vec3(0, 0, 1)));
    return back->objectPtr();
}

} // namespace

// --- Building

void BulletinBoard::onStart() {
    // openWindow makes the same test, so the window is built once by whichever comes first. A
    // second build would add another set of buttons to taskButtons.
    if (!bullitenBoardWindow) buildWindow();
}

// Builds each part once and keeps references to those that change with the post. Nothing here
// reads a post: the texts start empty and are filled by showSelectedPost, the buttons by
// updateTaskButtons and the calendar by refreshCalendar.
void BulletinBoard::buildWindow() {
    UiImage* frame = card(objectPtr(), "BoardWindow", at({0.5f, 0.5f}, {0, -10}, {1180, 660}), cream, 34, true);
    frame->raycastTarget = true;
    Object* w = frame->objectPtr();
    // On a 4:3 screen the whole board is drawn a little smaller rather than run off both sides.
    w->add<FitWidthToScreen>();
    bullitenBoardWindow = Ref<Object>(w);
    picture(w, "Icon", at({0, 1}, {30, -22}, {52, 52}), "icon:37");
    Text* title = caption(w, "Title", {{0, 1}, {1, 1}, {0, 1}, {94, -22}, {-320, 52}}, "Bulletin Board", 34,
                          TextAlign::Left, true);
    shrinkToFit(*title, 16);
    button(w, "Close", at({1, 1}, {-24, -22}, {150, 52}), "Close", coral, this, [this] { closeWindow(); });

    // The column of posts on the left.
    Object* column = node(w, "Posts", {{0, 0}, {0, 1}, {0, 1}, {24, -96}, {buttonSize.x, -120}});
    auto* layout = column->add<VerticalLayout>();
    layout->spacing = 10;
    // The index fixes a button's place in the column and not its post. updateTaskButtons hands out
    // the posts, so the buttons are reused when posts come and go.
    for (int i = 0; i < taskButtonCount; ++i) taskButtons.push_back(BulletinBoardTaskButton::make(column, i));

    // The post's page in the middle.
    UiImage* page =
        card(w, "Page", {{0, 0}, {1, 1}, {0, 0}, {24 + buttonSize.x + 20, 24}, {-(24 + buttonSize.x + 20) - 300, -120}},
             paper, 24);
    // The page's left edge is 24 + 330 + 20 = 374 and its width is 1180 - 374 - 300 = 506. It ends
    // at 880, just short of the calendar, which starts at 1180 - 24 - 270 = 886.
    Object* p = page->objectPtr();
    fullPostBorder = Ref<UiImage>(card(p, "Border", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12}}, teal, 6));
    Text* postTitle = label(p, "Title", {{0, 1}, {1, 1}, {0, 1}, {28, -24}, {-56, 44}}, "", 28, TextAlign::Left, true);
    shrinkToFit(*postTitle, 16);
    postTitleTextBox = Ref<Text>(postTitle);
    postedByName = Ref<Text>(
        label(p, "PostedBy", {{0, 1}, {1, 1}, {0, 1}, {28, -70}, {-56, 28}}, "", 19, TextAlign::Left, false, faded));
    Text* body = label(p, "Body", {{0, 1}, {1, 1}, {0, 1}, {28, -106}, {-56, 150}}, "", 20);
    body->wrap = true;
    body->valign = TextVAlign::Top;
    // Rich text is needed for tags inside the words, above all the sprite marks in the objectives
    // below.
    body->richText = true;
    postContentText = Ref<Text>(body);
    Text* steps = label(p, "Objectives", {{0, 0}, {1, 0}, {0, 0}, {28, 120}, {-56, 110}}, "", 19);
    steps->wrap = true;
    steps->valign = TextVAlign::Top;
    steps->richText = true;
    missionObjectiveText = Ref<Text>(steps);
    timeLimitText = Ref<Text>(
        label(p, "Days", {{0, 0}, {0.5f, 0}, {0, 0}, {28, 70}, {0, 36}}, "", 20, TextAlign::Left, true, coral));
    UiImage* subject = card(p, "Subject", at({1, 1}, {-22, -22}, {112, 112}), cream, 18, true);
    subjectSlot = Ref<Object>(subject->objectPtr());
    subjectPicture = Ref<UiImage>(picture(subject->objectPtr(), "Icon", at({0.5f, 0.5f}, {0, 0}, {100, 100}), ""));
    // Hidden until showSubject finds a picture to put in it.
    subject->object().setActive(false);
    UiImage* reward = card(p, "Reward", at({1, 0}, {-24, 84}, {230, 64}), cream, 18, true);
    rewardSlot = Ref<Object>(reward->objectPtr());
    rewardIcon = Ref<UiImage>(picture(reward->objectPtr(), "Icon", at({0, 0.5f}, {34, 0}, {52, 52}), ""));
    Text* amount = label(reward->objectPtr(), "Amount", {{0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-110, 0}}, "", 20,
                         TextAlign::Left, true);
    shrinkToFit(*amount, 12);
    rewardAmountText = Ref<Text>(amount);
    // The button is shown and hidden by showSelectedPost, so acceptQuest is reached from here only
    // while the chosen post can be accepted.
    acceptButton = Ref<Object>(button(p, "Accept", at({0.5f, 0}, {0, 14}, {260, 54}), "Accept", teal, this, [this] {
                                   acceptQuest();
                               })->objectPtr());
    // The stamps sit in the gap between the words and the objectives, clear of both.
    newStamp = Ref<Object>(stamp(p, "NewStamp", "New!", gold, {-40, -250}));
    completedStamp = Ref<Object>(stamp(p, "CompletedStamp", "Completed", teal, {-40, -250}));
    expiredStamp = Ref<Object>(stamp(p, "ExpiredStamp", "Expired", coral, {-40, -250}));

    // The month on the right.
    UiImage* month = card(w, "Calendar", {{1, 0}, {1, 1}, {1, 0}, {-24, 24}, {270, -120}}, paper, 24);
    calendarTitle = Ref<Text>(label(month->objectPtr(), "Season", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-24, 34}}, "",
                                    24, TextAlign::Center, true));
    Object* days = node(month->objectPtr(), "Days", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-24, -80}});
    auto* grid = days->add<GridLayout>();
    grid->cellSize = {30, 30};
    grid->cellSpacing = {6, 10};
    // Seven columns make each row one week, which matches the way refreshCalendar works out
    // today's number from week and day.
    grid->columns = 7;
    grid->padding = {4, 4, 4, 4};
    for (int d = 1; d <= calendarDaysShown; ++d) {
        UiImage* cell = card(days, fmt::format("Day{}", d), at({0.5f, 0.5f}, {0, 0}, {30, 30}), cream, 8);
        label(cell->objectPtr(), "N", fill(), std::to_string(d), 14, TextAlign::Center, true);
    }
    calendarDays = Ref<Object>(days);
    // The finished window starts hidden; openWindow shows it.
    show(bullitenBoardWindow, false);
}

// Creates the button without a post. Until attachToPost gives it one, its title and name are empty
// and its marks are not yet sorted out.
BulletinBoardTaskButton* BulletinBoardTaskButton::make(Object* parent, int index) {
    UiImage* back = card(parent, fmt::format("Task{}", index), at({0.5f, 1}, {0, 0}, buttonSize), cream, 18, true);
    back->raycastTarget = true;
    Object& o = back->object();
    auto* row = o.add<BulletinBoardTaskButton>();
    row->border = Ref<UiImage>(card(&o, "Border", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {12, 0}}, teal, 6));
    Text* title = label(&o, "Title", {{0, 0.5f}, {1, 1}, {0, 0}, {26, 0}, {-80, -8}}, "", 19, TextAlign::Left, true);
    shrinkToFit(*title, 12);
    row->taskTitleText = Ref<Text>(title);
    row->nameText = Ref<Text>(
        label(&o, "Name", {{0, 0}, {1, 0.5f}, {0, 0}, {26, 6}, {-80, -6}}, "", 16, TextAlign::Left, false, faded));
    // The five looks: a mark at the right of the button.
    row->baseButton = Ref<Object>(picture(&o, "Base", at({1, 0.5f}, {-16, 0}, {40, 40}), "icon:37")->objectPtr());
    // The five marks lie on the same spot, so only one may be visible at a time; attachToPost sees
    // to that.
    row->newButton = Ref<Object>(picture(&o, "New", at({1, 0.5f}, {-16, 0}, {40, 40}), "icon:8")->objectPtr());
    row->acceptedButton =
        Ref<Object>(picture(&o, "Accepted", at({1, 0.5f}, {-16, 0}, {40, 40}), "icon:12")->objectPtr());
    row->completedButton =
        Ref<Object>(picture(&o, "Completed", at({1, 0.5f}, {-16, 0}, {40, 40}), "icon:13")->objectPtr());
    row->expiredButton = Ref<Object>(picture(&o, "Expired", at({1, 0.5f}, {-16, 0}, {40, 40}), "icon:21")->objectPtr());
    Button* b = o.add<Button>();
    // The post is looked up when the button is pressed and not when it is made, because the same
    // button stands for different posts over time.
    b->clicked.subscribe(row, [row] {
        if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.buttonSound.get());
        row->pressButton();
    });
    return row;
}

// --- The window

void BulletinBoard::playPageTurn() {
    // The sound is made on first use and kept on the board object, so later page turns reuse it.
    // Without a sound manager or a board nothing is played.
    SoundManager* sounds = SoundManager::Instance;
    if (!sounds || !board) return;
    if (!board->pageTurnSound) {
        auto* rustle = board->object().add<ASound>();
        rustle->myClipsPath = {pageTurnClip};
        rustle->volume = 0.22f;
        // The pitch range around 1 lets repeated page turns sound slightly different.
        rustle->pitchLow = 0.92f;
        rustle->pitchHigh = 1.08f;
        board->pageTurnSound = Ref<ASound>(rustle);
    }
    sounds->play2DSound(board->pageTurnSound.get());
}

// Always starts at the newest post, whatever was selected when the window was last closed.
void BulletinBoard::openWindow() {
    if (!bullitenBoardWindow) buildWindow();
    // Must be set before showSelectedPost runs, which returns at once while the window counts as
    // closed.
    windowOpen = true;
    show(bullitenBoardWindow, true);
    // New posts stand at the end of the list, so the last index is the newest. An empty board
    // gives -1, which showSelectedPost takes as nothing to show.
    showingPost = static_cast<int>(attachedPosts.size()) - 1;
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    // Needed even though showSelectedPost refreshes the buttons too: on an empty board it returns
    // before reaching that step, and buttons from earlier posts would stay visible.
    updateTaskButtons();
    refreshCalendar();
    showSelectedPost();
}

void BulletinBoard::closeWindow() {
    windowOpen = false;
    show(bullitenBoardWindow, false);
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    // The sign listens to this event and sets its lamp again, so the lamp is right once the window
    // is gone.
    closeBoardEvent.raise();
}

// Takes an index into attachedPosts. An index out of range shows the page of an empty board.
void BulletinBoard::setSelectedSlotAndShow(int postId) {
    showingPost = postId;
    showSelectedPost();
}

void BulletinBoard::updateTaskButtons() {
    const int count = static_cast<int>(attachedPosts.size());
    for (int i = 0; i < static_cast<int>(taskButtons.size()); ++i)
        if (taskButtons[static_cast<std::size_t>(i)])
            taskButtons[static_cast<std::size_t>(i)]->attachToPost(count - 1 - i);
}

void BulletinBoard::refreshCalendar() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    if (calendarTitle)
        calendarTitle->text = RealWorldTimeLight::getSeasonName(world->month - 1) + " " + std::to_string(world->year);
    // Week and day both count from 1: day 3 of week 2 is 1 * 7 + 3 = 10. That cell turns gold,
    // earlier ones take the track colour and later ones stay cream.
    const int today = (world->week - 1) * 7 + world->day;
    if (!calendarDays) return;
    for (int d = 1; d <= calendarDaysShown; ++d)
        if (Object* cell = calendarDays->find(fmt::format("Day{}", d)))
            if (UiImage* image = cell->get<UiImage>()) image->color = d == today ? gold : (d < today ? track : cream);
}

// Refills the whole page from the selected post, so it can be called again after any change to
// that post. It does nothing while the window is closed, so a refresh in the background marks no
// post as read.
void BulletinBoard::showSelectedPost() {
    if (!windowOpen) return;
    const bool any = showingPost >= 0 && showingPost < static_cast<int>(attachedPosts.size());
    if (!any) {
        // An empty board: a friendly word on the page and nothing to accept.
        if (postTitleTextBox) postTitleTextBox->text = tr("Nothing pinned up today");
        if (postContentText) postContentText->text = tr("Check back tomorrow morning for new requests.");
        for (const Ref<Text>* t : {&postedByName, &missionObjectiveText, &timeLimitText})
            if (*t) (*t)->text.clear();
        for (const Ref<Object>* o : {&newStamp, &completedStamp, &expiredStamp, &acceptButton, &rewardSlot})
            show(*o, false);
        return;
    }
    playPageTurn();
    PostOnBoard& post = attachedPosts[static_cast<std::size_t>(showingPost)];
    // The stamp is decided before the post is marked as read two steps below. The other way round
    // it would never be shown.
    show(newStamp, !post.hasBeenRead);
    if (fullPostBorder) fullPostBorder->color = posterColour(showingPost);
    post.hasBeenRead = true;
    // The lamp is set again at once, so it goes out as soon as the last unread post has been
    // opened.
    if (BulletinBoardShowNewMessage* sign = BulletinBoardShowNewMessage::showMessage) sign->showIfNewMessage();
    showSubject(post);
    if (postTitleTextBox) postTitleTextBox->text = getTitleText(showingPost);
    if (postContentText) postContentText->text = getContentText(showingPost);
    if (postedByName) postedByName->text = getPostedByName(showingPost);
    show(completedStamp, post.completed);
    std::string objectives;
    // A completed post shows its stamp and no objectives. Without this a finished collecting post
    // would appear open again once the items had been handed over.
    if (!post.completed) {
        objectives = getMissionText(showingPost);
        // The page uses its own pair of marks. They are swapped here and not in getMissionText, so
        // other users of those lines keep theirs.
        replaceAll(objectives, "<sprite=12>", "<sprite=16>");
        replaceAll(objectives, "<sprite=13>", "<sprite=17>");
    }
    if (missionObjectiveText) missionObjectiveText->text = objectives;
    std::string days;
    // Posts of another type than Quest have no time limit on the page: they show neither the days
    // line nor the expired stamp.
    const bool notice = post.postTypeId != Quest;
    show(expiredStamp, !notice && !post.completed && post.checkIfExpired());
    if (!notice && !post.completed) {
        if (post.checkIfExpired())
            days = tr("EXPIRED");
        else
            days = std::to_string(post.daysToComplete + 1) +
                   tr(post.daysToComplete != 0 ? " Days Remaining" : " Last Day");
    }
    if (timeLimitText) timeLimitText->text = days;
    // Accepting hides the button the next time the page is filled, even if the post could
    // otherwise still be accepted.
    show(acceptButton, post.checkIfCanBeAccepted() && !post.accepted);
    const Inventory* pockets = Inventory::instance();
    // A negative rewardId means there is no reward, and the whole slot is hidden with its old icon
    // and words left inside.
    show(rewardSlot, post.rewardId >= 0);
    if (post.rewardId >= 0) {
        if (rewardIcon) ItemIcons::show(*rewardIcon, post.rewardId);
        const InventoryItem* item = pockets ? pockets->item(post.rewardId) : nullptr;
        // Money shows as a bare number, so 500 reads "500"; other rewards show the name, with the
        // amount in front from two upwards. Without an inventory the comparison uses -2, which no
        // rewardId can equal here because it is at least 0.
        if (rewardAmountText)
            rewardAmountText->text = post.rewardId == (pockets ? pockets->moneyItem : -2)
                                         ? fmt::format("{}", post.rewardAmount)
                                         : (post.rewardAmount > 1 ? std::to_string(post.rewardAmount) + " " : "") +
                                               (item ? item->getInvItemName() : std::string());
    }
    // The post has just been marked as read, so its button must change from the new mark to the
    // one that now applies.
    updateTaskButtons();
}

void BulletinBoard::showSubject(const PostOnBoard& post) {
    // A hunting or capture post shows the creature it asks for; its words then make room beside it.
    int kind = -1, look = 0;
    if (post.isCaptureTask) {
        kind = post.animalToCapture;
        // A capture post that accepts any variation holds -1, which is raised to 0 so the picture
        // uses the first look.
        look = std::max(0, post.captureVariation);
    } else if (post.isHuntingTask && post.myHuntingChallenge) {
        kind = post.myHuntingChallenge->challengeAnimalId;
    }
    // A kind of -1 ends the test before a picture is asked for. The slot is shown only if the
    // picture could be set, so no empty frame is left on the page.
    const bool shown = kind >= 0 && subjectPicture && showCreaturePicture(*subjectPicture, kind, look, "");
    show(subjectSlot, shown);
    // On the page of 506 the words are 450 wide without a picture. With one they are 506 - 176 =
    // 330 and end at 28 + 330 = 358, clear of the slot that starts at 506 - 22 - 112 = 372. The
    // width is set both ways because the same texts serve the next post.
    const float room = shown ? -56.0f - 120.0f : -56.0f;
    for (const Ref<Text>* words : {&postTitleTextBox, &postedByName, &postContentText})
        if (*words)
            if (UiRect* rect = (*words)->get<UiRect>()) rect->sizeDelta.x = room;
}

// --- Task buttons

void BulletinBoardTaskButton::attachToPost(int postId) {
    // Kept even when the button is hidden. pressButton passes it on, so it must follow the post
    // the button shows.
    myPostId = postId;
    const BulletinBoard* b = BulletinBoard::board;
    // Spare buttons get a negative index from updateTaskButtons and are switched off here, along
    // with those that have no board to read from.
    if (postId < 0 || !b || postId >= static_cast<int>(b->attachedPosts.size())) {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    const PostOnBoard& post = b->attachedPosts[static_cast<std::size_t>(postId)];
    if (taskTitleText) taskTitleText->text = b->getTitleText(postId);
    if (nameText) nameText->text = b->getPostedByName(postId);
    if (border) border->color = b->posterColour(postId);
    // All marks are cleared first, since the button may have shown another post or another state
    // before.
    for (const Ref<Object>* look : {&completedButton, &expiredButton, &acceptedButton, &baseButton, &newButton})
        show(*look, false);
    // The first match wins, so the order is the ranking: expired hides unread, unread hides
    // completed, and completed hides accepted. The base mark is for a post that has been read and
    // has none of these states.
    if (post.checkIfExpired())
        show(expiredButton, true);
    else if (!post.hasBeenRead)
        show(newButton, true);
    else if (post.completed)
        show(completedButton, true);
    else if (post.accepted)
        show(acceptedButton, true);
    else
        show(baseButton, true);
}

void BulletinBoardTaskButton::pressButton() {
    if (BulletinBoard* b = BulletinBoard::board) b->setSelectedSlotAndShow(myPostId);
}

// --- The board object and its lamp

bool BulletinBoard::isBoardAt(int x, int y) {
    // The argument is a tile position. The board is recognised by the kind of object on that tile,
    // using the same key that fitTo and useAhead check.
    return townlife::objectAt(x, y, BulletinBoardShowNewMessage::tileObjectKey);
}

// Returns true when the press was meant for the board, so the caller can tell whether it was used;
// false means no board object is ahead or no board exists.
bool BulletinBoard::useAhead(const Object& player) {
    BulletinBoard* b = board;
    if (!b || !townlife::objectAhead(player, BulletinBoardShowNewMessage::tileObjectKey)) return false;
    // A guest's first look fetches the host's board, which opens the window when it arrives.
    if (Network::isActive() && !Network::isHost() && !b->clientLoaded) {
        if (auto* pickUp = const_cast<Object&>(player).get<CharPickUp>()) pickUp->CmdFillBulletinBoard();
        // The press counts as used although the window is not open yet, as it waits for the host's
        // posts.
        return true;
    }
    b->openWindow();
    return true;
}

// Is handed views of different objects and acts only on the one with the board's key. The two
// lamps are found by name anywhere below the view, so renaming them in the model breaks the link.
void BulletinBoardShowNewMessage::fitTo(Object& view, std::string_view key) {
    if (key != tileObjectKey) return;
    auto* sign = view.add<BulletinBoardShowNewMessage>();
    sign->newNotification = Ref<Object>(view.findDeep("lampOn"));
    sign->noNotification = Ref<Object>(view.findDeep("lampOff"));
}

// Besides listening, this sets the lamp at once at the end, so a board that appears while posts
// are unread does not wait for the next day.
void BulletinBoardShowNewMessage::onEnable() {
    showMessage = this;
    if (WorldManager* world = WorldManager::instance())
        daySubscription_ = world->changeDayEvent.subscribe(this, [this] { showIfNewMessage(); });
    if (BulletinBoard* b = BulletinBoard::board) {
        closeSubscription_ = b->closeBoardEvent.subscribe(this, [this] { showIfNewMessage(); });
        // Only the host or a game without a network pins the first announcement, and only on an
        // empty board. A guest's posts come from the host, so pinning here too would give it a
        // post of its own.
        if (NetworkMapSharer::Instance && (!Network::isActive() || Network::isHost()) && b->attachedPosts.empty())
            b->pinFirstAnnouncement();
    }
    showIfNewMessage();
}

// Both subscriptions end here because they call back into this object, and onEnable makes them
// afresh.
void BulletinBoardShowNewMessage::onDisable() {
    if (WorldManager* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(daySubscription_);
    if (BulletinBoard* b = BulletinBoard::board) b->closeBoardEvent.unsubscribe(closeSubscription_);
    // Cleared only if it still points here. If another sign was enabled in the meantime, it has
    // taken the pointer over and must keep it.
    if (showMessage == this) showMessage = nullptr;
}

void BulletinBoardShowNewMessage::showIfNewMessage() {
    // With no board nothing counts as unread, so the unlit lamp is shown. Exactly one of the two
    // is asked to be visible each time.
    const bool unread = BulletinBoard::board && BulletinBoard::board->checkIfAnyUnread();
    show(newNotification, unread);
    show(noNotification, !unread);
}

} // namespace fm
