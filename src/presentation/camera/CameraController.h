#pragma once
#include "engine/math/Vec.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "presentation/camera/CameraHudHint.h"
#include "ui/fades/FadeBlackness.h"

namespace fm {

class AudioSource;
class Camera;
class CameraShake;
class camerFlys;
class CharMovement;
class ChunkLoader;
class Object;
class Vehicle;

/// The one camera rig of this peer, published in `control`: the point every effect gate measures
/// from. The rig follows a target (normally the local player), turns with the look input, and keeps
/// its camera either on the fixed 45-degree line with a zoom (the initial mode) or in a free orbit
/// that pulls in front of anything hiding the target; an aim mode serves ranged tools and the kite,
/// and a fly mode detaches the camera. Children: the pivot `Camera_Y`, the camera under it, and the
/// chunk loader's viewing point. Fog, blur, the under-water view and the ambience live here too
/// (CameraControllerView.cpp, CameraControllerWater.cpp).
class CameraController : public Behaviour {
public:
    static CameraController* control;

    int freeCamYLimitMax = 140, freeCamYLimitMaxInsideBuildings = 50, freeCamYLimitMin = -30;
    int aimCamYLimitMax = 140, aimCamYLimitMin = -30;
    float aimCamDistance = 2, defaultCamDistance = 12, vehicleFollowCamDistance = 18;
    Ref<Vehicle> followingVehicle;
    Ref<Camera> mainCamera;
    Ref<CameraShake> myShake;
    Ref<Object> followTransform, Camera_Y, cameraTrans;
    float Yrotation = 35;
    float camDistance = 12;
    Ref<ChunkLoader> newChunkLoader;
    bool conversationCam = false;
    float followSpeed = 0.15f;
    bool cameraLocked = true;
    Ref<AudioSource> riverNoiseAudio, oceanNoiseAudio, landAmbientAudio;
    /// The loop heard while below: the mine's drips or the underground forest's hum.
    Ref<AudioSource> mineAmbientAudio;
    bool lockCameraForTransition = false;
    bool aimCamOn = false;
    float turnSpeed = 0;
    bool freeCam = false;
    bool zoomOnChar = false;
    float savedCamDistance = 12;
    bool distanceLock = false;
    Ref<CharMovement> followingChar;
    bool flyCamOn = false;
    Ref<Object> undergroundSoundZone, targetfacing;
    Ref<CameraHudHint> cameraHint;
    /// The fly behaviour on the camera, enabled only in fly mode.
    Ref<camerFlys> flyControl;
    /// The full-screen fade the rig clears after jumping to what it follows.
    Ref<FadeBlackness> blackFadeAnim;
    int xMod = 1, YMod = 1;
    bool toggle = false;
    unsigned cameraCollisions = ~0u;
    vec3 freePosition{0};
    quat freeRotation{1, 0, 0, 0};
    float horizontalSpeed = 2, verticleSpeed = 2;
    vec3 cameraLocalPosition{0};
    float farPlaneNo = 7.6f, foggyDayRollInDistance = 60, normalFogDistance = 60;
    vec3 followVel{1, 1, 1};
    float landAmbienceMax = 0.25f;
    bool inFreeViewBeforeAim = false;
    RaycastHit cameraHit;
    float distance = 7, maxDistance = 12, maxSpeed = 10;
    bool cameraShowingSomething = false;
    FIELDS(freeCamYLimitMax, freeCamYLimitMaxInsideBuildings, freeCamYLimitMin, aimCamYLimitMax, aimCamYLimitMin,
           aimCamDistance, defaultCamDistance, vehicleFollowCamDistance, Yrotation, camDistance, followSpeed,
           cameraLocked, freeCam, xMod, YMod, toggle, cameraCollisions, horizontalSpeed, verticleSpeed, landAmbienceMax,
           maxDistance, maxSpeed, undergroundSoundZone, blackFadeAnim, cameraHint)

