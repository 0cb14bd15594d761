#pragma once
// PhotoManager: this peer's photo camera and album. The viewfinder shows what a second camera sees
// from the player's hand, a tripod or a drone; it zooms, tilts, can hide the interface for a clean view
// and takes photos with a flash and a shutter that nearby players hear. A photo is drawn once at
// 640 x 512 in the frame of the press, kept in memory for the album and written as a JPEG into the
// slot's "Photos" folder on the file worker, so the shot never holds up play. The album is a page of
// the journal: photos can be enlarged, titled, deleted, shown to a resident who asked for one on the
// board, or hung by the host in one of the museum's frames. Albums are personal: each peer keeps and
// saves its own. One per scene, published in `manage`; its services are static so any system can ask.
#include "engine/core/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Behaviour.h"
#include "presentation/photos/PhotoDetails.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class Button;
class Camera;
class Canvas;
class RenderTarget;
class Text;
class TextField;
class Texture;
class UiImage;
struct PhotoChallenge;
struct PostOnBoard;

class PhotoManager;

/// One album button, or the enlarged view: the picture, which album entry it shows and its texts.
class InvPhoto : public Behaviour {
public:
    Ref<UiImage> photoImage;
    int frameNo = 0;
    Ref<Text> islandName, titleText, dateText;

    /// Shows the picture and the texts of album entry `newFrameNo`.
    void fillPhotoImage(std::shared_ptr<Texture> picture, int newFrameNo);
    /// Takes a new album index after an entry before it left, and its title.
    void updatePhotoId(int newFrameNo);
    /// Opens the enlarged view, when the button shows a picture.
    void blowUpImage();
    bool showsPicture() const { return picture_ != nullptr; }
    /// Lets the picture go while the album is out of sight, keeping the texts.
    void releasePicture();

private:
    std::shared_ptr<Texture> picture_;
};

class PhotoManager : public Behaviour {
public:
    static PhotoManager* manage;

    // --- Authored
    /// The journal's page area, where the album page is made.
    Ref<Object> pageParent;
    /// The resident's words when the album is closed without a photo given.
    std::string noPhotoGivenConvo = "PhotoNotGiven";
    /// The layers searched for subjects; every layer when left at zero.
    std::uint32_t myPhotosInterest = 0;
    int resWidth = 640, resHeight = 512;
    FIELDS(pageParent, noPhotoGivenConvo, myPhotosInterest, resWidth, resHeight)

    // --- State
    std::vector<PhotoDetails> savedPhotos;
    /// The photo hanging in each museum frame.
    std::vector<PhotoDetails> displayedPhotos;
    bool cameraViewOpen_ = false, photoTabOpen_ = false, usingTripod = false, hidingHud = false;
    bool canMoveCam_ = true, givingToNpc_ = false;
    int placingInFrameNo = -1, showingBlowUp = -1;
    /// The board request being answered with a photo (its place on the board), -1 none.
    int givingPost = -1;
    float zoom = 0, wantedZoom = 0, tilt = 10;
    /// The lens's far blur, 0 to 10: gone while it looks up into the sky, back while it looks ahead.
    float farBlurRadius = 10;
    /// The tripod's camera point or the drone the viewfinder follows; empty for the hand-held camera.
    Ref<Object> tripodTransform;
    Ref<Camera> photoCamera;
    std::shared_ptr<RenderTarget> photoTexture;
    std::vector<Ref<InvPhoto>> invPhotoFrames;
    Ref<InvPhoto> blownUpPhoto;

    // --- Services for the rest of the game
    /// Opens the viewfinder looking from `source` (a tripod's camera point or a drone), or from the
    /// local player's hand when `source` is null. A drone's view follows it and takes no photos.
    static void openViewfinder(Object* source = nullptr, bool isDrone = false);
    static void closeViewfinder();
    /// The viewfinder has the play buttons this frame (it is open, or a press just closed it): the
    /// player's own actions leave them alone.
    static bool viewfinderTookButtons();
    static bool cameraViewOpen();
    /// The open viewfinder lets the look input turn the camera (not from a shot until its flash faded).
    static bool canMoveCam();
    static bool photoTabOpen();
    static bool givingToNpc();
    static bool enlargedPhotoOpen();
    static void openPhotoTab(bool forResident, int frame);
    static void closePhotoTab();
    static void closeEnlargedPhoto();
    static int savedPhotoCount();
    /// Whether the album's photo at an index shows what a photo request asks for.
    static bool photoMeetsRequirements(int photoIndex, const PhotoChallenge& challenge);
    static bool photoMeets(const PhotoDetails& photo, const PhotoChallenge& challenge);
    /// Another player's shutter clicked at `position`: heard here when near enough.
    static void hearShutter(vec3 position);
    /// Where another player's shutter was last heard, and on which frame (0 for never).
    static inline vec3 lastShutterHeardAt{0};
    static inline std::uint64_t lastShutterHeardFrame = 0;
    /// The slot folder photos of this peer live in.
    static std::string slotFolder();

