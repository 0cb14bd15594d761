/*
 * Keeps a map marker's shared state, its look and its place on the map in step. The setup methods
 * write the synchronised variables and local fields, and the hooks turn those variables into a
 * kind, a sprite, visibility or a followed vehicle. Each frame place() then turns the local point
 * into a map position, rotation and size. Requests to highlight or remove a marker act directly on
 * the host or go out as a command through the local player. RenderMap::Instance may be null, so it
 * is tested before use.
 */
#include "presentation/map/MapIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/RenderMap.h"
#include "time/RealWorldTimeLight.h"
#include "ui/options/OptionsMenu.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <cstdlib>

namespace fm {

REGISTER_BEHAVIOUR(mapIcon)
REGISTER_BEHAVIOUR(AnimateMapPing)
REGISTER_BEHAVIOUR(OtherPlayerIcon)

namespace {

const glm::vec4 kTowerColour{1, 0.5990196f, 0.010196078f, 1};

// Underground wins when both flags are set, and a missing clock counts as the main island.
int currentArea() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && clock->underGround) return int(WorldArea::UNDERGROUND);
    if (clock && clock->offIsland) return int(WorldArea::OFF_ISLAND);
    return int(WorldArea::MAIN_ISLAND);
}

bool hostActive() { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->serverActive(); }

/// Host: a marker that goes takes its tile's highlight with it.
void removeMapPoint(const MapPoint& point) {
    // Callers must have checked hostActive() first, since the instance is used here without a
    // test.
    auto& points = NetworkMapSharer::Instance->mapPoints;
    for (int i = 0; i < points.size(); ++i)
        if (points[i] == point) {
            points.removeAt(i);
            // Leaving at once ends the walk over a list that has just become shorter; only the
            // first equal point is removed.
            return;
        }
}

CharMovement* localPlayer() {
    return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
}

} // namespace

// --- Lifecycle

void mapIcon::onCreate() {
    myRectTransform = Ref<UiRect>(get<UiRect>());
    // With the pivot in the centre, the position set in place() marks the middle of the icon.
    if (myRectTransform) myRectTransform->pivot = {0.5f, 0.5f};
}

void mapIcon::onStart() {
    moveUnderMapParent();
    // Every hook once with the values as they stand, whoever set them.
    OnPositionChanged(PointingAtPosition.get(), PointingAtPosition.get());
    OnSpriteIndexChanged(IconId.get(), IconId.get());
    // Must follow the sprite hook. A vehicle marker still has the default kind PlayerPlaced and
    // icon 0 at that point, so it may first receive the map's first player icon; this hook then
    // gives it its real kind and look.
    OnVehicleFollowingChanged(VehicleFollowingId.get(), VehicleFollowingId.get());
    onLevelChanged(mapIconLevelIndex.get(), mapIconLevelIndex.get());
    onVisibleChanged(IsVisible.get(), IsVisible.get());
    onHighlightChanged(IconShouldBeHighlighted.get(), IconShouldBeHighlighted.get());
}

void mapIcon::onDestroy() {
    if (RenderMap* map = RenderMap::Instance) {
        auto& list = map->mapIcons;
        // Also drops entries whose marker is already gone, not just this one.
        list.erase(
            std::remove_if(list.begin(), list.end(), [this](const Ref<mapIcon>& m) { return !m || m.get() == this; }),
            list.end());
        if (map->nickIcon.get() == this) map->nickIcon = {};
    }
    // Markers that were never given a tile still hold (-1, -1) here.
    if (hostActive()) removeMapPoint(MyMapPoint);
}

void mapIcon::moveUnderMapParent() {
    RenderMap* map = RenderMap::Instance;
    if (!map || !map->mapParent) return;
    Object* layer = &map->mapParent->object();
    // This runs on every position change, so the marker is moved and the player markers are raised
    // again only when the layer really differs.
    if (object().parent() != layer) {
        object().setParent(layer, false);
        map->PlayerMarkersOnTop();
    }
    if (myRectTransform) myRectTransform->setAnchors({0, 0}, {0, 0});
}

// --- Hooks of the shared variables

void mapIcon::onLevelChanged(const std::int32_t&, const std::int32_t&) {}

void mapIcon::onHighlightChanged(const bool&, const bool& now) {
    if (ping) ping->setActive(now);
}