    /// The screen fog, scene fog and depth of field as the rig last set them; applied to the renderer's
    /// environment each frame.
    struct View {
        bool screenFogOn = false;
        float screenFogStart = 60;
        bool sceneFogOn = false;
        float sceneFogStart = 0, sceneFogEnd = 85;
        float waterFogDistance = 100;
        float farPlane = 7.6f, nearPlane = 0.05f, fStops = 5.2f;
        float farBlurRadius = 10;
        bool depthOfFieldOn = true;
        bool underWaterShown = false;
        float overlayHeight = 0;
        float wobbleX = 0, wobbleY = 0, blurSize = 1;
        bool fisheyeOn = false;
    } view;

    // --- Following and modes
    void SetFollowTransform(Object* followthis, float newFollowSpeed);
    /// The catch close-up and the fishing distance lock (src/presentation/photos/CameraControllerFishing.cpp).
    void zoomInFishOrBug();
    /// Casting a line: the camera closes to 5 once it has caught up with the rig's target.
    void startFishing();
    void stopFishing();
    void moveToFollowing(bool slowFade);
    void swapFreeCam();
    bool isFreeCamOn() const { return freeCam; }
    bool isInAimCam() const { return aimCamOn; }
    void enterAimCamera(bool turnOnCrossHeir);
    void exitAimCamera();
    float getCurrentCamMaxDistance() const;
    void ConnectVehicle(Vehicle* newVehicle);
    void setCamDistanceForDeedPlacement() { camDistance = 12; }
    void swapFlyCam(bool followCam);
    void startFlyCam(bool follow);
    void stopFlyCam();
    void saveFreeCam();
    void loadFreeCam();
    void clearFreeCam() { freePosition = vec3(0); }
    /// The local player fly mode hides and releases again, or none outside fly mode.
    CharMovement* playerWhileFlying() const;
    /// The fly-mode keys: F5 takes off or lands (the hidden player follows), F6 stores the camera's
    /// pose, F7 returns to the stored pose and F8 forgets it.
    void flyKeys();
    void faceTarget(Object* target) { targetfacing = target; }
    void lockCamera(bool locked) { lockCameraForTransition = locked; }
    void updateCameraSwitchPrompt();
    void shakeScreen(float trauma0to1);
    void shakeScreenMax(float trauma0to1, float max);

    // --- Distance tests from the rig's position (squared, no root)
    bool IsCloseToCamera(vec3 checkPos) const;
    bool IsCloseToCamera50(vec3 checkPos) const;
    /// True when there is a rig and `position` is at most `range` from it (or when there is no rig).
    static bool withinOf(vec3 position, float range);

    // --- Fog, blur, under water and ambience
    void updateDepthOfFieldAndFog(int newChunkDistance);
    void doDepthOfFieldBlur();
    bool wearingDivingHelmet() const;
    /// The ambience loudness targets for the chunk loader's water counts, before the global volume.
    struct AmbienceTargets {
        float river = 0, ocean = 0, land = 0;
    };
    AmbienceTargets ambienceTargets(int waterTilesNearChar, int riverTilesInCharChunk, int oceanTilesNearChar) const;
    /// The loop for the mine the players are in: the kind the day's mine was made as.
    static std::string mineAmbienceClip();
    /// Whether the tile under a camera at `position` is water; false off the map or without a world.
    static bool cameraOverWater(vec3 position);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onLateFrame() override;
    void onDestroy() override;

    // Steps of the look control, public so that tests can drive one at a time.
    void lookControl(float dt);
    void collisionPullIn(float dt);
    /// The simpler pull-in of free mode: one cast from the pivot up and back, toward the camera.
    void checkCameraForCollisionsOld(float dt);
    void pitchOrZoom(float v, float dt);

