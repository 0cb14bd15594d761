#pragma once
// RenderMap: the map screen of this peer. It paints the world grids into a picture with one texel
// per tile (the island's own picture, kept for the whole game and repainted chunk by chunk after
// changes; and a second one for the mine and the visiting island, blank on arrival and revealed
// around the player as the player walks), and shows it in two ways: the mini-map circle in the
// corner during play and the full map page. The full page pans under a cross-hair cursor, zooms,
// names the area under the cursor, and lets the player place, highlight and remove markers; the
// mini-map turns with the camera unless the player keeps it facing north. The other players show as
// named arrows. Nothing of the painting is shared; only the markers the host keeps are. Published in
// `Instance`; the static entry points below do nothing before the screen exists.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "presentation/audio/ASound.h"
#include "presentation/map/MapCursor.h"
#include "presentation/map/MapIcon.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Texture;
struct PostOnBoard;

class RenderMap : public Behaviour {
public:
    static RenderMap* Instance;

    // --- Authored: the colours of the picture.
    glm::vec4 water{0.47f, 0.76f, 0.80f, 1}, deepWater{0.29f, 0.58f, 0.68f, 1}, mapBackColor{0.93f, 0.89f, 0.79f, 1},
        heightLineColour{0.24f, 0.18f, 0.13f, 1};
    /// Tile object ids drawn in a colour of their own; the index is the object's shown index.
    std::vector<int> tileObjectShowOnMap;
    std::vector<glm::vec4> tileObjectsShownOnMapColor;
    /// The colour behind the island picture (the open sea beyond its edge).
    glm::vec4 seaBackground{0.29f, 0.58f, 0.68f, 1};
    // --- Authored: where the two views are built, and their sprites and sounds.
    Ref<Object> hudParent, pageParent;
    /// Player marker sprites ("icon:N" or a picture address): 0..7 the choices, 8 the treasure.
    std::vector<std::string> icons;
    std::string nickMarker = "icon:30";
    Ref<ASound> placeMarkerSound, removeMarkerSound;
    FIELDS(water, deepWater, mapBackColor, heightLineColour, tileObjectShowOnMap, tileObjectsShownOnMapColor,
           seaBackground, hudParent, pageParent, icons, nickMarker, placeMarkerSound, removeMarkerSound)

    // --- The parts of the screen (built at creation).
    Ref<UiImage> mapImage, mapWindowShape;
    Ref<UiRect> mapParent, mapWindow, mapCircle, charPointer, charDirPointer, compass, buttonPrompt, mapMaskRect;
    Ref<Object> mapSubWindow, mapMask, teleSelectWindow, iconSelectorWindow, mapPos;
    Ref<MapCursor> mapCursor;
    std::vector<Ref<UiImage>> iconButtons;
    Ref<Button> btnTrack, btnRemove;
    Ref<Text> mapKeybindText, biomeName, teleSelectText;

    // --- Painting state
    /// Map units per half world unit divisor: mapSize / 500.
    int mapScale = 2;
    std::shared_ptr<Texture> noiseTex, undergroundTex;
    /// The pictures in memory, texel (x, y) at x + y * mapSize.
    std::vector<glm::vec4> pix, undergroundPix;
    std::vector<std::array<int, 2>> bridgePositions;
    glm::vec4 defaultMapMaskBackgroundColour{0};
    Ref<Object> charToPointTo;
    /// Full and changed-chunk repaints of the island finished so far.
    int islandPaintsFinished = 0;

    // --- Window state
    bool refreshMapPending = false;
    bool selectTeleWindowOpen = false;
    bool canTele = false;
    bool debugTeleport = false;
    float scale = 5, desiredScale = 5, openedScale = 5;
    /// The full map is open (the page rather than the corner circle).
    bool isMapOpen = false;
    std::vector<Ref<Object>> otherPlayersToTrack;
    std::vector<Ref<UiRect>> otherPlayerIcons;
    std::string teleDir;
    float mapXPosDif = 0, mapYPosDif = 0;
    int selectedCustomIconIndex = 0;
    bool firstOpen = true;

    // --- Markers
    /// The markers this peer made itself, in creation order.
    std::vector<Ref<mapIcon>> mapIcons;
    Ref<mapIcon> nickIcon;

