// The window side of the map screen: the two layouts (the full page and the corner circle), the
// follow step that keeps the map under the player every frame, zooming and panning, the other
// players' arrows and the area under the cursor.
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/math/Maths.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Mask.h"
#include "generation/island/GenerateMap.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "input/touch/PhoneOptMgr.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/RenderMap.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "trade/crafting/CraftingManager.h"
#include "ui/devmenu/CheatScript.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/options/OptionsMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fm {

namespace {

// Runs one map window in two layouts, the full page and the corner circle. OpenMap and CloseMap
// flip isMapOpen and tell the local character; layOutWindow moves the window and swaps zooms
// through openedScale. frameWhileOpen turns input into scale and the pan offsets, and followStep
// applies them by moving and scaling mapParent and turning the arrows. Here scale is the target
// and desiredScale the eased value on screen. otherPlayersToTrack and otherPlayerIcons are
// parallel lists, matched by index, so they must change together.
constexpr float kMiniMapZoom = 20;
/// The corner circle's place: right of the corner boxes, above the clock.
constexpr vec2 kCirclePlace{-100, -80};
// Paired with the factor 4 in layOutWindow: a circle 100 wide gets a mask 400 wide, which shows at
// 100 after scaling. Change one and the other must follow.
constexpr float kMiniMaskScale = 0.25f;
/// Map units a second the arrow keys or the stick pan the full map at zoom 5.
constexpr float kStickPanSpeed = 60;

float cameraYaw() { return CameraController::control ? CameraController::control->object().eulerAngles().y : 0; }

bool facesNorth() { return OptionsMenu::options && OptionsMenu::options->mapFacesNorth; }

void setYaw(Object& o, float yaw) { o.setLocalEulerAngles(vec3(0, 0, yaw)); }

float yawOf(const Object& o) { return o.localEulerAngles().z; }

EquipItemToChar* localEquip() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar ? sharer->localChar->get<EquipItemToChar>() : nullptr;
}

bool anotherWindowHidesTheCircle() {
    const MenuButtonsTop* menu = MenuButtonsTop::menu;
    return (menu && menu->subMenuOpen) || (WeatherManager::Instance && WeatherManager::Instance->IsMyPlayerInside) ||
           (ChestWindow::chests && ChestWindow::chests->chestWindowOpen) ||
           (CraftingManager::manage && CraftingManager::manage->craftMenuOpen) ||
           (CheatScript::cheat && CheatScript::cheat->cheatMenuOpen);
}

void currencyOn(bool on) {
    if (CurrencyWindows::currency) CurrencyWindows::currency->windowOn(on);
}

} // namespace

// Turns the short way round. From 350 to 10 the raw difference is -340, which becomes +20, so the
// angle moves up through 360. The step is three times the frame time, capped at 1, so a frame of a
// third of a second or more lands on the target without overshooting.
float RenderMap::easeYaw(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * std::clamp(3 * Time::delta(), 0.0f, 1.0f);
}

// --- Opening and closing

void RenderMap::OpenMap() {
    RenderMap* map = Instance;
    if (!map) return;
    // The character is told only when the map goes from closed to open, so a repeated call does
    // not announce it twice.
    if (!map->isMapOpen) {
        if (EquipItemToChar* equip = localEquip()) equip->setNewLookingAtMap(true);
    }
    map->isMapOpen = true;
    // Remembered so that frameWhileOpen can ignore the close button during this same frame.
    map->openedOnFrame_ = Time::frameCount();
}

void RenderMap::CloseMap() {
    RenderMap* map = Instance;
    if (!map) return;
    if (map->isMapOpen) {
        if (EquipItemToChar* equip = localEquip()) equip->setNewLookingAtMap(false);
    }
    map->isMapOpen = false;
}