    // --- Close-ups (CameraControllerCloseUps.cpp, CameraControllerShowOff.cpp)
    /// Starts the conversation close-up when the local player talks with a resident and none runs.
    void startConvoCloseUpIfTalking();
    /// The salon chair: the camera swings round to the seated player's face while the salon is open.
    void zoomInOnCharForChair();
    /// The pockets close-up: the camera turns to the player's face while the pockets are open.
    void zoomOnCharacterInventory();
    /// The animal-house distance lock: the camera comes close and stays there until released.
    void zoomInOnAnimalHouse();
    void stopZoomInOnAnimalHouse();
    /// Every peer's look at the stall of the day's market visitor: once the new day is ready the
    /// camera glides over to the tile for four seconds, names the visitor and comes back.
    void showOffPos(int xPos, int yPos);
    /// Puts the selector on the object of a tile and turns the rig to face the object's front.
    void moveCameraPointerToTileObject(int xPos, int yPos);
    /// The object the camera points at when it shows a tile: the farm-animal menu's selector when
    /// the scene has one, else one of the rig's own.
    Object* selector();
    /// How far the running close-ups have eased in, 0 (the follow view) to 1 (fully in).
    float closeUpAmount() const { return closeUpFocus_; }
    /// One step of the camera toward `desiredLocalPosition` by `amount`, kept in front of anything
    /// between the pivot and the goal.
    void checkCameraForCollisionsZoom(vec3 desiredLocalPosition, float amount);

private:
    void buildRig();
    void buildAmbience();
    void follow(vec3 targetPoint, float smoothTime, float dt);
    bool inputGateOpen() const;
    vec2 rawLook() const;
    void turn(float h, float dt);
    void applyView();
    /// Whether the view is covered while this peer switches level (see CameraControllerView.cpp).
    bool coverLevelSwitch();
    void showUnderWater(bool on);
    void underWaterStep();
    Routine cameraSwitch();
    Routine zoomOutOfAim();
    Routine CameraUnderWaterEffects();
    Routine playAmbientSounds();
    void ambienceStep(float dt);
    /// The three eased close-ups share one shape; their differences are a row of a table.
    enum class CloseUp { Conversation, Chair, Catch };
    Routine zoomInConvo();
    Routine ZoomInOnChair();
    Routine zoomInCatch();
    Routine easedCloseUp(CloseUp kind);
    bool closeUpHolds(CloseUp kind) const;
    vec3 closeUpFacing(CloseUp kind) const;
    Routine inventoryCloseUp();
    Routine fishingZoomIn();
    Routine moveCameraToShowPos(int xpos, int yPos);
    bool convoCloseUpHolds() const;
    /// The rig's heading for the conversation close-up: beside the player, on the camera's side
    /// unless only the other side sees the one spoken to without anything solid in between.
    vec3 convoFacing() const;
    /// The point a talk close-up frames: the resident spoken to, or what the player faces.
    vec3 convoSubject() const;

    /// Where the rig, pivot and camera rested before the first of the running close-ups began:
    /// a close-up that starts while another runs goes back to this pose, not to the other's.
    struct RestPose {
        vec3 camera{0};
        quat rig{1, 0, 0, 0};
        vec3 pivotPosition{0};
        quat pivotRotation{1, 0, 0, 0};
        View focus;
    } rest_;
    int closeUpsRunning_ = 0;
    /// How far the running close-ups have closed in (0 at rest, 1 framed), for the look control.
    float closeUpFocus_ = 0;
    void beginCloseUp();
    /// True for the last close-up to end, which puts the pivot back exactly.
    bool endCloseUp();
    Ref<Object> ownSelector_;
    RoutineHandle chairRoutine_, catchRoutine_, pocketsRoutine_, fishingRoutine_, showOffRoutine_;

    Ref<CharMovement> flyPlayer_;
    RoutineHandle underWaterRoutine_;
    bool underWaterStarted_ = false;
    /// The level (0 island, 1 mine, 2 visiting island) the clock named when the running trip began;
    /// -1 while no trip runs.
    int tripFrom_ = -1;
    /// Seconds since the last trip ended here, and the longest the view stays covered after one.
    float sinceTrip_ = 0;
    static constexpr float kSettleSeconds = 1;
};

} // namespace fm
