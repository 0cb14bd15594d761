// The journal's milestone page: the squares of every milestone, the claim view, the HUD notice.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "input/phone/TransLoader.h"
#include "presentation/audio/GameSounds.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "ui/journal/MenuButtonsTop.h"

#include <algorithm>

namespace fm {

using namespace progressui;

// Builds the milestone page and afterwards changes only the texts, pictures, order and visibility
// of what it made. Squares and milestones are paired by list index, so the milestone list must be
// filled before buildPage runs and keep its length afterwards. A press on a square leads to the
// manager's claim view, which notes the shown kind in lookingAt; the claim button acts on that
// number and then refreshes the view, the squares and the notice. The HUD notice runs apart from
// the page: a routine holds a kind back until the notice is free to play.
REGISTER_BEHAVIOUR(MilestoneButton)
REGISTER_BEHAVIOUR(NewMilestoneNotification)

namespace {
// Null references are ignored, so callers need not know whether the page was built. An object
// already in the wanted state is left alone, which keeps repeated refreshes from switching it
// again.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
void playSound(Ref<ASound> GameSounds::*which) {
    if (SoundManager::Instance) SoundManager::Instance->play2DSound((SoundManager::Instance->sounds.*which).get());
}
constexpr glm::vec4 lockedBacking{0.839f, 0.776f, 0.651f, 1}, unlockedBacking{0.988f, 0.957f, 0.89f, 1};
constexpr glm::vec2 squareSize{124, 132};
} // namespace

// ------------------------------------------------------------------------------------------- page

void MilestoneManager::buildPage() {
    if (!pageParent) return;
    // The function is written as progressui::fill because the member named fill hides it inside
    // this class's methods, even with the using directive above.
    UiImage* back = card(pageParent.get(), "Milestones", progressui::fill(), paper, 24);
    back->raycastTarget = true;
    Object* p = back->objectPtr();
    page = Ref<Object>(p);
    picture(p, "Icon", at({0, 1}, {28, -20}, {48, 48}), "icon:1");
    Text* heading =
        caption(p, "Title", {{0, 1}, {0, 1}, {0, 1}, {88, -20}, {440, 48}}, "Milestones", 32, TextAlign::Left, true);
    shrinkToFit(*heading, 14);

    // The squares, four to a row, scrolling.
    Object* content = squareList(p, "List", {{0, 0}, {0, 1}, {0, 0}, {20, 20}, {560, -96}}, squareSize);
    buttonWindow = Ref<Object>(content);
    milestoneButtons.clear();
    // Slot i of milestoneButtons must match slot i of milestones, as refreshList pairs them by
    // index. That is why kind 0 also gets a square and is merely switched off.
    for (int kind = 0; kind < static_cast<int>(milestones.size()); ++kind) {
        MilestoneButton* b = MilestoneButton::make(content, kind);
        // Kind None counts nothing and has no square.
        if (kind == 0) b->object().setActive(false);
        milestoneButtons.push_back(b);
    }

    // The claim view on the right.
    UiImage* view = card(p, "Content", {{1, 0}, {1, 1}, {1, 0}, {-20, 20}, {340, -40}}, cream, 20, true);
    contentWindow = Ref<Object>(view->objectPtr());
    Object* v = view->objectPtr();
    emptyHint = Ref<Object>(caption(v, "Hint", progressui::fill(24), "Pick a milestone to see how far along you are.",
                                    20, TextAlign::Center, false, faded)
                                ->objectPtr());
    Object* claim = node(v, "Claim", progressui::fill());
    milestoneClaimScreen = Ref<Object>(claim);
    objectShineOnFull = Ref<Object>(card(claim, "Glow", at({0.5f, 1}, {0, -14}, {136, 136}), gold, -1)->objectPtr());
    card(claim, "IconBack", at({0.5f, 1}, {0, -22}, {120, 120}), paper, -1);
    milestonIcon = Ref<UiImage>(picture(claim, "Icon", at({0.5f, 1}, {0, -34}, {96, 96}), "icon:1"));
    title = Ref<Text>(
        label(claim, "Name", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -164}, {-30, 40}}, "", 28, TextAlign::Center, true));
    shrinkToFit(*title, 14);
    description = Ref<Text>(label(claim, "Description", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -206}, {-40, 74}}, "", 18,
                                  TextAlign::Center, false, ink));
    card(claim, "Track", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-50, 30}}, track, -1);
    fill = Ref<UiImage>(card(claim, "Fill", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-50, 30}}, teal, -1));
    fill->fillMethod = FillMethod::Horizontal;
    fillText = Ref<Text>(label(claim, "FillText", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-60, 30}}, "", 18,
                               TextAlign::Center, true, ink));
    Object* reward = node(claim, "Reward", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 106}, {-40, 34}});
    rewardButtonText = Ref<Text>(label(reward, "Text", progressui::fill(), "", 24, TextAlign::Center, true, teal));
    redeemButton = Ref<Object>(button(claim, "Redeem", at({0.5f, 0}, {0, 24}, {220, 64}), "Claim", coral, this, [this] {
                                   pressRedeemButton();
                               })->objectPtr());
    show(milestoneClaimScreen, false);
    show(page, false);
    // Dots on the journal button and the page's tab.
    notifications.clear();
    // A missing host is skipped, so notifications can be shorter than notificationHosts and the
    // two must not be matched by index. With three hosts of which the second is null,
    // notifications[1] belongs to the third.
    for (const Ref<Object>& host : notificationHosts) {
        if (!host) continue;
        UiImage* dot = card(host.get(), "MilestoneDot", at({1, 1}, {-4, -4}, {22, 22}), coral, -1);
        notifications.emplace_back(dot->objectPtr());
        dot->object().setActive(false);
    }
}

