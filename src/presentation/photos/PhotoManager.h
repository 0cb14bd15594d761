#pragma once
// PhotoManager: the photo camera's album, shown in the journal and when giving a photo to a resident.
namespace fm {

struct PhotoChallenge;

class PhotoManager {
public:
    /// The photos kept in this peer's album, in album order.
    static int savedPhotoCount();
    /// Whether the album's photo at an index shows what a photo request asks for.
    static bool photoMeetsRequirements(int photoIndex, const PhotoChallenge& challenge);
    static bool photoTabOpen();
    static bool givingToNpc();
    static bool enlargedPhotoOpen();
    /// The photo camera's viewfinder is up.
    static bool cameraViewOpen();
    /// The open viewfinder lets the look input turn the camera.
    static bool canMoveCam();
    static void openPhotoTab(bool forResident, int frame);
    static void closePhotoTab();
    static void closeEnlargedPhoto();
};

} // namespace fm