    // --- Viewfinder (PhotoManagerViewfinder.cpp)
    void openCameraView(Object* tripodPos, bool isDrone);
    void closeCameraView();
    void swapShowingHud();
    /// Draws the photo once, records it, writes its file on the worker and adds its album button.
    void takePhoto();
    /// The things the photo camera sees now, in the order found.
    std::vector<PhotographedObject> getPhotosContents() const;

    // --- Album (PhotoManagerAlbum.cpp)
    void openTab(bool showingNPC, int selectingForFrame);
    void closeTab();
    /// Only a shown album holds pictures: opening it loads each button's picture, closing lets them go.
    void showAlbumPictures(bool shown);
    void populatePhotoButtons();
    void createNewButtonForPhoto();
    void blowUpImage(int frameNo);
    void renamePhoto();
    void closeBlownUpWindowAndSaveName();
    void closeBlownUpWindow();
    void deleteBlownUpImage();
    void giveButtonPress();
    /// The resident keeps the enlarged photo (a request completed with it).
    void letNPCKeepPhoto();
    /// The museum took album entry `photoId`.
    void donatePhoto(int photoId);
    /// A photo returns to the album with its button (a frame's former photo).
    void addToAlbum(const PhotoDetails& photo);
    bool blownUpOpen() const;
    /// The board request handed in with the last photo given, whose photo stays with the resident.
    static void keepPhotoGivenForRequest();

    // --- Files and transfer (PhotoManager.cpp)
    /// The photo's picture from its file, or from memory when it was taken this game; none when missing.
    std::shared_ptr<Texture> loadPhoto(const std::string& photoName);
    std::optional<std::vector<std::uint8_t>> getByteArrayForTransfer(const std::string& photoName) const;
    /// A framed photo's picture from the bytes the host sent; none when they are no picture or too big.
    std::shared_ptr<Texture> loadPhotoFromByteArray(const std::vector<std::uint8_t>& bytes) const;
    void fillSave(PhotoSave& record) const;
    void applySave(const PhotoSave& record, bool isClient);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    friend class InvPhoto;
    Routine viewfinderRoutine(bool onTripod, bool isDrone);
    Routine flashRoutine();
    Routine populateNextFrame();
    void buildViewfinder();
    void buildAlbum();
    void updateHints();
    void removeFromAlbum(int index);
    void renumberButtons();
    void makeButton(int index);
    void refreshEmptyHint();
    void placePhotoCamera(bool isDrone);
    void stepFarBlur(float dt);
    void stepZoom(float dt);
    bool nameTaken(const std::string& name) const;

    Ref<Object> cameraWindow_, flash_, album_, grid_, gridCard_, blownUpWindow_, giveButton_, emptyHint_;
    Ref<Object> giveWindow_, giveHolder_, giveCloseButton_;
    Ref<UiImage> viewImage_, flashImage_, zoomFill_;
    Ref<Text> blownUpPhotoText_, closeHint_, hideHint_;
    Ref<TextField> photoNameField_;
    Ref<Object> zoomSound_;
    std::vector<Ref<Canvas>> hiddenCanvases_;
    std::uint64_t closedFrame_ = ~std::uint64_t(0);
    /// Pictures taken this game, by name: while something still shows one, the album reuses it
    /// without reading the file back; once nothing shows it, it is freed.
    std::vector<std::pair<std::string, std::weak_ptr<Texture>>> taken_;
    /// The client's own earlier frame records, kept so its save does not lose them.
    std::optional<std::vector<PhotoDetails>> clientDisplayedKept_;
    int photoGivenFor_ = -1;
    /// A photo was given while the album was open for giving: no no-photo line when it closes.
    bool photoGiven_ = false;
    float zoomVolume_ = 0;
};

} // namespace fm
