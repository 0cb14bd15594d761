#pragma once
// The touch panel: publishes, once a frame, what fingers (or, on a desktop, the mouse and wheel) do
// — a one-finger drag delta, a scroll value, a pinch value and a one-frame tap flag — for the item
// windows, the map screen and the cameras; binds the on-screen buttons to virtual controls; and
// shows its buttons while touch is the device in use and the player is in play with no window over
// the island (the pockets keep the bag's toggles).
#include "engine/scene/Behaviour.h"
#include "engine/ui/Group.h"
#include "engine/ui/UiImage.h"
#include "input/touch/TouchButtons.h"
#include "ui/buttons/InvButton.h"

#include <map>
#include <string>

namespace fm {

class PhoneOptMgr : public Behaviour {
public:
    static PhoneOptMgr* Instance;
    static constexpr const char* strUsePath = "<Keyboard>/o";
    static constexpr const char* strInteractPath = "<Mouse>/rightButton";
    static constexpr const char* strOtherPath = "<Keyboard>/e";
    static glm::vec2 xyMouseDelta;
    static float scrollWhell;
    static float xyScale;
    static float lastDoubleTouchLength;
    /// The control a quick-bar slot presses: keys 1..9, then 0, then minus.
    static std::string numKeyPath(int slotIndex);

    Ref<UiGroup> defaultGroup, bagGroup;
    Ref<KeyOnScreenButton> btnInteract;
    /// The work-bench button (crafting anywhere), the gifts-for-adverts button and the two toggles of
    /// how many items a tap moves in an item window, with the marks that light while a toggle is on.
    Ref<InvButton> btnToolBench, btnBox, btnSelectOneItem, btnSelectHalfItem;
    Ref<UiImage> selectOneMark, selectHalfMark;
    FIELDS(defaultGroup, bagGroup, btnInteract, btnToolBench, btnBox, btnSelectOneItem, btnSelectHalfItem,
           selectOneMark, selectHalfMark)

    bool bLastTouch = false;
    float lastTouchTime = 0;
    bool bCurrClick = false;
    glm::vec2 startTouchPos{0}, endTouchPos{0};
    bool bSelectOneItem = false, bSelectHalfItem = false;

    void onCreate() override;
    void onStart() override;
    void onEnable() override { Instance = this; }
    void onDestroy() override;
    void onFrame() override;

    void SetInteractKey(const std::string& path);
    void SetOtherKey(const std::string& path, Object& go);
    void Hide(bool bIgnoreBag);
    void Show();
    void OnClickSelectOneItem();
    void OnClickSelectHalfItem();
    /// Lights each item-count toggle that is on.
    void RefreshSelectItemCountUI();
    void ShowCanSelectItemCount();
    void HideCanSelectItemCount();
    bool InDrag() const;
    /// The sender for a path, made on first use and shared by every button bound to it.
    KeyOnScreenButtonSender& senderFor(const std::string& path);

private:
    void gestureStep();
    void desktopGestures();
    void showForDevice();
    /// Hides the buttons over the title and the windows, keeping the bag's toggles over the pockets.
    void followWindows();
    std::map<std::string, Ref<KeyOnScreenButtonSender>> dictTriggerButton;
    bool hidden_ = false, bagHidden_ = false;
    int shownFor_ = -1;
};

} // namespace fm