void RenderMap::layOutWindow() {
    if (!mapWindow) return;
    Object& window = mapWindow->object();
    if (isMapOpen) {
        if (mapSubWindow) mapSubWindow->setActive(true);
        if (mapPos) {
            window.setParent(mapPos.get(), false);
            window.setSiblingIndex(0);
            // Anchors on opposite corners with a zero sizeDelta stretch the window over its whole
            // parent, so it follows the page's size.
            mapWindow->setAnchors({0, 0}, {1, 1});
            mapWindow->sizeDelta = {0, 0};
            if (mapMaskRect) {
                mapMaskRect->setAnchors({0, 0}, {1, 1});
                mapMaskRect->sizeDelta = {0, 0};
            }
            mapWindow->setAnchoredPosition({0, 0});
        }
        if (mapMask) {
            mapMask->setLocalScale(vec3(1));
            setYaw(*mapMask, 0);
        }
        if (mapWindowShape) mapWindowShape->cornerRadius = 18;
        if (Mask* m = mapMask ? mapMask->get<Mask>() : nullptr) m->cornerRadius = 18;
        if (mapCircle) mapCircle->object().setActive(false);
        // Both values are set together, so the page appears at its own zoom at once instead of
        // easing from the circle's 20.
        scale = desiredScale = openedScale;
        if (compass) compass->object().setActive(false);
        if (buttonPrompt) buttonPrompt->object().setActive(false);
        currencyOn(false);
        return;
    }
    if (mapSubWindow) mapSubWindow->setActive(false);
    // The camera's angle is applied directly here, so the easing in followStep starts from the
    // right heading and the circle does not spin into place.
    const float yaw = cameraYaw();
    if (mapMask) setYaw(*mapMask, yaw);
    if (compass) setYaw(compass->object(), yaw);
    if (charPointer) setYaw(charPointer->object(), -yaw);
    if (mapMask) mapMask->setLocalScale(vec3(kMiniMaskScale));
    if (mapWindowShape) mapWindowShape->cornerRadius = -1;
    if (Mask* m = mapMask ? mapMask->get<Mask>() : nullptr) m->cornerRadius = -1;
    if (mapCircle) {
        mapCircle->setAnchoredPosition(kCirclePlace);
        window.setParent(&mapCircle->object(), false);
        window.setSiblingIndex(0);
        // The frame is the circle; the mask inside is four times as large and scaled down into it, so
        // the mini-map's zoom reads like the full map's.
        mapWindow->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        mapWindow->sizeDelta = mapCircle->size();
        if (mapMaskRect) {
            mapMaskRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            mapMaskRect->sizeDelta = mapCircle->size() * 4.0f;
        }
        mapWindow->setAnchoredPosition({0, 0});
    }
    if (compass) compass->object().setActive(true);
    if (buttonPrompt) buttonPrompt->object().setActive(true);
    // Must come before the next line. If the page was at zoom 5, openedScale keeps 5 and scale
    // becomes 20; the other way round the page's zoom would be lost.
    openedScale = scale;
    scale = desiredScale = kMiniMapZoom;
    bool circleShown = false;
    // Three outcomes: with the map still locked, neither circle nor currency shows; with another
    // window open or the player inside, the currency takes the circle's place; otherwise the
    // circle shows alone.
    if (!TownManager::mapUnlocked()) {
        currencyOn(false);
    } else if (anotherWindowHidesTheCircle()) {
        currencyOn(true);
    } else {
        circleShown = true;
        currencyOn(false);
    }
    if (mapCircle) mapCircle->object().setActive(circleShown);
}

// --- Each frame

