/*
 * Publishes one map screen in Instance and lets the rest of the game reach it through static
 * calls. onCreate builds the widgets and registers the marker record; onStart then makes both
 * textures and the pixel arrays behind them. Painting and travel calls mostly start routines on
 * that object, so the picture may still be unfinished when they return. ConnectMainChar chooses
 * the first picture from the clock's place flags.
 */
#include "presentation/map/RenderMap.h"

#include "engine/render/Texture.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiImage.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/map/MapIconSave.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

RenderMap* RenderMap::Instance = nullptr;

REGISTER_BEHAVIOUR(RenderMap)

namespace {
constexpr int kSize = WorldManager::mapSize;

std::shared_ptr<Texture> makePicture(const char* name) {
    auto texture = std::make_shared<Texture>(kSize, kSize, TextureFilter::Point);
    texture->name = name;
    texture->repeat = false;
    return texture;
}
} // namespace

void RenderMap::onCreate() {
    Instance = this;
    // The host accepts a player marker's icon only when it names one of these.
    channel::ChannelTables::current().mapIcons = icons.size();
    buildScreen();
    MapIconSave::registerRecord();
}

void RenderMap::onStart() {
    // buildScreen gave this shape the sea colour, so that is what gets remembered.
    if (mapWindowShape) defaultMapMaskBackgroundColour = mapWindowShape->color;
    noiseTex = makePicture("island map");
    undergroundTex = makePicture("level map");
    pix.assign(std::size_t(kSize) * kSize, glm::vec4(0));
    undergroundPix.assign(std::size_t(kSize) * kSize, glm::vec4(0));
    // Integer division: a mapSize of 1000 gives 2, and so would 1250.
    mapScale = kSize / 500;
    showPicture(noiseTex);
}

void RenderMap::onDestroy() {
    if (noiseTex) noiseTex->destroy();
    if (undergroundTex) undergroundTex->destroy();
    // A newer screen that has already put itself in Instance stays published.
    if (Instance == this) Instance = nullptr;
}

void RenderMap::onFrame() {
    if (isMapOpen) frameWhileOpen();
}

// --- Entry points

bool RenderMap::mapOpen() { return Instance && Instance->isMapOpen; }

bool RenderMap::teleportChoiceOpen() { return Instance && Instance->selectTeleWindowOpen; }

bool RenderMap::mapCircleShown() {
    return Instance && Instance->mapCircle && Instance->mapCircle->object().activeSelf();
}

void RenderMap::refreshMap() {
    // Only raises a flag; nothing is redrawn during this call.
    if (Instance) Instance->refreshMapPending = true;
}

void RenderMap::ChangeMapWindow() {
    if (Instance) Instance->layOutWindow();
}

void RenderMap::RunMapFollow() {
    if (Instance) Instance->followStep();
}

void RenderMap::repaintChangedChunks() {
    if (Instance) Instance->startRoutine(Instance->updateMap(), "updateMap");
}

void RenderMap::updateMapOnPlaced() { repaintChangedChunks(); }

void RenderMap::ClearMapForUnderground() {
    if (Instance) Instance->startRoutine(Instance->clearMapFor(WorldArea::UNDERGROUND), "clearMap");
}

void RenderMap::ClearMapForOffIsland() {
    if (Instance) Instance->startRoutine(Instance->clearMapFor(WorldArea::OFF_ISLAND), "clearMap");
}

void RenderMap::ReturnMapToMainIslandView() {
    if (Instance) Instance->returnToIsland();
}

void RenderMap::ConnectMainChar(Object& mainChar) {
    RenderMap* map = Instance;
    if (!map) return;
    map->charToPointTo = Ref<Object>(&mainChar);
    map->layOutWindow();
    // The underground flag is tested first, so it wins if both are set. With no clock the island
    // is scanned.
    RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && clock->underGround)
        ClearMapForUnderground();
    else if (clock && clock->offIsland)
        ClearMapForOffIsland();
    else
        map->startRoutine(map->ScanTheMap(), "ScanTheMap");
}

} // namespace fm
