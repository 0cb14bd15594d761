/*
 * Fills the advert rewards window and hands out a group once its advert completes.
 * RefreshSelectType turns the tab and the local time into group numbers, ids() turns a group's
 * keys into item ids, and AddItem builds a row whose button leads to OnClickAd. The chosen ids
 * wait in listCurrAdReward until the ads manager calls OnAdComp. Meanwhile onFrame polls whether
 * an advert is available, and bCanShowAd keeps the last answer for existing and new rows alike.
 */
#include "input/phone/AdUI.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/RewardedAdsMgr.h"
#include "items/catalogue/Inventory.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/devmenu/CheatMenuButton.h"
#include "ui/text/TranslatedLabel.h"

#include <algorithm>

namespace fm {
namespace {
constexpr glm::vec4 selectColor{1, 0.67f, 0, 1}, unSelectColor{1, 0.67f, 0, 0.4f};
// The everyday tab takes its first two groups and draws two more; the other tabs draw up to ten.
constexpr int groupsPerTab = 10, everydayFixed = 2, everydayDrawn = 2;
} // namespace

REGISTER_BEHAVIOUR(AdUI)
REGISTER_BEHAVIOUR(AdUIItem)

AdUI* AdUI::Instance = nullptr;

// Keys stay as text here. ids() looks them up when rows are built, so loading does not depend on
// the inventory being there.
ADItems ADItems::load(const std::string& address) {
    ADItems items;
    fromJson(Json::parse(Assets::readText(address), address), items, address, "advert items",
             JsonReadOptions{.strict = true});
    return items;
}

// Keeps the order and any repeats of the group's keys, skips keys without a real item, and returns
// an empty list while there is no inventory.
std::vector<int> ADItems::ids(const ItemGroup& group) {
    std::vector<int> out;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return out;
    for (const std::string& key : group.items)
        if (int id = pockets->idOfKey(key); pockets->isRealItem(id)) out.push_back(id);
    return out;
}

std::vector<int> AdUI::drawDistinct(int seed, int from, int count, int want) {
    // Drawn from what is left each time, so a short list ends instead of drawing for ever.
    std::vector<int> left;
    for (int i = from; i < count; ++i) left.push_back(i);
    RandomSource random(seed);
    std::vector<int> out;
    while (static_cast<int>(out.size()) < want && !left.empty()) {
        // `pick` is used directly as an index, so the range must leave out its upper bound. For
        // from 2, count 5, want 2, `left` is {2, 3, 4}; picks 1 and then 0 give {3, 2}. Erasing
        // each pick is what keeps the results distinct.
        const int pick = random.range(0, static_cast<int>(left.size()));
        out.push_back(left[static_cast<std::size_t>(pick)]);
        left.erase(left.begin() + pick);
    }
    return out;
}

const std::vector<ADItems::ItemGroup>& AdUI::listOf(int selectType) const {
    return selectType == 2 ? adItems.listCloth : selectType == 1 ? adItems.listBuilding : adItems.listNormal;
}

std::vector<int> AdUI::groupsFor(int selectType, int dayOfMonth, int hour) const {
    // Hours stay below 24, so each day and hour of a month gets its own seed: day 3 at 14 gives
    // 86. The month plays no part, and two tabs with lists of equal length draw the same group
    // numbers.
    const int seed = dayOfMonth * 24 + hour;
    const int count = static_cast<int>(listOf(selectType).size());
    if (selectType != 0) return drawDistinct(seed, 0, count, groupsPerTab);
    std::vector<int> out;
    // The fixed groups come first and the draw starts after them, so none can appear twice. With
    // six groups the result is 0, 1 and two of 2 to 5; the size check covers lists shorter than
    // two.
    for (int i = 0; i < everydayFixed && i < count; ++i) out.push_back(i);
    for (int i : drawDistinct(seed, everydayFixed, count, everydayDrawn)) out.push_back(i);
    return out;
}

void AdUI::onCreate() {
    Instance = this;
    adItems = ADItems::load(itemsAsset);
}

void AdUI::onDestroy() {
    // Clears the pointer only if it is still this window's, so a newer instance is not lost.
    if (Instance == this) Instance = nullptr;
}

void AdUI::onStart() {
    // Unset objects and objects without a Button are skipped, so a window may leave out any of
    // them.
    auto hook = [this](Ref<Object>& o, std::function<void()> fn) {
        if (Button* b = o ? o->get<Button>() : nullptr) b->clicked.subscribe(this, std::move(fn));
    };
    hook(btnNormal, [this] { RefreshSelectType(0); });
    hook(btnBuilding, [this] { RefreshSelectType(1); });
    hook(btnCloth, [this] { RefreshSelectType(2); });
    hook(btnClose, [this] { OnHide(); });
    if (window) window->setActive(false);
}

bool AdUI::shown() const { return window && window->activeSelf(); }

void AdUI::ShowAdItems() {
    if (window) window->setActive(true);
    // The index is -1 only until the first tab is filled. Later openings keep the tab and rows
    // that were there.
    if (lastSelectTypeIndex == -1) RefreshSelectType(0);
    // Shown again: the rows on screen follow the advert's availability at once and from then on.
    lastRefreshTime = Time::unscaledTime();
    applyAvailability(RewardedAdsMgr::Instance && RewardedAdsMgr::Instance->HasRewardAd);
}

// Stores the answer as well as applying it, because AddItem reads bCanShowAd for rows made later.
void AdUI::applyAvailability(bool canShow) {
    bCanShowAd = canShow;
    for (AdUIItem* row : listAllItems)
        if (row->btnAdGet) row->btnAdGet->interactable = bCanShowAd;
}

void AdUI::OnHide() {
    if (window) window->setActive(false);
}

void AdUI::onFrame() {
    // Checks at most every two seconds and only while shown, in unscaled time so a paused game
    // does not stop it. Rows are touched only when the answer has changed.
    if (!shown() || Time::unscaledTime() - lastRefreshTime < 2) return;
    lastRefreshTime = Time::unscaledTime();
    const bool has = RewardedAdsMgr::Instance && RewardedAdsMgr::Instance->HasRewardAd;
    if (has != bCanShowAd) applyAvailability(has);
}

void AdUI::RefreshSelectType(int selectType) {
    // Picking the open tab again does nothing, so its rows are neither rebuilt nor drawn anew.
    if (selectType == lastSelectTypeIndex) return;
    lastSelectTypeIndex = selectType;
    // listAllItems holds plain pointers, so it is emptied right after the rows are destroyed;
    // applyAvailability would otherwise reach dead rows.
    for (AdUIItem* row : listAllItems) row->object().destroy();
    listAllItems.clear();
    Ref<Object>* tabs[3] = {&btnNormal, &btnBuilding, &btnCloth};
    for (int i = 0; i < 3; ++i) {
        Object* tab = tabs[i]->get();
        if (!tab) continue;
        tab->setLocalScale(glm::vec3(i == selectType ? 1.1f : 1.0f));
        if (UiImage* image = tab->get<UiImage>()) image->color = i == selectType ? selectColor : unSelectColor;
    }
    // Read once per refresh, so the day and the hour of the seed belong to the same moment.
    const DeviceTime now = Platform::localTime();
    const auto& list = listOf(selectType);
    for (int group : groupsFor(selectType, now.day, now.hour))
        AddItem(ADItems::ids(list[static_cast<std::size_t>(group)]));
}

void AdUI::AddItem(const std::vector<int>& listId) {
    if (!content) return;
    Scene& scene = Scene::current();
    Object* row = scene.create("Row", content.get());
    row->add<UiRect>()->sizeDelta = {560, 96};
    UiImage* back = row->add<UiImage>();
    back->color = {1.0f, 0.984f, 0.945f, 1};
    back->cornerRadius = 16;
    auto* item = row->add<AdUIItem>();
    item->listId = listId;
    Object* icons = scene.create("Items", row);
    UiRect* ir = icons->add<UiRect>();
    ir->anchorMin = {0, 0.5f};
    ir->anchorMax = {0, 0.5f};
    ir->pivot = {0, 0.5f};
    ir->anchoredPosition = {10, 0};
    // Room for four icons of 84 and three gaps of 8, 360 in all. In a row 560 wide they span 10 to
    // 370, and the 150 wide button, set 12 in from the right, starts at 398.
    ir->sizeDelta = {4 * 84 + 3 * 8, 88};
    auto* layout = icons->add<HorizontalLayout>();
    layout->spacing = 8;
    for (std::size_t k = 0; k < 4 && k < listId.size(); ++k)
        CheatMenuButton::make(icons, {84, 88}, false)->setUpButton(listId[k]);
    // A group of more than four shows its first four and pays them all.
    Object* get = scene.create("Get", row);
    UiRect* gr = get->add<UiRect>();
    gr->anchorMin = gr->anchorMax = {1, 0.5f};
    gr->pivot = {1, 0.5f};
    gr->anchoredPosition = {-12, 0};
    gr->sizeDelta = {150, 52};
    UiImage* gb = get->add<UiImage>();
    gb->color = {0.184f, 0.561f, 0.616f, 1};
    gb->cornerRadius = 14;
    gb->shadow = true;
    Button* button = get->add<Button>();
    button->interactable = bCanShowAd;
    // The click comes long after this call, when the list behind the listId reference is gone, so
    // the handler keeps its own copy.
    std::vector<int> ids = listId;
    button->clicked.subscribe(this, [this, ids] { OnClickAd(ids); });
    item->btnAdGet = button;
    Object* label = scene.create("Label", get);
    label->add<UiRect>()->stretch(6);
    Text* t = label->add<Text>();
    t->text = "Watch <sprite=34>";
    t->size = 18;
    t->bold = true;
    t->align = TextAlign::Center;
    t->valign = TextVAlign::Middle;
    t->wrap = false;
    t->autoSize = true;
    t->minSize = 10;
    t->maxSize = 18;
    t->color = {0.965f, 0.918f, 0.816f, 1};
    t->raycastTarget = false;
    label->add<TranslatedLabel>();
    listAllItems.push_back(item);
}

void AdUI::OnClickAd(const std::vector<int>& listIds) {
    // Stored before the advert is requested, since OnAdComp takes no ids and reads them from here.
    // Without an ads manager nothing further happens.
    listCurrAdReward = listIds;
    if (RewardedAdsMgr::Instance) RewardedAdsMgr::Instance->ShowAd([this] { OnAdComp(); });
}

void AdUI::OnAdComp() {
    if (GiftedItemWindow* gifts = GiftedItemWindow::gifted) {
        // One of each id is queued before the window is opened to give them, and an id listed
        // twice is given twice. The adverts window closes even when there is no gift window.
        for (int id : listCurrAdReward) gifts->addToListToBeGiven(id, 1);
        gifts->openWindowAndGiveItems(0.1f, true);
    }
    OnHide();
}

} // namespace fm