void MilestoneManager::openMilestonePage() {
    if (!manage || !manage->page) return;
    manage->pageOpen = true;
    // The page goes active before the refresh because fillButton starts a shine only on a square
    // that is active in the hierarchy.
    manage->page->setActive(true);
    manage->refreshList(true);
    // This clears the texts and lookingAt but also shows the claim view and hides the hint, so the
    // next two calls must come after it to leave the page on the hint.
    manage->fillUnknowMilestoneDescription();
    show(manage->emptyHint, true);
    show(manage->milestoneClaimScreen, false);
    if (auto* scroll = manage->buttonWindow->getInParents<ScrollList>()) scroll->reset();
}

void MilestoneManager::closeMilestonePage() {
    if (!manage) return;
    manage->pageOpen = false;
    manage->claimScreenOpen = false;
    show(manage->page, false);
}

void MilestoneManager::updateMilestoneList(bool firstOpen) {
    if (manage) manage->refreshList(firstOpen);
}

// With firstOpen, claimable kinds 3 and 7 are each inserted at the front and come out as 7, 3,
// followed by the other discovered kinds in ascending order and then the undiscovered ones.
// Without it, 3 and 7 keep their places among the discovered kinds.
void MilestoneManager::refreshList(bool firstOpen) {
    if (milestoneButtons.empty()) return;
    std::vector<MilestoneButton*> order;
    std::vector<MilestoneButton*> hidden, claimableFront;
    for (std::size_t i = 0; i < milestoneButtons.size(); ++i) {
        MilestoneButton* b = milestoneButtons[i];
        const Milestone& m = milestones[i];
        b->fillButton(m);
        if (m.currentLevel == 0 && !m.checkIfLevelUpAvaliable())
            hidden.push_back(b);
        else if (firstOpen && m.checkIfLevelUpAvaliable())
            claimableFront.insert(claimableFront.begin(), b);
        else
            order.push_back(b);
    }
    // Claimable ones first (highest kind first) when the journal opens; undiscovered ones last.
    order.insert(order.begin(), claimableFront.begin(), claimableFront.end());
    order.insert(order.end(), hidden.begin(), hidden.end());
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->object().setSiblingIndex(static_cast<int>(i));
}

