#pragma once
// AdUI: the advert rewards window. Three tabs offer groups of items (everyday things, building
// things, clothes); each row shows up to four of a group's items and a button that spends an advert
// on the whole group. Which groups a tab offers is drawn from the device's day and hour, so they
// change through the day and are the same for everyone at that hour. A completed advert hands the
// group over through the received-items window, with what does not fit dropped at the player's feet.
// ADItems is the authored asset of groups (data/ui/adverts/advert_items.json).
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace fm {

struct ADItems {
    struct ItemGroup {
        /// Item keys; resolved to ids when the asset is read.
        std::vector<std::string> items;
        FIELDS(items)
    };
    std::vector<ItemGroup> listNormal, listBuilding, listCloth;
    FIELDS(listNormal, listBuilding, listCloth)

    /// Reads the asset; keys that name no real item are left out of their group.
    static ADItems load(const std::string& address);
    /// The item ids of a group.
    static std::vector<int> ids(const ItemGroup& group);
};

/// One row: up to four item buttons and its get button.
class AdUIItem : public Behaviour {
public:
    Ref<Button> btnAdGet;
    FIELDS(btnAdGet)
    std::vector<int> listId;
};

class AdUI : public Behaviour {
public:
    static AdUI* Instance;
    static constexpr const char* itemsAsset = "ui/adverts/advert_items.json";

    Ref<Object> window, btnNormal, btnBuilding, btnCloth, btnClose, content;
    FIELDS(window, btnNormal, btnBuilding, btnCloth, btnClose, content)

    ADItems adItems;
    std::vector<AdUIItem*> listAllItems;
    int lastSelectTypeIndex = -1;
    double lastRefreshTime = -10;
    bool bCanShowAd = true;
    std::vector<int> listCurrAdReward;

    void ShowAdItems();
    void OnHide();
    bool shown() const;
    void RefreshSelectType(int selectType);
    void OnClickAd(const std::vector<int>& listIds);
    void OnAdComp();

    /// Picks `want` distinct entries from [from, count) with the generator seeded by `seed`; from
    /// a shorter list it takes what there is, in drawn order.
    static std::vector<int> drawDistinct(int seed, int from, int count, int want);
    /// The groups a tab offers at a local day of the month and hour: tab 0 the first two everyday
    /// groups and two more, tabs 1 and 2 ten groups each.
    std::vector<int> groupsFor(int selectType, int dayOfMonth, int hour) const;

private:
    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onFrame() override;
    void AddItem(const std::vector<int>& listId);
    void applyAvailability(bool canShow);
    const std::vector<ADItems::ItemGroup>& listOf(int selectType) const;
};

} // namespace fm
