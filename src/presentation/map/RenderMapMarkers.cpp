// The markers this peer makes for itself from its own world (tile objects with a map icon, the
// teleport towers), the host's player markers, and which markers show in which area.
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {
// Makes map icons from one scene template and keeps them in mapIcons, the list that the
// visibility, highlight and rename passes walk. Painting a tile calls CheckIfNeedsIcon, which sets
// up an icon for the tile's object or records a bridge tile for the paint step to draw later.
// ChangeWorldArea decides which icons show on the current level, and the highlight scan matches
// icons against the shared map points. An entry can outlive its icon, so the loops test each Ref
// before using it.
constexpr const char* kMarkerTemplate = "MapIcon";

bool listed(const std::vector<MapPoint>& points, const MapPoint& p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}
} // namespace

// Returns null when the template is absent, instantiation fails or the copy has no mapIcon. The
// new icon is not yet in mapIcons: the caller adds it, so a failed make leaves no entry behind.
mapIcon* RenderMap::makeMarker(vec3 position) {
    const Object* source = Scene::current().findTemplate(kMarkerTemplate);
    if (!source) return nullptr;
    Object* parent = mapParent ? &mapParent->object() : nullptr;
    Object* made = Scene::current().instantiate(*source, position, kIdentity, parent);
    return made ? made->get<mapIcon>() : nullptr;
}

void RenderMap::CheckIfNeedsIcon(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const int o = world->onTileMap(xPos, yPos);
    if (o < 0) return;
    const TileObjectSettings* rules = world->settingsOf(o);
    if (!rules) return;
    if (!rules->mapIcon.empty()) {
        // Icons are matched by object id, not by tile, so an object id has one icon here. If id 40
        // is met at (10, 10) and then at (50, 60), the second meeting sets up the same icon again
        // with (50, 60). Player-placed markers are passed over so that a scan cannot take one
        // over.
        for (const Ref<mapIcon>& icon : mapIcons)
            if (icon && icon->CurrentIconType != mapIcon::iconType::PlayerPlaced && icon->TileObjectId == o) {
                icon->SetUp(o, xPos, yPos);
                return;
            }
        if (mapIcon* icon = makeMarker()) {
            icon->SetUp(o, xPos, yPos);
            mapIcons.emplace_back(icon);
            // The new icon has just joined the player arrows under the same parent, so the arrows
            // are moved to the end again to stay above it.
            PlayerMarkersOnTop();
        }
    } else if (rules->hasBridge) {
        // Painting the bridge now would be undone by the tiles scanned after it; DrawBridgesOnMap
        // goes through this list once the ground is done and then empties it.
        bridgePositions.push_back({xPos, yPos});
    }
}

void RenderMap::UpdateIconName(int xPos, int yPos, const std::string& newName) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const int o = world->onTileMap(xPos, yPos);
    for (const Ref<mapIcon>& icon : mapIcons)
        if (icon && icon->TileObjectId == o) {
            icon->SetUp(o, xPos, yPos);
            // Assigned after SetUp, so the given name stays whatever SetUp wrote.
            icon->IconName = newName;
            return;
        }
}

void RenderMap::RenameIcon(int tileObjectId, const std::string& newName) {
    for (const Ref<mapIcon>& icon : mapIcons)
        if (icon && icon->CurrentIconType != mapIcon::iconType::PlayerPlaced && icon->TileObjectId == tileObjectId) {
            icon->IconName = newName;
            return;
        }
}

// Adds an icon on each call without looking for an existing one; checkMapButtons does that search
// before calling.
void RenderMap::createTeleIcons(const std::string& dir) {
    mapIcon* icon = makeMarker();
    if (!icon) return;
    icon->SetUpTelePoint(dir);
    mapIcons.emplace_back(icon);
    PlayerMarkersOnTop();
}