void mapIcon::OnPositionChanged(const vec3&, const vec3& now) {
    moveUnderMapParent();
    // For a marker that follows a vehicle, place() replaces this point with the vehicle's position
    // on the next frame.
    localPointingAtPosition = now;
    if (RenderMap::Instance) RenderMap::Instance->PlayerMarkersOnTop();
}

void mapIcon::OnSpriteIndexChanged(const std::int32_t&, const std::int32_t& now) {
    // Negative ids select the kind as well as the sprite, so a peer that receives only the id can
    // rebuild both. The two stages of a hunting request, -5 and -4, share one kind and differ only
    // in sprite.
    switch (now) {
    case -7:
        CurrentIconType = iconType::Special;
        if (RenderMap::Instance) setSprite(RenderMap::Instance->nickMarker);
        IconName = "?";
        return;
    case -6:
        CurrentIconType = iconType::InvestigationQuest;
        setSprite(investigationIcon);
        return;
    case -5:
    case -4:
        CurrentIconType = iconType::HuntingQuest;
        setSprite(now == -5 ? huntingIcon : huntingCompleIcon);
        return;
    case -3:
    case -2:
        CurrentIconType = iconType::CameraQuest;
        setSprite(now == -3 ? cameraIcon : cameraCompleteIcon);
        return;
    default:
        break;
    }
    RenderMap* map = RenderMap::Instance;
    // Only a player's marker uses the id as an index into the map's icons. For a tile object the
    // same variable holds the tile object id, which must not be looked up here.
    if (CurrentIconType == iconType::PlayerPlaced && map && now >= 0 && now < int(map->icons.size()))
        setSprite(map->icons[std::size_t(now)]);
}

void mapIcon::onVisibleChanged(const bool&, const bool& now) {
    if (container) container->setActive(now);
}

void mapIcon::OnVehicleFollowingChanged(const std::uint32_t&, const std::uint32_t& now) {
    // Zero means that no vehicle is followed. An id that is not found on this peer also leaves the
    // marker unchanged.
    if (now == 0) return;
    NetworkIdentity* vehicle = Network::find(now);
    if (!vehicle) return;
    followTransform = Ref<Object>(&vehicle->object());
    CurrentIconType = iconType::Vehicle;
    // The placeholder name is set before dressMapIcon, so whatever that call writes to the marker
    // stands.
    IconName = "???";
    if (const Vehicle* machine = vehicle->object().get<Vehicle>()) Vehicle::dressMapIcon(*this, *machine);
    if (RenderMap::Instance) RenderMap::Instance->PlayerMarkersOnTop();
    SetMyMapLevel();
}

// --- Setting up

void mapIcon::SetMyMapLevel() {
    mapIconLevelIndex = currentArea();
    IsVisible = true;
    // The container is switched on directly too, so showing it does not depend on the hook of
    // IsVisible.
    if (container) container->setActive(true);
}

void mapIcon::SetUp(int showingTileObjectId, int tileX, int tileY) {
    SetMyMapLevel();
    TileObjectId = showingTileObjectId;
    MyMapPoint = {tileX, tileY};
    // A tile is 2 world units wide, so tile (10, 7) points at (20, 1, 14).
    SetPointingAtPositionAndLocalPointingAtPosition(vec3(2.0f * tileX, 1, 2.0f * tileY));
    const WorldManager* world = WorldManager::instance();
    if (const TileObjectSettings* rules = world ? world->settingsOf(showingTileObjectId) : nullptr) {
        setSprite(rules->mapIcon);
        // A tile object without a colour of its own gets a white icon.
        setColour(glm::vec4(hexColour(rules->mapIconColor.empty() ? "ffffff" : rules->mapIconColor), 1));
        if (!rules->buildingName.empty()) IconName = rules->buildingName;
    }
    // The kind must be set before the id, or OnSpriteIndexChanged could take tile object 3 for the
    // fourth player icon.
    CurrentIconType = iconType::TileObject;
    IconId = showingTileObjectId;
}

namespace {
/// The generator that builds this peer's island: the shared one a guest rebuilds it with, else the scene's.
const GenerateMap* islandGenerator() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->mapGenerator ? sharer->mapGenerator.get() : GenerateMap::instance();
}
} // namespace