void RenderMap::followStep() {
    if (!charToPointTo) return;
    // The corner circle stays centred on the player, so any pan left over from the full page is
    // dropped.
    if (!isMapOpen) mapXPosDif = mapYPosDif = 0;
    if (firstOpen) {
        if (mapWindow) mapWindow->object().setActive(true);
        firstOpen = false;
    }
    // This is where the zoom limits are enforced. frameWhileOpen and changeScale write to scale
    // unbounded and count on this clamp.
    scale = std::clamp(scale, 0.75f, 25.0f);
    // The eased zoom covers five times the frame time of the remaining gap and snaps to the target
    // once within 0.005, since easing alone would never quite arrive.
    if (std::abs(desiredScale - scale) >= 0.005f)
        desiredScale += (scale - desiredScale) * std::clamp(5 * Time::delta(), 0.0f, 1.0f);
    else
        desiredScale = scale;
    if (!mapParent || !charPointer) return;
    mapParent->object().setLocalScale(vec3(desiredScale, desiredScale, 1));
    const vec2 pointer = charPointer->localPosition();
    // The parent's position is not affected by its own scale, so the pointer offset is multiplied
    // by the zoom. With zoom 2, a pointer at (100, 50) and no pan, the parent goes to (-200, -100)
    // and the player sits in the centre.
    mapParent->setLocalPosition(desiredScale * (vec2(mapXPosDif, mapYPosDif) - pointer));

    const vec3 player = charToPointTo->position();
    const float playerYaw = charToPointTo->eulerAngles().y;
    const float camYaw = cameraYaw();
    const bool north = facesNorth();
    // On a map with north up, the arrow takes the player's own heading; on the turning circle the
    // camera's angle is added. With the player at 90 and the camera at 30 that gives -90 or -60.
    if (charDirPointer) setYaw(charDirPointer->object(), isMapOpen || north ? -playerYaw : camYaw - playerYaw);
    const float m = float(mapScale);
    // World units are halved into tiles and then divided by mapScale. The other players' arrows
    // use the same conversion, so the two agree.
    charPointer->setLocalPosition(vec2(player.x * 0.5f / m, player.z * 0.5f / m));

    for (std::size_t i = 0; i < otherPlayersToTrack.size() && i < otherPlayerIcons.size(); ++i) {
        const Ref<Object>& other = otherPlayersToTrack[i];
        const Ref<UiRect>& arrow = otherPlayerIcons[i];
        if (!other || !arrow) continue;
        const vec3 at = other->position();
        arrow->setLocalPosition(vec2(at.x * 0.5f / m, at.z * 0.5f / m));
        float size = 1;
        if (isMapOpen) {
            setYaw(arrow->object(), 0);
        } else {
            // Turns the marker against the camera's angle to balance the turning mask around it.
            setYaw(arrow->object(), easeYaw(yawOf(arrow->object()), -camYaw));
            size = 2;
        }
        if (Object* pointerArrow = arrow->object().childCount() > 0 ? arrow->object().children()[0] : nullptr)
            setYaw(*pointerArrow, isMapOpen || north ? -other->eulerAngles().y : camYaw - other->eulerAngles().y);
        // Dividing by the zoom cancels the parent's scale, so arrows keep their size on screen: at
        // zoom 20 a size of 2 is stored as 0.1 and shows as 2 again.
        arrow->object().setLocalScale(vec3(size / desiredScale, size / desiredScale, 1));
    }

    float size = 1;
    Object& me = charPointer->object();
    if (isMapOpen) {
        if (mapMask) setYaw(*mapMask, 0);
        setYaw(me, 0);
    } else if (north) {
        if (compass) setYaw(compass->object(), 0);
        if (mapMask) setYaw(*mapMask, 0);
        setYaw(me, easeYaw(0, -camYaw));
        size = 3;
    } else {
        // With the map turning, the mask eases towards the camera's angle and the player's pointer
        // towards its negative, so the two turns cancel.
        if (mapMask) {
            const float maskYaw = easeYaw(yawOf(*mapMask), camYaw);
            setYaw(*mapMask, maskYaw);
            if (compass) setYaw(compass->object(), easeYaw(maskYaw, camYaw));
        }
        setYaw(me, easeYaw(yawOf(me), -camYaw));
        size = 3;
    }
    me.setLocalScale(vec3(size / desiredScale, size / desiredScale, 1));
    refreshMapPending = false;
}

void RenderMap::frameWhileOpen() {
    if (mapCursor && biomeName && mapImage) {
        const vec2 local = cursorOnPicture();
        // The island's regions mean nothing on the visiting island: its tiles are named like the mine's.
        if (RealWorldTimeLight::time && RealWorldTimeLight::time->offIsland)
            biomeName->text = TransLoaderHalper::ToTrans("???");
        else if (const GenerateMap* generator = GenerateMap::instance())
            biomeName->text =
                generator->getBiomeNameUnderMapCursor(math::truncate(local.x * 2), math::truncate(local.y * 2));
    }
    const InputMaster* input = InputMaster::input;
    // The press that opened the map is still down this frame; it must not close it again.
    const bool justOpened = openedOnFrame_ == Time::frameCount();
    if (input && !justOpened && (input->UICancel() || input->OpenMap())) {
        // The teleport selection lies on top of the map, so the first press closes that alone and
        // the next one closes the map.
        if (selectTeleWindowOpen) {
            CloseTeleSelectWindow();
            return;
        }
        if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeWindow();
        return;
    }
    vec2 d = PhoneOptMgr::xyMouseDelta;
    if (const mapIcon* hovered = GetMapIconMouseIsHovering()) {
        if (mapCursor) mapCursor->SetHovering(hovered);
        // Dragging runs at half speed over an icon, so the cursor does not slide off it so easily.
        d *= 0.5f;
    } else if (mapCursor) {
        mapCursor->SetHovering(nullptr);
    }
    const bool mouse = InputMaster::usingMouse();
    if (input && ((!mouse && input->drop()) || (mouse && input->TriggerLook()))) RecenterToCharacterPosition();
    // Pan offsets are multiplied by the zoom in followStep, so they are divided by it here. A drag
    // of 10 adds 20 at zoom 5 and 10 at zoom 10, and both move the picture by 100.
    const float zoomFactor = scale / 5;
    mapXPosDif += 2 * d.x / zoomFactor;
    mapYPosDif += 2 * d.y / zoomFactor;
    // The arrow keys and the stick move the map under the cursor as a drag does.
    const vec2 stick = Gestures::current().stick;
    // Subtracted where a drag is added: the stick moves the view, a drag moves the picture. Full
    // deflection pans 60 units a second at zoom 5 and 30 at zoom 10.
    mapXPosDif -= stick.x * kStickPanSpeed * Time::delta() / zoomFactor;
    mapYPosDif -= stick.y * kStickPanSpeed * Time::delta() / zoomFactor;
    const float p = PhoneOptMgr::xyScale;
    // An approximate test for zero: the scale is left alone unless the pinch value is really
    // there.
    if (!(std::abs(p) < std::max(1e-6f * std::abs(p), 8 * std::numeric_limits<float>::min())))
        scale += scale * std::clamp(p, -2.0f, 2.0f) / 5;
}