mapIcon* RenderMap::CreateNewNetworkedPlayerSetMarker(vec2 position, int iconSpriteIndex) {
    RenderMap* map = Instance;
    if (!map) return nullptr;
    mapIcon* icon = map->makeMarker(vec3(position.x, position.y, 0));
    if (!icon) return nullptr;
    icon->object().setLocalScale(vec3(0));
    // The flat map position becomes a ground position, with y turned into z: (12, 5) points at
    // (96, 0, 40).
    icon->SetUpPlayerPlacedMarker(vec3(position.x * 8, 0, position.y * 8), iconSpriteIndex);
    map->mapIcons.emplace_back(icon);
    map->PlayerMarkersOnTop();
    return icon;
}

mapIcon* RenderMap::CreateMapIconForVehicle(std::uint32_t vehicleNetId, int vehicleSaveId) {
    RenderMap* map = Instance;
    // The two ids serve only as a guard here. A net id of 0 or a negative save id gives null, and
    // neither id is written to the icon that is returned.
    if (!map || vehicleNetId == 0 || vehicleSaveId < 0) return nullptr;
    mapIcon* icon = map->makeMarker();
    if (!icon) return nullptr;
    map->mapIcons.emplace_back(icon);
    return icon;
}

mapIcon* RenderMap::CreateSpecialMapMarker(vec3 position, int specialId) {
    mapIcon* icon = makeMarker();
    if (!icon) return nullptr;
    icon->SetUpAsSpecialIcon(position, specialId);
    mapIcons.emplace_back(icon);
    return icon;
}

void RenderMap::removeSpecialMapMarker(mapIcon* removeIcon) {
    // The entry in mapIcons is left where it is; code that walks the list has to skip entries
    // whose icon is gone.
    if (removeIcon) removeIcon->object().destroy();
}

// An icon shows when its level index equals the area's number, so the index has to be settled
// before the comparison. Going underground moves a "Mine" icon from 0 to 1 and shows it, while an
// "Airport" icon still at 0 is hidden.
void RenderMap::ChangeWorldArea(WorldArea area) {
    const int level = int(area);
    for (const Ref<mapIcon>& icon : mapIcons) {
        if (!icon) continue;
        // The way down and the way off the island belong to the level they lead to while it is shown.
        if (icon->IconName == "Mine" && area == WorldArea::UNDERGROUND) icon->mapIconLevelIndex = 1;
        if (icon->IconName == "Airport" && area == WorldArea::OFF_ISLAND) icon->mapIconLevelIndex = 2;
        // ...and come home with the players, so the island map keeps its way down and its airport.
        if ((icon->IconName == "Mine" || icon->IconName == "Airport") && area == WorldArea::MAIN_ISLAND &&
            icon->CurrentIconType == mapIcon::iconType::TileObject)
            icon->mapIconLevelIndex = 0;
        // An icon that follows a transform takes on the current level, so it passes the test below
        // in any area.
        if (icon->followTransform) icon->mapIconLevelIndex = level;
        const bool shown = icon->mapIconLevelIndex.get() == level;
        icon->IsVisible = shown;
        if (icon->container) icon->container->setActive(shown);
    }
}

void RenderMap::ScanAndUpdateScanAMapIconHighlights() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // Without a sharer this list stays empty, and the loop below then switches existing highlights
    // off.
    std::vector<MapPoint> points;
    if (sharer)
        for (int i = 0; i < sharer->mapPoints.size(); ++i) points.push_back(sharer->mapPoints[i]);
    for (const Ref<mapIcon>& icon : mapIcons) {
        if (!icon || icon->CurrentIconType == mapIcon::iconType::PlayerPlaced ||
            icon->CurrentIconType == mapIcon::iconType::Vehicle)
            continue;
        const bool wanted = listed(points, icon->MyMapPoint);
        // Calls ChangeHighlightValue only on a real difference, so repeated scans with unchanged
        // points do nothing to the icons.
        if (wanted != icon->IconShouldBeHighlighted.get()) icon->ChangeHighlightValue(wanted);
    }
}

} // namespace fm
