// The map screen's buttons: the marker under the cursor (highlighted, pressed or removed), placing
// a marker of the chosen icon with the icon selector, and the teleport choice with its confirmation.
#include "engine/input/Gestures.h"
#include "engine/math/Maths.h"
#include "engine/ui/RayTester.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/map/RenderMap.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "ui/journal/MenuButtonsTop.h"

#include <cmath>

namespace fm {

namespace {
constexpr int kTeleportTask = 75;

void play2D(const Ref<ASound>& sound) {
    if (SoundManager::Instance && sound) SoundManager::Instance->play2DSound(sound.get());
}
} // namespace

// Tests at the cross-hair's position, not at the pointer's, so a button on the side panel can
// still act on the marker under the cross-hair. The first hit that leads up to a mapIcon wins;
// null means there is no marker or the page was not built.
mapIcon* RenderMap::GetMapIconMouseIsHovering() const {
    if (!mapCursor || !mapSubWindow) return nullptr;
    const UiRayTester* caster = mapSubWindow->getInParents<UiRayTester>();
    if (!caster) return nullptr;
    std::vector<UiHit> hits;
    caster->test(mapCursor->object().get<UiRect>()->worldPosition(), hits);
    for (const UiHit& hit : hits)
        if (hit.object)
            if (mapIcon* icon = hit.object->getInParents<mapIcon>()) return icon;
    return nullptr;
}

bool RenderMap::IsMouseHoveringMapIcon() const { return GetMapIconMouseIsHovering() != nullptr; }

// With canTele set, a press goes to the icon itself; otherwise it asks for the opposite of the
// current highlight. The cursor shows the press in both cases, but not when no icon is under it.
void RenderMap::HandleClickedOnMapIcon() {
    mapIcon* icon = GetMapIconMouseIsHovering();
    if (!icon) return;
    if (canTele) {
        icon->OnPressedIcon();
    } else {
        icon->SetHighlightValueNetworkChange(!icon->IconShouldBeHighlighted.get());
        play2D(placeMarkerSound);
    }
    if (mapCursor) mapCursor->PressDownOnButton();
}

void RenderMap::OnClickRemove() {
    mapIcon* icon = GetMapIconMouseIsHovering();
    // Teleport, vehicle and other special markers are left alone, without sound or ping.
    if (!icon || icon->CurrentIconType != mapIcon::iconType::PlayerPlaced) return;
    icon->RemoveMapMarkerFromMap();
    play2D(removeMarkerSound);
    if (mapCursor) mapCursor->PlaceButtonPing();
}

void RenderMap::placeMarkerAtCursor(int iconIndex) {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->localChar) return;
    const vec2 local = cursorOnPicture();
    // The picture layer is 500 units wide and a marker position is half of that: a cursor at (400,
    // 300) sends (200, 150), which stands for world point (1600, 1200) at 8 units each. The sound
    // and ping follow at once, without waiting for the marker to appear.
    sharer->localChar->CmdPlacePlayerPlacedIconOnMap(vec2(local.x * 0.5f, local.y * 0.5f), iconIndex);
    play2D(placeMarkerSound);
    if (mapCursor) mapCursor->PlaceButtonPing();
}

void RenderMap::ChangeSelectedCustomIconIndex(int changeBy) {
    const int count = int(iconButtons.size());
    selectedCustomIconIndex += changeBy;
    // Steps past an end land on the other end: with eight choices, 7 + 1 gives 0 and 0 - 1 gives
    // 7. With no choices the index can become -1, which the range check below catches.
    if (selectedCustomIconIndex >= count) selectedCustomIconIndex = 0;
    if (selectedCustomIconIndex < 0) selectedCustomIconIndex = count - 1;
    // Every frame is switched off first, so at most one stays lit.
    for (const Ref<UiImage>& frame : iconButtons)
        if (frame) frame->setEnabled(false);
    if (selectedCustomIconIndex >= 0 && selectedCustomIconIndex < count &&
        iconButtons[std::size_t(selectedCustomIconIndex)])
        iconButtons[std::size_t(selectedCustomIconIndex)]->setEnabled(true);
    if (SoundManager::Instance) play2D(SoundManager::Instance->sounds.inventorySound);
}

// A step of 0 keeps the choice and just lights its frame again, with the usual sound.
void RenderMap::OpenIconSelectionBox() { ChangeSelectedCustomIconIndex(0); }

