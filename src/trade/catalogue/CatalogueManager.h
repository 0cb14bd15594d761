#pragma once
// CatalogueManager: which items the local player has ever held, one flag per item id, and the
// catalogue window that re-orders clothing and furniture from them. An item is collected the moment
// it enters the pockets, and stays so; the flags travel in the player's own record. The town reads them
// too: a bought deed is one the player has collected. The upholsterer opens the furniture side and the
// tailor the clothing side; buttons list what was collected by name, tabs filter them by kind, and the
// info side turns a picture of the chosen item. An order is paid at once and comes by letter the next
// morning. One per peer, published in `manage`.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <vector>

namespace fm {

class RenderTarget;
struct InventoryItem;

class CatalogueManager : public Behaviour {
public:
    static CatalogueManager* manage;
    enum class EntryType : int { Clothing = 0, Furniture = 1 };
    /// The catalogue's senders: furniture comes from the upholsterer, clothes from the tailor.
    static constexpr int furnitureSender = 3, clothingSender = 4;

    // --- Authored
    Ref<Object> window, catalogueButton, buttonContainer, orderClothesButtons, orderFurnitureButtons,
        showUnavailableButton, infoScreen, orderButton, orderCompleteWindow;
    Ref<Text> unavailableButtonText, itemTitleText, itemPrice;
    Ref<UiImage> preview;
    /// Degrees the preview turns each second.
    float previewTurnSpeed = 5;
    FIELDS(window, catalogueButton, buttonContainer, orderClothesButtons, orderFurnitureButtons, showUnavailableButton,
           infoScreen, orderButton, orderCompleteWindow, unavailableButtonText, itemTitleText, itemPrice, preview,
           previewTurnSpeed)

    /// One flag per item id; sized to the catalogue when first touched.
    static std::vector<bool> collectedItem;
    /// Marks an item collected; nothing for an id outside the catalogue.
    static void pickUpItem(int itemId);
    static bool isCollected(int itemId);
    /// The flags of a loaded record, element by element over the ids both have.
    static void loadCollected(const std::vector<bool>& saved);
    /// Back to nothing collected (a new player).
    static void reset();

    // --- The window
    bool catalogueOpen = false;
    EntryType showingType = EntryType::Clothing;
    int currentFilterType = 0;
    bool showingUnavailable = false;
    int showingItemId = -1;
    /// The item ids listed, in the order shown (before filtering).
    std::vector<int> listed;
    bool resetPreviewRot = false;
    float previewYaw = 0;
    /// The copy shown in the preview: the furniture piece itself, or a dummy dressed in the garment
    /// (a hat stand for what is worn on the head, a dress form for the rest). Rebuilt for each item.
    Ref<Object> previewObject;

    static bool isOpen() { return manage && manage->catalogueOpen; }
    /// Price of ordering: value × 2.5, truncated.
    static int priceOf(int itemId);
    /// Whether an item belongs on a side, and passes one of its kind filters (0 = all).
    static bool belongsTo(EntryType side, int itemId);
    static bool passesFilter(EntryType side, int filter, int itemId);

    void openCatalogue(EntryType filterType);
    void closeCatalogue();
    void showItemInfo(int itemId);
    void orderItem();
    void PressHideUnavailableButton();
    void sortCatalogueByClothType(int type);
    void sortCatalogueByFurnitureType(int type);
    /// Whether a listed item's button shows under the current tab and toggle.
    bool isShown(int itemId) const;
    /// The ids of the buttons shown now, in order.
    std::vector<int> shownItems() const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    std::vector<Ref<Object>> buttons_;
    std::shared_ptr<RenderTarget> previewTarget_;
    /// The preview's own little stage, far below the island: a turntable holding the copy, and the
    /// camera that draws it into the picture on its own layer.
    Ref<Object> previewStage_, previewTurntable_, previewEye_;
    /// The part of the copy the camera frames, in the turntable's space, and how far it stands back.
    vec3 previewFocus_{0};
    float previewDistance_ = 3;
    float redrawIn_ = 0;
    void buildPreviewStage();
    void makePreviewCopy(const InventoryItem& item);
    void applyFilter();
    void setUpButton(Object& button, int itemId);
    void wireButtons();
    void drawPreview();
    Routine orderComplete();
};

} // namespace fm