// The private pad's tile comes from the shared network state, the four towers from the landmarks
// of the island generator. When no source is available or the direction is unknown, the marker is
// still dressed as a tower but its point and tile stay as they were.
void mapIcon::SetUpTelePoint(const std::string& dir) {
    TelePointName = dir;
    std::optional<ivec2> tile;
    if (dir == "private") {
        if (NetworkMapSharer::Instance) {
            const vec2 at = NetworkMapSharer::Instance->privateTowerPos.get();
            tile = ivec2(math::truncate(at.x), math::truncate(at.y));
        }
    } else if (const GenerateMap* generator = islandGenerator()) {
        const auto& marks = generator->landmarks;
        if (dir == "north") tile = marks.northTowerPos;
        if (dir == "east") tile = marks.eastTowerPos;
        if (dir == "south") tile = marks.southTowerPos;
        if (dir == "west") tile = marks.westTowerPos;
    }
    if (tile) {
        MyMapPoint = {tile->x, tile->y};
        SetPointingAtPositionAndLocalPointingAtPosition(vec3(2.0f * tile->x, 1, 2.0f * tile->y));
    }
    setSprite(teleTowerIcon);
    setColour(kTowerColour);
    IconName = dir == "private" ? "Tele Pad" : "Tele Tower";
    CurrentIconType = iconType::Teletower;
    // Towers belong to the main island wherever the player is now. SetMyMapLevel would bind them
    // to the current area, so the level and visibility are set by hand.
    mapIconLevelIndex = 0;
    IsVisible = currentArea() == int(WorldArea::MAIN_ISLAND);
    if (container) container->setActive(IsVisible.get());
}

void mapIcon::SetUpPlayerPlacedMarker(vec3 pointingPosition, int customIconSpriteIndex) {
    const int count = RenderMap::Instance ? int(RenderMap::Instance->icons.size()) : 0;
    if (customIconSpriteIndex < 0 || customIconSpriteIndex >= count) {
        log::warn("An icon was loaded with a sprite out of the index. That shouldn't happen.");
        // With 12 icons, index 15 becomes 11. The inner max keeps the upper bound from falling to
        // -1 when there are no icons, as std::clamp needs its bounds in order.
        customIconSpriteIndex = std::clamp(customIconSpriteIndex, 0, std::max(count - 1, 0));
    }
    SetPointingAtPositionAndLocalPointingAtPosition(pointingPosition);
    if (count > 0) setSprite(RenderMap::Instance->icons[std::size_t(customIconSpriteIndex)]);
    CurrentIconType = iconType::PlayerPlaced;
    IconId = customIconSpriteIndex;
    SetMyMapLevel();
}

void mapIcon::SetUpAsSpecialIcon(vec3 pointingPosition, int specialId) {
    // The id carries the look: OnSpriteIndexChanged derives kind, sprite and name from it, at the
    // latest when onStart runs the hooks.
    IconId = specialId;
    SetPointingAtPositionAndLocalPointingAtPosition(pointingPosition);
    SetMyMapLevel();
}

void mapIcon::SetPointingAtPositionAndLocalPointingAtPosition(vec3 position) {
    PointingAtPosition = position;
    // Written alongside the shared variable so that place() can use the new point without waiting
    // for the hook.
    localPointingAtPosition = position;
}

void mapIcon::setSprite(const std::string& sprite) {
    if (!Icon) return;
    // "icon:12" selects cell 12 and clears the picture, while an address sets the cell to -1, so
    // one source is active at a time. An empty string leaves the current image alone.
    if (sprite.rfind("icon:", 0) == 0) {
        Icon->icon = std::atoi(sprite.c_str() + 5);
        Icon->picture.clear();
    } else if (!sprite.empty()) {
        Icon->icon = -1;
        Icon->picture = sprite;
    }
}

void mapIcon::setColour(glm::vec4 colour) {
    if (Icon) Icon->color = colour;
}

// --- Highlight, removal and presses

void mapIcon::ChangeHighlightValue(bool newValue) {
    IconShouldBeHighlighted = newValue;
    if (ping) ping->setActive(newValue);
}

void mapIcon::SetHighlightValueNetworkChange(bool value) {
    CharMovement* player = localPlayer();
    // The other kinds are named to the host by their tile, because peers make such markers for
    // themselves and share no object id for them. That command receives only the tile, not the
    // value.
    if (CurrentIconType != iconType::PlayerPlaced && CurrentIconType != iconType::Vehicle) {
        // The host's own command runs at once, so one path serves host and client.
        if (player) player->CmdToggleHighlightForAutomaticallySetMapIcon(MyMapPoint.X, MyMapPoint.Y);
        return;
    }
    if (hostActive())
        IconShouldBeHighlighted = value;
    else if (player)
        player->CmdSetPlayerPlacedMapIconHighlightValue(netId(), value);
}