void RenderMap::ClosePlayerPlacedMapIconsSelector() { CloseTeleSelectWindow(); }

// Makes a single pass, not a loop: it waits a frame, takes the movement input, then checks for
// select and cancel. The cursor counts as pressing for the whole pass, pauses included.
Routine RenderMap::RunIconSelector() {
    float changeTimer = 0.2f;
    if (iconSelectorWindow) iconSelectorWindow->setActive(true);
    if (mapCursor) mapCursor->pressing = true;
    // Input from the frame that started the routine is not read below.
    co_await nextFrame();
    const InputMaster* input = InputMaster::input;
    // The choices stand in two rows, 0 to 3 and 4 to 7. A sideways step off a row's end is
    // refused, so 3 does not run on to 4.
    auto moveInRow = [this](int step) {
        const int i = selectedCustomIconIndex;
        if ((step > 0 && (i == 3 || i == 7)) || (step < 0 && (i == 0 || i == 4))) return false;
        ChangeSelectedCustomIconIndex(step);
        return true;
    };
    // A row is four choices, so up from 5 gives 1, while up from 1 is refused.
    auto changeRow = [this](int step) {
        const int i = selectedCustomIconIndex;
        if ((step < 0 && i < 4) || (step > 0 && i >= 4)) return false;
        ChangeSelectedCustomIconIndex(step);
        return true;
    };
    if (input && !InputMaster::usingMouse() && changeTimer >= 0.2f) {
        const vec2 nav = input->UINavigation();
        // A half tilt of 0.5 rounds to 0 and does nothing, while 0.6 counts as a step. Sideways
        // movement takes precedence over vertical.
        const int h = math::roundHalfEven(nav.x), v = math::roundHalfEven(nav.y);
        bool moved = false;
        if (h == 1 || h == -1)
            moved = moveInRow(h);
        else if (v == 1)
            moved = changeRow(-4);
        else if (v == -1)
            moved = changeRow(4);
        if (moved) co_await seconds(0.15);
    } else if (input) {
        // The wheel skips the row limits, so it runs through all choices in order and wraps from 7
        // to 0. Only its sign matters here.
        const float wheel = input->getScrollWheel() / 20;
        if (wheel > 0) ChangeSelectedCustomIconIndex(-1);
        if (wheel < 0) ChangeSelectedCustomIconIndex(1);
        const vec2 stick = Gestures::current().stick;
        // Vertical signs are the reverse of the navigation branch: here -1 goes to the upper row.
        const int h = int(std::ceil(stick.x)), v = int(std::ceil(stick.y));
        bool moved = false;
        if (h == 1 || h == -1)
            moved = moveInRow(h);
        else if (v == -1)
            moved = changeRow(-4);
        else if (v == 1)
            moved = changeRow(4);
        // The pause spaces out repeated steps and also delays the select and cancel checks below.
        if (moved) co_await seconds(0.15);
    }
    // Select is tested first, so it wins over a cancel in the same frame.
    if (input && input->UISelect()) {
        placeMarkerAtCursor(selectedCustomIconIndex);
        ClosePlayerPlacedMapIconsSelector();
    } else if (input && (input->UICancel() || (InputMaster::usingMouse() && input->Interact()))) {
        ClosePlayerPlacedMapIconsSelector();
    }
    if (mapCursor) mapCursor->pressing = false;
}

// --- Teleport choice

void RenderMap::openTeleSelectWindow(const std::string& dirSelected) {
    // Kept for ConfirmTele, which sends it to the local character.
    teleDir = dirSelected;
    if (teleSelectText)
        teleSelectText->text = TransLoaderHalper::ToTrans(dirSelected == "private" ? "Teleport to your own pad?"
                                                                                   : "Teleport to this tower?");
    if (teleSelectWindow) teleSelectWindow->setActive(true);
    selectTeleWindowOpen = true;
}

void RenderMap::CloseTeleSelectWindow() {
    if (teleSelectWindow) teleSelectWindow->setActive(false);
    selectTeleWindowOpen = false;
}

void RenderMap::ConfirmTele() {
    // Closing the choice leaves teleDir as it was, so the command at the end still has its
    // direction.
    CloseTeleSelectWindow();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeWindow();
    DailyTaskGenerator::doATask(kTeleportTask, 1);
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->localChar)
        sharer->localChar->CmdTeleport(teleDir);
}

} // namespace fm