    // ===== Entry points for the rest of the game (each does nothing before the screen exists).
    static bool mapOpen();
    static bool teleportChoiceOpen();
    static bool mapCircleShown();
    /// The journal switches to the map page.
    static void refreshMap();
    static void OpenMap();
    static void CloseMap();
    static void ChangeMapWindow();
    static void RunMapFollow();
    /// Makes the teleport icon of a direction ("north", "east", "south", "west", "private") if it is
    /// missing; the private one points at its tower's tile.
    static void checkMapButtons(std::string_view direction, vec2 privateTowerTile = {0, 0});
    /// The island was (re)built on this peer: the tower icons point at its towers. A guest learns a
    /// tower works while its island is still being made from the seed, before the towers stand.
    static void placeTowerMarkers();
    /// The shared markers changed: their highlights are found again.
    static void rescanMarkerHighlights();
    /// Repaints the chunks whose layers changed.
    static void repaintChangedChunks();
    /// Travel: the blank mine or visiting-island picture, revealed as the player walks; and back home.
    static void ClearMapForUnderground();
    static void ClearMapForOffIsland();
    static void ReturnMapToMainIslandView();
    /// The local player's start: the map follows this player.
    static void ConnectMainChar(Object& mainChar);
    /// Other players' arrows: added when a player connects, removed when one leaves.
    static void trackOtherPlayers(Object& trackMe);
    static void unTrackOtherPlayers(Object& unTrackMe);
    static void changeMapIconName(Object& changeMe, const std::string& newName);
    /// Host side of a player-placed marker at a map position (world point = position × 8).
    static mapIcon* CreateNewNetworkedPlayerSetMarker(vec2 position, int iconSpriteIndex);
    /// Host side of a vehicle's marker; the caller names the vehicle it follows and spawns it.
    static mapIcon* CreateMapIconForVehicle(std::uint32_t vehicleNetId, int vehicleSaveId);
    /// A building interior was first asked for: its chunk is repainted.
    static void updateMapOnPlaced();

    // ===== Painting (RenderMapPaint.cpp)
    Routine ScanTheMap();
    Routine updateMap();
    Routine clearMapFor(WorldArea area);
    bool checkIfShouldBeHeightLine(int xPos, int yPos) const;
    int GetTileObjectId(int onThisTile) const;
    float getDistanceFromCharacter(int x, int y) const;
    void checkIfChunkIsOnUndergroundMap(vec3 playerPos);
    void checkIfChunkIsOnOffIslandMap(vec3 playerPos);
    void DrawBridgesOnMap();
    /// The island colour of a tile.
    glm::vec4 islandTexel(int x, int y) const;
    /// The colour of a tile on the mine or visiting-island picture, before its reveal strength.
    glm::vec4 levelTexel(int x, int y) const;
    void uploadIsland();
    void uploadLevel();
    void showPicture(const std::shared_ptr<Texture>& texture);
    /// The shown objects or the ground table changed: the lookups are made again at the next paint.
    void paintTablesChanged() { tables_ = {}; }
    void returnToIsland();

    // ===== Window (RenderMapWindow.cpp)
    void layOutWindow();
    void followStep();
    void changeScale(float dif);
    void RecenterToCharacterPosition();
    void OpenIconSelectionBox();
    void ClosePlayerPlacedMapIconsSelector();
    void openTeleSelectWindow(const std::string& dirSelected);
    void CloseTeleSelectWindow();
    void ConfirmTele();
    void ChangeSelectedCustomIconIndex(int changeBy);
    bool IsMouseHoveringMapIcon() const;
    mapIcon* GetMapIconMouseIsHovering() const;
    void HandleClickedOnMapIcon();
    void OnClickRemove();
    /// An icon choice pressed: a marker of that icon under the cursor.
    void placeMarkerAtCursor(int iconIndex);
    Routine RunIconSelector();
    void PlayerMarkersOnTop();
    /// The cursor's point on the picture, in map units.
    vec2 cursorOnPicture() const;
    /// The mini-map rotation eased toward a target this frame.
    static float easeYaw(float from, float to);

    // ===== Markers (RenderMapMarkers.cpp)
    void CheckIfNeedsIcon(int xPos, int yPos);
    void UpdateIconName(int xPos, int yPos, const std::string& newName);
    void RenameIcon(int tileObjectId, const std::string& newName);
    void createTeleIcons(const std::string& dir);
    mapIcon* CreateSpecialMapMarker(vec3 position, int specialId);
    /// A marker for an accepted board request with a place on the map, once (RenderMapTaskIcons.cpp).
    static void CreateTaskIcon(const PostOnBoard& postToTrack);
    static void RemoveTaskIcon(mapIcon* toRemove);
    void removeSpecialMapMarker(mapIcon* removeIcon);
    void ChangeWorldArea(WorldArea area);
    void ScanAndUpdateScanAMapIconHighlights();
    /// A new marker of this peer under the marker layer.
    mapIcon* makeMarker(vec3 position = vec3(0));

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    struct PaintTables {
        std::vector<glm::vec4> ground;
        std::vector<int> shown;
    };
    /// Each ground's map colour and each object's shown index, made again when the tables change size.
    const PaintTables& paintTables();
    int shownIndexOf(int objectId) const;
    glm::vec4 groundFaded(int x, int y, int h) const;
    void paintIslandTile(int x, int y);
    void finishIslandPaint();
    void revealAround(vec3 playerPos, const glm::vec4& blank);
    PaintTables tables_;
    /// The rectangle of the island picture painted since its last upload (empty when from > to).
    void touchIsland(int x, int y);
    ivec2 islandDirtyFrom_{1000}, islandDirtyTo_{-1};
    std::uint64_t openedOnFrame_ = 0;

    void buildScreen();
    void buildPage(Object* page);
    void buildMiniMap(Object* hud);
    void frameWhileOpen();
};

} // namespace fm