void mapIcon::RemoveMapMarkerFromMap() {
    // The host destroys the networked object itself; a guest can only ask for it by network id.
    if (hostActive()) {
        Network::destroy(object());
        return;
    }
    if (CharMovement* player = localPlayer()) player->CommandRemovePlayerPlacedMapIcon(netId());
}

void mapIcon::OnPressedIcon() {
    RenderMap* map = RenderMap::Instance;
    CharMovement* player = localPlayer();
    if (!map || !player) return;
    const vec3 pointed = PointingAtPosition.get();
    if (map->debugTeleport) {
        // Undoes the tile-to-world step of SetUp: 21.7 is cut to 21 and halved to tile 10.
        const int tx = math::truncate(pointed.x) / 2, ty = math::truncate(pointed.z) / 2;
        const WorldManager* world = WorldManager::instance();
        // The height map is read only for tiles on the map; elsewhere the ground counts as 0.
        const float ground = world && WorldManager::isPositionOnMap(tx, ty) ? float(world->heightMap(tx, ty)) : 0;
        player->object().setPosition(vec3(pointed.x, ground + 2, pointed.z));
        if (CameraController::control) CameraController::control->moveToFollowing(false);
        // Cleared after one jump, so the next press behaves normally again.
        map->debugTeleport = false;
    }
    // The player must be more than 25 units from the tower to open the choice. The position is
    // read after the jump above, so a player who has just jumped there usually counts as near.
    if (!TelePointName.empty() && glm::distance(player->object().position(), pointed) > 25 &&
        !map->selectTeleWindowOpen && map->canTele)
        map->openTeleSelectWindow(TelePointName);
}

// --- Each frame: place and size on the map as it is shown.

void mapIcon::onFrame() { place(); }

void mapIcon::place() {
    RenderMap* map = RenderMap::Instance;
    if (!map || !myRectTransform) return;
    if (followTransform) localPointingAtPosition = followTransform->position();
    const vec3 p = localPointingAtPosition;
    const float m = float(map->mapScale);
    // Halving turns world units into tiles and mapScale turns tiles into map units. World (20, 14)
    // lands at (10, 7) for a scale of 1 and at (5, 3.5) for 2.
    vec2 at(p.x * 0.5f / m, p.z * 0.5f / m);
    float size = 2;
    float yaw = 0;
    if (!map->isMapOpen) {
        const bool north = OptionsMenu::options && OptionsMenu::options->mapFacesNorth;
        const float cameraYaw = CameraController::control ? CameraController::control->object().eulerAngles().y : 0;
        // Eases from the last shown angle toward the negated camera yaw, which is why the angle is
        // kept between frames. A map that faces north drops to 0 at once.
        shownYaw_ = north ? 0 : RenderMap::easeYaw(shownYaw_, -cameraYaw);
        yaw = shownYaw_;
        size = 4.5f;
        if (IconShouldBeHighlighted.get()) {
            size = 5.5f;
            if (map->charToPointTo) {
                const vec3 player = map->charToPointTo->position();
                const vec3 toward = p - player;
                const float distance = glm::length(toward);
                if (distance >= 45) {
                    const vec3 dir = distance > 1e-5f ? toward / distance : vec3(0);
                    // A marker 100 units straight along z from a player at (100, 0, 100) is drawn
                    // as if at z 145, which is (50, 72.5) for a scale of 1.
                    at = vec2((player.x + dir.x * 45) * 0.5f / m, (player.z + dir.z * 45) * 0.5f / m);
                }
            }
        }
    }
    myRectTransform->setLocalPosition(at);
    object().setLocalEulerAngles(vec3(0, 0, yaw));
    // The marker shrinks as desiredScale grows: a size of 4.5 at scale 2 gives 2.25. The floor of
    // 0.01 prevents a division by zero.
    const float s = size / std::max(map->desiredScale, 0.01f);
    object().setLocalScale(vec3(s, s, 1));
}

void OtherPlayerIcon::setName(const std::string& playerName) {
    if (nameTag) nameTag->text = playerName;
}

void AnimateMapPing::onFrame() {
    vec3 s = object().localScale();
    s.x += growthPerFrame;
    s.y += growthPerFrame;
    // From 1, with a growth of 0.1 and resetAt at 1.5, the ring starts over after about five
    // frames. With resetAt at 1 or below it is never reset.
    if (resetAt > 1 && s.x >= resetAt) s = vec3(1, 1, s.z);
    object().setLocalScale(s);
}

} // namespace fm
