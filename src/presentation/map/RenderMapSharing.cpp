// The markers the host keeps for every peer, and what the map screen does when the shared world
// changes: teleport icons, highlights and repaints.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"

namespace fm {

// Places shared markers from the host and adjusts existing icons when the world changes. The
// NetworkMapSharer methods stop unless the server is active; they make a marker through RenderMap
// and then hand its object to Network to spawn. The RenderMap methods work on this peer's own
// mapIcons and do nothing without an Instance.
void NetworkMapSharer::ServerPlaceMarkerOnMap(vec2 position, int iconSpriteIndex) {
    if (!serverActive()) {
        log::warn("A map marker can only be placed by the host");
        return;
    }
    if (mapIcon* marker = RenderMap::CreateNewNetworkedPlayerSetMarker(position, iconSpriteIndex))
        Network::spawn(marker->object());
}

void NetworkMapSharer::PlaceNickMarker(vec3 pos) {
    RenderMap* map = RenderMap::Instance;
    if (!serverActive() || !map) return;
    // There is at most one such marker: while nickIcon is alive, a new position moves it and
    // spawns nothing.
    if (map->nickIcon) {
        map->nickIcon->SetPointingAtPositionAndLocalPointingAtPosition(pos);
        return;
    }
    mapIcon* marker = map->CreateSpecialMapMarker(pos, -7);
    if (!marker) return;
    map->nickIcon = Ref<mapIcon>(marker);
    Network::spawn(marker->object());
}

void NetworkMapSharer::RemoveNickMarker() {
    RenderMap* map = RenderMap::Instance;
    if (!serverActive() || !map || !map->nickIcon) return;
    Network::destroy(map->nickIcon->object());
    // Cleared after the destroy so that the next PlaceNickMarker makes a new marker.
    map->nickIcon = {};
}

void RenderMap::checkMapButtons(std::string_view direction, vec2 privateTowerTile) {
    RenderMap* map = Instance;
    if (!map) return;
    const std::string dir(direction);
    for (const Ref<mapIcon>& icon : map->mapIcons)
        if (icon && icon->TelePointName == dir) {
            // Only the private tower gets a new position when its icon already exists. Tiles are
            // two world units wide, so tile (100, 40) becomes (200, 0, 80).
            if (dir == "private") {
                const vec3 at(privateTowerTile.x * 2, 0, privateTowerTile.y * 2);
                log::info("Placing private tele tower at ({}, {}, {})", at.x, at.y, at.z);
                icon->SetPointingAtPositionAndLocalPointingAtPosition(at);
            }
            return;
        }
    map->createTeleIcons(dir);
}

// Runs the set-up of existing tower icons again under their own names. The private one is left out
// because its place comes from the tile given to checkMapButtons.
void RenderMap::placeTowerMarkers() {
    if (!Instance) return;
    for (const Ref<mapIcon>& icon : Instance->mapIcons)
        if (icon && icon->CurrentIconType == mapIcon::iconType::Teletower && icon->TelePointName != "private")
            icon->SetUpTelePoint(icon->TelePointName);
}

void RenderMap::rescanMarkerHighlights() {
    if (Instance) Instance->ScanAndUpdateScanAMapIconHighlights();
}

} // namespace fm