bool MilestoneManager::milestoneClaimWindowOpen() { return manage && manage->claimScreenOpen; }

void MilestoneManager::openMilestoneClaimWindow() {
    claimScreenOpen = true;
    show(milestoneClaimScreen, true);
    show(emptyHint, false);
}

void MilestoneManager::closeMilestoneClaimWindow() {
    if (!manage) return;
    manage->claimScreenOpen = false;
    // With lookingAt at -1 pressRedeemButton returns early, so a late press cannot claim a
    // milestone that is no longer shown.
    manage->lookingAt = -1;
    show(manage->milestoneClaimScreen, false);
    show(manage->emptyHint, true);
}

void MilestoneManager::fillMilestonDescription(int kind) {
    if (kind <= 0 || kind >= static_cast<int>(milestones.size())) return fillUnknowMilestoneDescription();
    const Milestone& m = milestones[kind];
    lookingAt = kind;
    title->setText(getMilestoneName(kind));
    description->setText(getMilestoneDescription(kind));
    showPicture(*milestonIcon, taskPicture(kind));
    fill->fillAmount = m.getCurrentLevelFill();
    rewardButtonText->setText("<sprite=15> " + FillRecipeSlot::grouped(m.rewardPerLevel));
    std::string shown = m.getPoints();
    // A milestone without a further threshold shows its points alone; otherwise the target follows
    // in bold, as in 120 / 500.
    if (m.getRequiredPointsForLevelUp() > 0) shown += " / <b>" + m.getNextRequiredPointString();
    fillText->setText(shown);
    const bool claimable = m.checkIfLevelUpAvaliable();
    show(redeemButton, claimable);
    show(objectShineOnFull, claimable);
    openMilestoneClaimWindow();
}

void MilestoneManager::fillUnknowMilestoneDescription() {
    lookingAt = -1;
    title->setText("????????");
    description->setText({});
    showPicture(*milestonIcon, "icon:30");
    fill->fillAmount = 0;
    rewardButtonText->setText("0");
    fillText->setText("?? / <b>??");
    show(redeemButton, false);
    show(objectShineOnFull, false);
    show(milestoneClaimScreen, true);
    show(emptyHint, false);
}

void MilestoneManager::pressRedeemButton() {
    if (lookingAt <= 0 || lookingAt >= static_cast<int>(milestones.size())) return;
    Milestone& m = milestones[lookingAt];
    // Only a claimable level can be claimed, whatever presses reach the button.
    if (!m.checkIfLevelUpAvaliable()) return;
    playSound(&GameSounds::levelUpSound);
    m.levelUp();
    const int reward = m.rewardPerLevel;
    // The reward arrives a moment later, even when the page has been closed or another milestone opened.
    invoke(rewardDelay, [reward] { PermitPointsManager::addPoints(reward); });
    // lookingAt still names the claimed kind, so the view is filled again from its new level. If
    // the points already cover another level, the claim button stays and can be pressed again.
    fillMilestonDescription(lookingAt);
    refreshList(false);
    checkIfNeedNotification();
}

// ---------------------------------------------------------------------------------------- squares

