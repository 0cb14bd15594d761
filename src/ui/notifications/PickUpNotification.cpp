/*
 * Fills a message line with a picture and text, fits its background, and reveals it whenever the
 * object is enabled. The item, chat and prompt fills all end in placeIcon, which measures the text
 * and so must run after the text is set. Of the two prompt fills, the one taking a picture refills
 * on every call, while the one taking an action stops when the text matches lastButtonPromptText.
 * Pictures that cannot be found end as a key cap, and lookAsCap switches the same image between
 * the two looks. The reveal changes only the background's colour and the number of visible
 * letters, so a line can be refilled while it runs.
 */
#include "ui/notifications/PickUpNotification.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "input/prompts/ButtonIcons.h"
#include "input/rebind/InputRebind.h"
#include "items/catalogue/Inventory.h"
#include "ui/looks/Sprite.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm {

namespace {
/// The icon sheet's bag: an item whose own picture is a model shows this until icons are drawn.
constexpr const char* kItemFallback = "icon:25";

// Tells a picture file from an "icon:N" address by its ending. The test is case-sensitive.
bool isPicture(const std::string& address) {
    return address.ends_with(".png") || address.ends_with(".svg") || address.ends_with(".jpg");
}

// Shortens a key name for a cap: "Left Shift" loses its first four letters, then the leading
// space, and becomes "Shift".
std::string withoutLeft(std::string name) {
    if (const auto at = name.find("Left"); at != std::string::npos) name.erase(at, 4);
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

/// The key name a prompt of this action shows in pointer mode: the rebound key once there is one,
/// else the mouse button the action answers to, else its key.
std::string keyName(RebindType type) {
    InputRebind* rebind = InputRebind::rebind;
    if (!rebind) return {};
    InputAction* action = rebind->actionOf(type);
    const bool overridden =
        ButtonIcons::icons ? ButtonIcons::icons->isOverridden(type) : rebind->checkIfIsOverridden(type);
    // Mouse bindings are looked for only while the action is not rebound; otherwise a default
    // mouse button would hide the player's own choice. The first mouse binding found wins.
    if (action && !overridden)
        for (const InputBinding& binding : action->bindings)
            if (binding.effectivePath().starts_with("<Mouse>/")) return Input::displayName(binding.effectivePath());
    std::string name = rebind->getKeyBindingForInGame(type, 1);
    // Cuts the name at the device suffix, along with whatever follows it.
    if (const auto at = name.find(" [Mouse]"); at != std::string::npos) name.erase(at);
    return name;
}

/// A key cap wide enough for its name.
constexpr float kCapPadding = 14, kCapMinimum = 34;
} // namespace

std::string PickUpNotification::itemLine(const std::string& name, int amount, bool countable) {
    // Amounts of one or less show the bare name, as do items that are not countable.
    if (amount < 2 || !countable) return name;
    return fmt::format("{} <size=9>X</size> {}", name, amount);
}

void PickUpNotification::placeIcon(float gap) {
    if (!itemImage || !itemText) return;
    const float width = itemText->preferredWidth();
    UiRect& icon = itemImage->rect();
    // The picture moves left by the text's width plus the gap: a text 120 wide with a gap of 40
    // puts it at -160. Its height is kept.
    icon.setAnchoredPosition(vec2(-(width + gap), icon.anchoredPosition.y));
    // The capsule behind the line reaches from the screen edge to just past the picture.
    if (backgroundBox) {
        UiRect& back = backgroundBox->rect();
        const float textRight = itemText->rect().worldPosition().x;
        const float backRight = back.worldPosition().x;
        const float scale = back.canvas() ? back.canvas()->scaleFactor() : 1;
        // World positions are divided by the canvas scale to get canvas units. With backRight
        // 1920, textRight 1900, scale 2, text 120, gap 40 and a picture 32 wide, the reach is 10 +
        // 120 + 40 + 16 + 12 = 198.
        const float reach = (backRight - textRight) / scale + width + gap + icon.size().x * 0.5f + 12;
        back.sizeDelta.x = reach;
    }
}

void PickUpNotification::fillItemDetails(int itemId, int stackAmount) {
    const Inventory* inventory = Inventory::instance();
    const InventoryItem* item = inventory ? inventory->item(itemId) : nullptr;
    // An unknown item leaves the line exactly as it was, including showingStack and showingItemId.
    if (!item) return;
    if (itemImage) {
        setSprite(*itemImage, isPicture(item->getSprite()) ? item->getSprite() : std::string(kItemFallback));
        itemImage->object().setActive(true);
    }
    if (buttonOverrideText) buttonOverrideText->object().setActive(false);
    const bool countable = !item->hasFuel && !item->hasColourVariation;
    if (itemText)
        itemText->setText(itemLine(TransLoaderHalper::ToTrans(item->getInvItemName()), stackAmount, countable));
    placeIcon(40);
    // The amount is kept even when the text does not show it.
    showingStack = stackAmount;
    showingItemId = itemId;
}

void PickUpNotification::fillChatDetails(const std::string& chatString) {
    if (itemText) {
        itemText->size += 1;
        itemText->setText(chatString);
    }
    if (itemImage) {
        setSprite(*itemImage, chatSprite);
        itemImage->object().setActive(true);
    }
    if (buttonOverrideText) buttonOverrideText->object().setActive(false);
    placeIcon(35);
}

// Needs itemImage to be set; each caller checks that first.
void PickUpNotification::lookAsCap(bool cap) {
    UiImage& image = *itemImage;
    // A negative alpha means the colour has not been taken yet. It must be read before the first
    // write below, or white would be remembered as the cap's colour.
    if (capColour_.w < 0) capColour_ = image.color;
    // A drawn button picture keeps its own colours on a square; a key cap is the dark blank.
    image.color = cap ? capColour_ : glm::vec4(1);
    // Undoes the width that showKeyCap gave the image for an earlier key name.
    if (!cap) image.rect().sizeDelta.x = image.rect().sizeDelta.y;
}

void PickUpNotification::showKeyCap(const std::string& name) {
    if (!itemImage) return;
    setSprite(*itemImage, "");
    lookAsCap(true);
    itemImage->object().setActive(true);
    if (!buttonOverrideText) return;
    buttonOverrideText->setText(name);
    buttonOverrideText->object().setActive(true);
    UiRect& cap = itemImage->rect();
    // Must follow setText, as it measures the new name. A name 40 wide gives a cap of 54; one 10
    // wide would give 24 and is raised to 34.
    cap.sizeDelta.x = std::max(kCapMinimum, buttonOverrideText->preferredWidth() + kCapPadding);
}

void PickUpNotification::fillPadButton(const std::string& sprite, const std::string& padPath) {
    if (!itemImage) return;
    // A given picture wins; only an empty one is looked up by pad path, and only when the prompt
    // icons exist.
    const std::string picture =
        !sprite.empty() || !ButtonIcons::icons ? sprite : ButtonIcons::icons->padPicture(padPath);
    if (setSprite(*itemImage, picture)) {
        // An "icon:N" picture keeps the colour and width the image already has.
        if (isPicture(picture)) lookAsCap(false);
        itemImage->object().setActive(true);
        if (buttonOverrideText) buttonOverrideText->object().setActive(false);
        return;
    }
    showKeyCap(Input::displayName(padPath));
}

// Three cases in order: an action on its default binding with a picture of its own, an action
// rebound to a mouse button, and everything else, which gets a key cap with its name.
void PickUpNotification::fillIconForType(RebindType type) {
    if (!itemImage) return;
    const ButtonIcons* icons = ButtonIcons::icons;
    if (icons && !icons->isOverridden(type) && !icons->getSpriteForType(type).empty()) {
        icons->showPrompt(*itemImage, buttonOverrideText.get(), type, {});
        lookAsCap(false);
        return;
    }
    std::string name = keyName(type);
    if (icons && icons->isOverridden(type) && !icons->isAMouseButton(name).empty()) {
        icons->showPrompt(*itemImage, buttonOverrideText.get(), type, {});
        lookAsCap(false);
        return;
    }
    showKeyCap(name.size() > 2 ? withoutLeft(name) : name);
}

void PickUpNotification::fillButtonPrompt(const std::string& buttonPromptText, const std::string& buttonSprite) {
    // The text is remembered only when the bounce can play, so with no active animator
    // lastButtonPromptText stays as it was.
    if (promptAnim && promptAnim->isActiveAndEnabled() && buttonPromptText != lastButtonPromptText) {
        promptAnim->setTrigger("Bounce");
        lastButtonPromptText = buttonPromptText;
    }
    if (itemImage) {
        itemImage->object().setActive(setSprite(*itemImage, buttonSprite));
        lookAsCap(!isPicture(buttonSprite));
    }
    if (buttonOverrideText) buttonOverrideText->object().setActive(false);
    if (itemText) itemText->setText(TransLoaderHalper::ToTrans(buttonPromptText));
    placeIcon(40);
}

void PickUpNotification::fillButtonPrompt(const std::string& buttonPromptText, RebindType buttonType) {
    // A changed binding is not picked up while the text stays the same. A caller that needs a
    // redraw has to clear lastButtonPromptText first.
    if (buttonPromptText == lastButtonPromptText) return;
    if (promptAnim && promptAnim->isActiveAndEnabled()) promptAnim->setTrigger("Bounce");
    lastButtonPromptText = buttonPromptText;
    fillIconForType(buttonType);
    if (itemText) itemText->setText(TransLoaderHalper::ToTrans(buttonPromptText));
    placeIcon(40);
}

void PickUpNotification::onEnable() {
    if (!backgroundBox) return;
    // An all-zero end colour means none was set, so the background's own is taken. This must
    // happen before appear makes the background clear; on later enables the stored colour is used,
    // not a half-faded one.
    if (endColour == glm::vec4(0)) endColour = backgroundBox->color;
    // Two reveals running at once would both write the colour and the letter count.
    stopRoutines("appear");
    startRoutine(appear(), "appear");
}

Routine PickUpNotification::appear() {
    const glm::vec4 clear(vec3(endColour), 0);
    backgroundBox->color = clear;
    if (itemText) itemText->maxVisible = 0;
    // The timer gains five per second, so the fade takes about a fifth of a second, and the typing
    // after it as long again, whatever the text's length.
    for (float timer = 0; timer <= 1; timer += Time::delta() * 5) {
        backgroundBox->color = glm::mix(clear, endColour, std::clamp(timer, 0.0f, 1.0f));
        co_await nextFrame();
    }
    // The loop can end before the timer reaches exactly 1, so the final colour is set here.
    backgroundBox->color = endColour;
    for (float timer = 0; timer <= 1; timer += Time::delta() * 5) {
        if (itemText)
            itemText->maxVisible = math::roundHalfEven(itemText->parsedLength() * std::clamp(timer, 0.0f, 1.0f));
        co_await nextFrame();
    }
    // Lifts the limit, so a longer text set later is shown in full.
    if (itemText) itemText->maxVisible = -1;
}

REGISTER_BEHAVIOUR(PickUpNotification)

} // namespace fm