// The step is relative to the current zoom and limited to 40 percent: at scale 5 a dif of 1 gives
// 6, and a dif of 2 or more gives 7.
void RenderMap::changeScale(float dif) { scale += std::clamp(dif, -2.0f, 2.0f) * scale / 5; }

void RenderMap::RecenterToCharacterPosition() { mapXPosDif = mapYPosDif = 0; }

vec2 RenderMap::cursorOnPicture() const {
    if (!mapCursor || !mapImage) return vec2(0);
    const vec2 screen = mapCursor->object().get<UiRect>()->worldPosition();
    // From the picture's lower-left corner, where tile (0, 0) is drawn.
    const UiRect* picture = mapImage->object().get<UiRect>();
    // worldToLocal counts from the rectangle's own origin, so the box's minimum is taken off. With
    // a minimum of (-500, -500), a local point of (-480, -450) becomes (20, 50).
    return picture->worldToLocal(screen) - picture->localBox().min;
}

// --- Players

void RenderMap::PlayerMarkersOnTop() {
    // The order matters: the local pointer is moved last and so ends above the other players'
    // arrows.
    for (const Ref<UiRect>& arrow : otherPlayerIcons)
        if (arrow) arrow->object().setSiblingIndex(arrow->object().parent()->childCount() - 1);
    if (charPointer && charPointer->object().parent())
        charPointer->object().setSiblingIndex(charPointer->object().parent()->childCount() - 1);
}

void RenderMap::trackOtherPlayers(Object& trackMe) {
    RenderMap* map = Instance;
    if (!map || !map->mapParent) return;
    // The local player is shown by its own pointer, whichever of its start and its arrival came first.
    if (map->charToPointTo.get() == &trackMe) return;
    // A player may be reported more than once; a second arrow for the same object would break the
    // one-to-one match of the lists.
    for (const Ref<Object>& tracked : map->otherPlayersToTrack)
        if (tracked.get() == &trackMe) return;
    const Object* source = Scene::current().findTemplate("OtherPlayerIcon");
    if (!source) return;
    Object* arrow = Scene::current().instantiate(*source, &map->mapParent->object());
    UiRect* rect = arrow ? arrow->get<UiRect>() : nullptr;
    if (!rect) return;
    rect->setAnchors({0, 0}, {0, 0});
    // Both lists grow together, and only after everything that can fail has succeeded, so an index
    // means the same player in each.
    map->otherPlayersToTrack.emplace_back(&trackMe);
    map->otherPlayerIcons.emplace_back(rect);
    if (OtherPlayerIcon* tag = arrow->get<OtherPlayerIcon>())
        if (const EquipItemToChar* equip = trackMe.get<EquipItemToChar>()) tag->setName(equip->playerName.get());
    map->PlayerMarkersOnTop();
}

void RenderMap::unTrackOtherPlayers(Object& unTrackMe) {
    RenderMap* map = Instance;
    if (!map) return;
    for (std::size_t i = 0; i < map->otherPlayersToTrack.size(); ++i)
        if (map->otherPlayersToTrack[i].get() == &unTrackMe) {
            // The arrow is destroyed and removed at the same index as its player, otherwise later
            // entries would pair with the wrong arrow. The loop returns straight after, as the
            // erase has shifted the indices.
            if (i < map->otherPlayerIcons.size()) {
                if (map->otherPlayerIcons[i]) map->otherPlayerIcons[i]->object().destroy();
                map->otherPlayerIcons.erase(map->otherPlayerIcons.begin() + std::ptrdiff_t(i));
            }
            map->otherPlayersToTrack.erase(map->otherPlayersToTrack.begin() + std::ptrdiff_t(i));
            return;
        }
}

void RenderMap::changeMapIconName(Object& changeMe, const std::string& newName) {
    RenderMap* map = Instance;
    if (!map) return;
    // Players are matched by object identity, not by their old name, so two players with the same
    // name are kept apart.
    for (std::size_t i = 0; i < map->otherPlayersToTrack.size() && i < map->otherPlayerIcons.size(); ++i)
        if (map->otherPlayersToTrack[i].get() == &changeMe && map->otherPlayerIcons[i])
            if (OtherPlayerIcon* tag = map->otherPlayerIcons[i]->object().get<OtherPlayerIcon>()) tag->setName(newName);
}

} // namespace fm
