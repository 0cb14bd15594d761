#pragma once
// mapIcon: one marker laid over the map picture. Markers of things every peer can see for itself
// (buildings and other tile objects with a map icon, the teleport towers) are made by each peer and
// never shared; markers only the host knows (the ones players place, vehicles, the special visitor)
// are networked objects the host spawns, whose synchronised variables carry their place, sprite,
// area, visibility and highlight. A highlighted marker shows a ring and, on the mini-map, clings to
// the rim 45 world units from the player when it is farther away, so the way to it is always shown.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "multiplayer/records/MapRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace fm {

struct PostOnBoard;

/// The map areas a marker can belong to.
enum class WorldArea { MAIN_ISLAND = 0, UNDERGROUND = 1, OFF_ISLAND = 2 };

class mapIcon : public NetworkBehaviour {
public:
    enum class iconType {
        PlayerPlaced = 0,
        TileObject = 1,
        Vehicle = 2,
        Teletower = 3,
        CameraQuest = 4,
        HuntingQuest = 5,
        InvestigationQuest = 6,
        Special = 7
    };
    /// The negative sprite selectors, carried negated in `IconId` (-2 to -7).
    enum class negativeIconId {
        NotUsed = 0,
        NotUsed2 = 1,
        CameraQuestComplete = 2,
        CameraQuest = 3,
        HuntingQuestComplete = 4,
        HuntingQuest = 5,
        InvestigationQuest = 6,
        NickMarker = 7
    };

    Ref<UiImage> Icon;
    /// Sprites as "icon:N" (a cell of the icon sheet) or a picture address.
    std::string teleTowerIcon, cameraIcon, cameraCompleteIcon, huntingIcon, huntingCompleIcon, investigationIcon;
    Ref<Object> container, ping;
    FIELDS(Icon, teleTowerIcon, cameraIcon, cameraCompleteIcon, huntingIcon, huntingCompleIcon, investigationIcon,
           container, ping)

    // Shared state, in wire order (dirty bits 1, 2, 4, 8, 16, 32).
    SyncVar<std::int32_t> mapIconLevelIndex{this, 0, &mapIcon::onLevelChanged};
    SyncVar<bool> IconShouldBeHighlighted{this, false, &mapIcon::onHighlightChanged};
    SyncVar<vec3> PointingAtPosition{this, vec3(0), &mapIcon::OnPositionChanged};
    SyncVar<std::int32_t> IconId{this, 0, &mapIcon::OnSpriteIndexChanged};
    SyncVar<bool> IsVisible{this, true, &mapIcon::onVisibleChanged};
    SyncVar<std::uint32_t> VehicleFollowingId{this, 0u, &mapIcon::OnVehicleFollowingChanged};

    iconType CurrentIconType = iconType::PlayerPlaced;
    /// The tile of a tile-object or teleport marker: the key of its highlight in the shared map points.
    MapPoint MyMapPoint{-1, -1};
    /// The point drawn: the shared point, or the followed vehicle's position.
    vec3 localPointingAtPosition{0};
    Ref<Object> followTransform;
    std::string TelePointName;
    std::string IconName;
    int TileObjectId = -1;
    /// The board request a request marker follows: its seed and poster, which name it on the board.
    std::optional<std::pair<int, int>> myPost;

    // --- Request markers (RenderMapTaskIcons.cpp)
    void SetUpQuestIcon(const PostOnBoard& newPost);
    /// Follows the request: its sprite by kind and readiness, gone once it leaves the board.
    void SetUpTaskIcon();
    bool isConnectedToTask(const PostOnBoard& post) const;

    // --- Setting up
    void SetUp(int showingTileObjectId, int tileX, int tileY);
    void SetUpTelePoint(const std::string& dir);
    void SetUpPlayerPlacedMarker(vec3 pointingPosition, int customIconSpriteIndex);
    void SetUpAsSpecialIcon(vec3 pointingPosition, int specialId);
    void SetPointingAtPositionAndLocalPointingAtPosition(vec3 position);
    /// Binds the marker to the area the players are in now and shows it.
    void SetMyMapLevel();

    // --- Highlight and removal
    void ChangeHighlightValue(bool newValue);
    /// The map window's highlight request: shared markers by their own variable (through the host),
    /// markers every peer makes for itself by their tile in the shared map points.
    void SetHighlightValueNetworkChange(bool value);
    void RemoveMapMarkerFromMap();
    /// A press while the teleport pads allow it: the teleport caller's jump, then the teleport choice.
    void OnPressedIcon();

    /// Shows a sprite ("icon:N" or an address) on the marker's image.
    void setSprite(const std::string& sprite);
    void setColour(glm::vec4 colour);
    /// Places and sizes the marker for the map as it is shown this frame.
    void place();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void onLevelChanged(const std::int32_t& old, const std::int32_t& now);
    void onHighlightChanged(const bool& old, const bool& now);
    void OnPositionChanged(const vec3& old, const vec3& now);
    void OnSpriteIndexChanged(const std::int32_t& old, const std::int32_t& now);
    void onVisibleChanged(const bool& old, const bool& now);
    void OnVehicleFollowingChanged(const std::uint32_t& old, const std::uint32_t& now);
    void moveUnderMapParent();
    Ref<UiRect> myRectTransform;
    /// The shown rotation on the mini-map, eased toward the camera.
    float shownYaw_ = 0;
};

/// An image of the map screen that grows once shown: the ring round a highlighted marker swells
/// and, when `resetAt` is above 1, starts small again at that size, so it keeps pulsing.
class AnimateMapPing : public Behaviour {
public:
    float growthPerFrame = 0.1f;
    float resetAt = 0;
    FIELDS(growthPerFrame, resetAt)
    void onFrame() override;
};

/// The arrow of another player on the map, with the player's name beside it.
class OtherPlayerIcon : public Behaviour {
public:
    Ref<Text> nameTag;
    FIELDS(nameTag)
    void setName(const std::string& playerName);
};

} // namespace fm
