#pragma once
// ShopBuyDrop: one stall in a shop: a stand that shows the day's item with its price tag. The item is
// worked out alike on every peer by seeding the global generator from the day's mine seed, the date
// and where the stall stands, and then drawing from the stall's table or filter; a fixed-item stall
// shows its item every day. The player buys by talking to the shop's keeper (the give window's buying
// side); a bought stall shows "Sold" until the next morning, on every peer.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "trade/shop/CopyShopItem.h"
#include "trade/shop/StallLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class NPCAI;
struct InventoryItem;
class Text;
struct NetStall;

/// A dummy wearing a garment, made under `parent` on `layer`: a hat stand for what is worn on the head,
/// a dress form for the rest. Shared by the clothes stalls and the catalogue's preview.
Object* spawnDressedDummy(Object* parent, const InventoryItem& item, int layer);

class ShopBuyDrop : public Behaviour {
public:
    StallRules stall;
    /// The work place whose keeper sells here (a `Locations` value).
    int insideShop = 0;
    FIELDS(stall, insideShop)

    /// The item on offer now; -1 when sold or empty.
    int myItemId = -1;
    /// The fixed item of a fixed-item stall, to restock it.
    int previouslyStocked = -1;

    /// The seed of the day's draw for a stall standing at `p` (wrapping 32-bit sums).
    static std::int32_t stockSeed(glm::vec3 p, std::int32_t mineSeed, int day, int week, int year);

    void changeItem();
    /// The filtered stall's item: the clothing and furniture pickers, or redraws over the catalogue.
    int generateRandomItem() const;
    void createItem(int itemId);
    void refreshItem();
    void refreshConnectionToShopManager();
    void sold(bool partsShown);
    void TryAndBuyItem();
    bool canTalkToKeeper() const;
    bool isKeeperWorking() const;
    NPCAI* keeper() const;
    /// Money for one piece: the multiplier times the item's value times two.
    int getSellPrice() const;
    static int getRecipePrice() { return 5000; }
    /// Permit points for one piece at a permit-point stall.
    int getPermitPrice() const { return getSellPrice() / 500; }
    void checkIfTaskCompelted(int amount) const;
    void buyTheItem();
    /// What the price tag says: what buying charges.
    std::string priceTagText() const;
    /// Where the price tag hangs from, relative to the stall: the front edge of its top.
    glm::vec3 tagAnchor() const;
    bool isFixedItem() const { return !stall.onlySells.empty(); }
    bool isAnimalStall() const { return !stall.sellsAnimal.empty(); }
    /// The kind an animal stall sells (-1 when its template is unknown), and its price.
    int animalKind() const;
    int animalPrice() const;
    /// The shown name of the animal an animal stall sells, in the player's language.
    std::string animalName() const;
    /// The farm animal's template an animal stall sells; none for a stall of items.
    const Object* animalTemplate() const;
    /// The name of what is on offer: the animal's kind or the item; empty when nothing is.
    std::string shownName() const;
    /// An animal stall's animal stands on it again.
    void refreshAnimal();
    /// The animal standing on an animal stall while it is for sale.
    Ref<Object> dummyAnimal;
    bool fitsStall(int itemId) const;

    /// The stall a reach in front of the player, or none.
    static ShopBuyDrop* inFront(const Object& player);
    /// Every stall standing now.
    static const std::vector<ShopBuyDrop*>& all();

    /// The second copy of a clothes stall's display; none at other stalls.
    CopyShopItem* copyTo() const { return copyTo_.get(); }

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLateFrame() override;

private:
    Ref<Object> shownObject_;
    Ref<CopyShopItem> copyTo_;
    /// Stands the stall's mirror behind it, once.
    void placeCopy();
    Ref<Object> tagCard_;
    Ref<Text> tagText_;
    std::uint64_t dayChange_ = 0;
    Routine connectAfterDelay();
    void showTag(const std::string& text);
    /// Shows the tags of the stalls near the player, each clear of the nearer ones on screen.
    static void layOutTags();
    void destroyShown();
    /// Shows a garment on a dummy at a clothes stall; false when the item is not worn.
    bool showOnDummy(const InventoryItem& item);
    /// Shows the item as a floating picture at a picture stall; false at other stalls.
    bool showPicture(const InventoryItem& item);
    int itemOfTable();
};

} // namespace fm