MilestoneButton* MilestoneButton::make(Object* parent, int kind) {
    UiImage* back = card(parent, "Milestone" + std::to_string(kind), at({0.5f, 0.5f}, {0, 0}, squareSize),
                         unlockedBacking, 18, true);
    back->raycastTarget = true;
    Object& o = back->object();
    auto* b = o.add<MilestoneButton>();
    b->myMilestone = kind;
    b->backing = Ref<UiImage>(back);
    b->milestoneShine = Ref<UiImage>(card(&o, "Shine", at({0.5f, 0.5f}, {0, 0}, {30, 160}), {1, 1, 1, 0.35f}, 8));
    // The shine strip is 160 tall on a square of 132 and travels well past its edges; the mask
    // clips it to the card's rounded shape.
    o.add<Mask>()->cornerRadius = 18;
    b->taskIcon = Ref<UiImage>(picture(&o, "Icon", at({0.5f, 1}, {0, -12}, {72, 72}), "icon:30"));
    b->titleText =
        Ref<Text>(label(&o, "Title", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-12, 36}}, "", 16, TextAlign::Center, true));
    o.add<Button>()->clicked.subscribe(b, [b] { b->pressButton(); });
    return b;
}

void MilestoneButton::fillButton(const Milestone& m) {
    myMilestone = m.myTaskType;
    // Undiscovered means no level reached and none to claim. refreshList sorts by the same test
    // and pressButton opens by it, so the three must change together, or a named square would land
    // among the unknown ones.
    const bool unknown = m.currentLevel == 0 && !m.checkIfLevelUpAvaliable();
    if (unknown) {
        titleText->setText("???????????");
        showPicture(*taskIcon, "icon:30");
        backing->color = lockedBacking;
    } else {
        const std::string name = MilestoneManager::getMilestoneName(m.myTaskType);
        titleText->setText(name);
        titleText->autoSize = name.size() > 11;
        titleText->minSize = 10;
        titleText->maxSize = 16;
        showPicture(*taskIcon, MilestoneManager::taskPicture(m.myTaskType));
        backing->color = m.isComplete() ? glm::vec4(0.965f, 0.898f, 0.667f, 1) : unlockedBacking;
    }
    const bool shine = !unknown && m.checkIfLevelUpAvaliable();
    // The call needs this-> because the local bool hides the method of the same name. The shining_
    // flag keeps a refresh from starting a second sweep while one runs; an inactive square is left
    // for onEnable to start.
    if (shine && !shining_ && object().activeInHierarchy()) startRoutine(this->shine(), "shine");
    if (!shine) {
        stopRoutines("shine");
        shining_ = false;
        milestoneShine->object().setLocalPosition({0, 0, 0});
        milestoneShine->object().setActive(false);
    }
}

void MilestoneButton::onEnable() {
    if (!MilestoneManager::manage || myMilestone < 0 ||
        myMilestone >= static_cast<int>(MilestoneManager::manage->milestones.size()))
        return;
    // Cleared so that fillButton may start the sweep again after the square was hidden; left true,
    // a claimable square would come back without its shine.
    shining_ = false;
    fillButton(MilestoneManager::manage->milestones[myMilestone]);
}

void MilestoneButton::onDisable() {
    shining_ = false;
    if (milestoneShine) milestoneShine->object().setLocalPosition({0, 0, 0});
}

Routine MilestoneButton::shine() {
    shining_ = true;
    milestoneShine->object().setActive(true);
    UiRect* rect = milestoneShine->object().get<UiRect>();
    for (;;) {
        // t runs to 1.5 while k stops at 1, so the strip crosses in one second and rests half a
        // second at the end before shineWait. At t = 0.5 it stands at (0, 0), at t = 1.25 at (100,
        // -100). The outer loop has no end of its own; fillButton stops it by the routine's name.
        for (float t = 0; t < 1.5f; t += Time::delta()) {
            const float k = std::min(t, 1.0f);
            if (rect) rect->setAnchoredPosition({-100 + 200 * k, 100 - 200 * k});
            co_await nextFrame();
        }
        co_await seconds(shineWait);
    }
}

