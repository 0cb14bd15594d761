#include "presentation/photos/PhotoManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool PhotoManager::photoTabOpen() {
    notBuiltYet("the photo album");
    return false;
}

bool PhotoManager::givingToNpc() {
    notBuiltYet("giving a photo to a resident");
    return false;
}

bool PhotoManager::enlargedPhotoOpen() {
    notBuiltYet("the enlarged photo window");
    return false;
}

bool PhotoManager::cameraViewOpen() {
    notBuiltYet("the photo camera's viewfinder");
    return false;
}

bool PhotoManager::canMoveCam() {
    notBuiltYet("the photo camera's viewfinder");
    return true;
}

void PhotoManager::openPhotoTab(bool, int) { notBuiltYet("open the photo album"); }

void PhotoManager::closePhotoTab() { notBuiltYet("close the photo album"); }

void PhotoManager::closeEnlargedPhoto() { notBuiltYet("close the enlarged photo window"); }

int PhotoManager::savedPhotoCount() {
    notBuiltYet("count the photos kept in the album");
    return 0;
}

bool PhotoManager::photoMeetsRequirements(int, const PhotoChallenge&) {
    notBuiltYet("test an album photo against a photo request");
    return false;
}

} // namespace fm
