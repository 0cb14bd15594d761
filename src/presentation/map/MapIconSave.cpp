#include "presentation/map/MapIconSave.h"

#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "save/SaveRecordRegistry.h"

#include <algorithm>

namespace fm {

namespace {
/// The highest icon a loaded marker may have: the eight choices of the map page.
constexpr int kLastChoice = 7;
} // namespace

bool MapIconSave::SkipSaveMapIcon(const mapIcon& iconToCheck) {
    return iconToCheck.mapIconLevelIndex.get() != int(WorldArea::MAIN_ISLAND) ||
           iconToCheck.CurrentIconType != mapIcon::iconType::PlayerPlaced;
}

void MapIconSave::saveIcons() {
    const RenderMap* map = RenderMap::Instance;
    if (!map) return;
    for (const Ref<mapIcon>& icon : map->mapIcons) {
        if (!icon || SkipSaveMapIcon(*icon)) continue;
        const vec3 at = icon->PointingAtPosition.get();
        iconXPos.push_back(at.x);
        iconYPos.push_back(at.z);
        iconId.push_back(icon->IconId.get());
    }
}

void MapIconSave::LoadPlayerPlacedIcons() const {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    // A damaged record whose lists disagree places only the entries all three hold.
    const std::size_t count = std::min({iconXPos.size(), iconYPos.size(), iconId.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (iconId[i] <= kLastChoice)
            sharer->ServerPlaceMarkerOnMap(vec2(iconXPos[i], iconYPos[i]) * 0.125f, iconId[i]);
}

void MapIconSave::registerRecord() {
    SaveRecordRegistry::add<MapIconSave>(
        "mapIcons", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](MapIconSave& record) { record.saveIcons(); },
        [](const MapIconSave& record) { record.LoadPlayerPlacedIcons(); });
}

} // namespace fm