void MilestoneButton::pressButton() {
    MilestoneManager* m = MilestoneManager::manage;
    if (!m) return;
    playSound(&GameSounds::buttonSound);
    const bool valid = myMilestone > 0 && myMilestone < static_cast<int>(m->milestones.size());
    const Milestone* ms = valid ? &m->milestones[myMilestone] : nullptr;
    const bool known = ms && (ms->currentLevel > 0 || ms->checkIfLevelUpAvaliable());
    // Holding jump with the mouse peeks at an undiscovered milestone.
    const bool peek = Input::mouseInUse() && Input::held("<Keyboard>/space");
    // Peeking opens the description of an undiscovered milestone but gives no way to claim it:
    // fillMilestonDescription hides the claim button while no level is available, and
    // pressRedeemButton tests again.
    if (ms && (known || peek))
        m->fillMilestonDescription(myMilestone);
    else
        m->fillUnknowMilestoneDescription();
}

// ----------------------------------------------------------------------------------- the notice

void MilestoneManager::buildNotification() {
    if (!hudParent) return;
    Object* holder = node(hudParent.get(), "NewMilestone", at({0.5f, 1}, {0, 55}, {96, 96}));
    card(holder, "Back", progressui::fill(), cream, -1, true);
    card(holder, "Ring", progressui::fill(6), gold, -1);
    auto* notice = holder->add<NewMilestoneNotification>();
    notice->icon = Ref<UiImage>(picture(holder, "Icon", progressui::fill(18), "icon:1"));
    newMilestoneNotification = notice;
    holder->setActive(false);
}

// Checks once a frame until the HUD area is visible and no notice is playing, so several waiting
// kinds take turns instead of overwriting each other's icon. The parent is tested because the
// notice itself is inactive between showings.
Routine MilestoneManager::waitToNotify(int kind) {
    for (;;) {
        NewMilestoneNotification* notice = newMilestoneNotification;
        const bool parentShown = notice && notice->object().parent() && notice->object().parent()->activeInHierarchy();
        if (parentShown && !notice->playingIcon) break;
        co_await nextFrame();
    }
    // Checked again because the player may have claimed the level on the page while the routine
    // waited.
    if (milestones[kind].checkIfLevelUpAvaliable()) newMilestoneNotification->setIconAndPlayAnimation(kind);
}

void NewMilestoneNotification::setIconAndPlayAnimation(int milestoneNo) {
    object().setActive(true);
    if (UiRect* r = object().get<UiRect>()) r->setAnchoredPosition({0, -55});
    object().setLocalScale({1, 1, 1});
    playingIcon = true;
    if (icon) showPicture(*icon, MilestoneManager::taskPicture(milestoneNo));
    playSound(&GameSounds::taskAcceptedSound);
    startRoutine(play(), "play");
}

// place takes a downward distance: the notice drops to 65 while growing to 1.25 times its size,
// settles at 55 and normal size, holds, then shrinks back up to 0. The moving phases last about
// 0.22, 0.15 and 0.29 seconds, which is 1 divided by 4.5, 6.5 and 3.5.
Routine NewMilestoneNotification::play() {
    UiRect* r = object().get<UiRect>();
    const auto place = [&](float y, float scale) {
        if (r) r->setAnchoredPosition({0, -y});
        object().setLocalScale({scale, scale, 1});
    };
    // Pop in, settle, hold, shrink away; each phase runs t from 0 to 1.
    for (float t = 0; t < 1; t = std::min(1.0f, t + 4.5f * Time::delta())) {
        place(65 * t, 1.25f * t);
        co_await nextFrame();
    }
    for (float t = 0; t < 1; t = std::min(1.0f, t + 6.5f * Time::delta())) {
        place(65 - 10 * t, 1.25f - 0.25f * t);
        co_await nextFrame();
    }
    // Each loop ends once t reaches 1 without drawing that value, so the resting place is set
    // explicitly; otherwise the notice would hold for two seconds slightly off its position and
    // size.
    place(55, 1);
    co_await seconds(2);
    for (float t = 0; t < 1; t = std::min(1.0f, t + 3.5f * Time::delta())) {
        place(55 - 55 * t, 1 - t);
        co_await nextFrame();
    }
    playingIcon = false;
    object().setActive(false);
}

} // namespace fm
