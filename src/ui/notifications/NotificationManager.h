#pragma once
// NotificationManager: the HUD's messages for this peer. It keeps the side list (a short line per
// picked-up item or chat message that slides in at the screen edge and leaves in turn, faster when
// many wait), the top banner (one announcement at a time from a queue, with a sound), the button
// prompt floating over what is in front of the player, the hint box with up to four button hints
// for what the player is doing, and floating damage numbers. Nothing here is saved or sent.
// Published in `manage`.
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "input/rebind/RebindType.h"
#include "items/pockets/PocketsFullNotification.h"
#include "presentation/audio/ASound.h"
#include "ui/notifications/PickUpNotification.h"
#include "ui/notifications/TopNotification.h"

#include <string>
#include <vector>

namespace fm {

class NotificationManager : public Behaviour {
public:
    static NotificationManager* manage;

    /// The hint box's kinds.
    enum class toolTipType {
        None = 0,
        multiTiledPlacing,
        singleTiledPlacing,
        PickUp,
        Dive,
        StopDriving,
        GetUp,
        CarryingItem,
        CarryingAnimal,
        Fishing,
        InChest,
        InGiveMenu,
        InChestWhileHoldingItem,
        DrivingBoostVehicle,
        DrivingTractor,
        DrivingMower,
    };

    /// Line spacing of the side list.
    static constexpr float lineHeight = 35;

    Ref<Object> itemNotificationTemplate, damageNotificationTemplate, chatBubbleTemplate;
    Ref<PickUpNotification> buttonPromptNotification;
    Ref<UiRect> buttonPromptTransform;
    Ref<Object> notificationWindow, topNotificationWindow;
    Ref<TopNotification> topNotification;
    Ref<Object> hintWindow;
    Ref<PickUpNotification> xButtonHint, yButtonHint, bButtonHint, aButtonHint;
    Ref<PickUpNotification> splitStackHint, quickMoveStackHint, quickStackButtonHint;
    Ref<PocketsFullNotification> pocketsFull;
    Ref<Object> speechBubbleWindow;
    FIELDS(itemNotificationTemplate, damageNotificationTemplate, chatBubbleTemplate, buttonPromptNotification,
           buttonPromptTransform, notificationWindow, topNotificationWindow, topNotification, hintWindow, xButtonHint,
           yButtonHint, bButtonHint, aButtonHint, splitStackHint, quickMoveStackHint, quickStackButtonHint, pocketsFull,
           speechBubbleWindow)

    List<Ref<PickUpNotification>> notifications;
    Ref<UiRect> canvasTrans;
    float notificationTimer = 0;
    bool floatUp = true;
    float floatDif = 0;
    float sideNotificationYdif = -lineHeight;
    RoutineHandle moveNotificationsRunning;
    toolTipType showingTip = toolTipType::None;
    bool showingUsingMouse = true;
    RoutineHandle topNotificationRunning;
    std::vector<std::string> toNotify, subTextNot;
    std::vector<Ref<ASound>> soundToPlay;

    // --- Side list
    void createPickUpNotification(int inventoryId, int stackAmount);
    void createChatNotification(const std::string& chatText, bool specialTip = false);
    /// Seconds the oldest line waits before it leaves, for a list of `count` lines.
    static float waitFor(int count);

    // --- Banner
    void makeTopNotification(const std::string& notificationString, const std::string& subText = {},
                             ASound* notificationSound = nullptr, float secondsToShow = 5);

    // --- Over the world
    void createDamageNotification(int damageToShow, Object& connectToTrans);
    void createChatBubble(const std::string& message, Object& connectedTransform);
    void turnOnPocketsFullNotification(bool holdingButton);
    void showButtonPrompt(const std::string& promptText, const std::string& buttonName, vec3 buttonPromptPosition);
    void hideButtonPrompt();
    void OpenInteract();
    void ClearInteract();

    // --- Hint box
    void hintWindowOpen(toolTipType toolTip);
    /// Fills the four hint slots; the text "null" hides a slot.
    void toolTipHintBox(const std::string& xHintText, const std::string& yHintText, const std::string& bHintText,
                        const std::string& aButtonText);
    void toolTipMenu(toolTipType menuType);
    void resetHintButtons();
    void hitWindowOpen(bool isOpen);

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    PickUpNotification* addLine();
    void restartListIfEmpty();
    void removeLine(int index);
    Routine moveNotifications();
    Routine topNotificationRoutine(float secondsToShow);
    void fillHint(PickUpNotification& slot, const std::string& text, RebindType key, const std::string& padSprite,
                  const std::string& padPath, const char* touchPath);
    vec2 promptAnchored(vec3 world);
};

} // namespace fm
