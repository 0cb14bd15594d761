/*
 * Connects the photo records to the rest of the game: static functions forward to the one live
 * manager and give a default answer when there is none. It registers the "photos" save record,
 * whose frames are treated differently on a host and on a guest. It also matches photos against
 * the board's challenges and turns stored or received picture bytes into textures, with limits on
 * what is decoded from the host.
 */
#include "presentation/photos/PhotoManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/render/Jpeg.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/records/BoardRecords.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/photos/PhotoFiles.h"
#include "save/SaveLoad.h"
#include "save/SaveRecordRegistry.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/museum/MuseumManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(PhotoManager)
REGISTER_BEHAVIOUR(InvPhoto)

PhotoManager* PhotoManager::manage = nullptr;

namespace {
/// A framed photo from the host is one of our own files or nothing: a picture is refused past this
/// size before it is decoded, and past this many pixels once its header is read.
constexpr std::size_t kMostPictureBytes = 4u << 20;
// The limit is on the area, not on each side: 4096 x 1024 passes, as it has the same 4,194,304
// pixels as 2048 x 2048.
constexpr int kMostPicturePixels = 2048 * 2048;
constexpr int kFrames = 4;

// Playing without a network does not count as a client, so a solo player hangs and saves frames as
// a host does.
bool isClientPeer() { return Network::isActive() && !Network::isHost(); }
} // namespace

// --- Life

void PhotoManager::onCreate() {
    manage = this;
    // Blank records fill the frames before any load, because applySave overwrites existing entries
    // and does not add new ones.
    displayedPhotos.assign(kFrames, PhotoDetails());
    // The callbacks look up `manage` when they run instead of capturing this object, so a save or
    // load after it is destroyed does nothing.
    SaveRecordRegistry::add<PhotoSave>(
        "photos", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](PhotoSave& record) {
            if (manage) manage->fillSave(record);
        },
        [](const PhotoSave& record) {
            if (manage) manage->applySave(record, isClientPeer());
        });
}

void PhotoManager::onStart() {
    buildViewfinder();
    buildAlbum();
}

void PhotoManager::onDestroy() {
    if (cameraViewOpen_) closeCameraView();
    // The pointer is cleared only if it is still ours; a newer manager that has taken over stays
    // in place.
    if (manage == this) manage = nullptr;
}

// --- Services

bool PhotoManager::cameraViewOpen() { return manage && manage->cameraViewOpen_; }
// Without a manager the camera may move, whereas the other queries here answer false, so a missing
// manager locks nothing.
bool PhotoManager::canMoveCam() { return !manage || manage->canMoveCam_; }
bool PhotoManager::photoTabOpen() { return manage && manage->photoTabOpen_; }
bool PhotoManager::givingToNpc() { return manage && manage->givingToNpc_; }
bool PhotoManager::enlargedPhotoOpen() { return manage && manage->blownUpOpen(); }
void PhotoManager::openPhotoTab(bool forResident, int frame) {
    if (manage) manage->openTab(forResident, frame);
}
void PhotoManager::closePhotoTab() {
    if (manage) manage->closeTab();
}
void PhotoManager::closeEnlargedPhoto() {
    if (manage) manage->closeBlownUpWindow();
}
int PhotoManager::savedPhotoCount() { return manage ? static_cast<int>(manage->savedPhotos.size()) : 0; }

bool PhotoManager::photoMeetsRequirements(int photoIndex, const PhotoChallenge& challenge) {
    // The range is checked while the index is still signed; a negative one would turn into a huge
    // number in the cast below.
    if (!manage || photoIndex < 0 || photoIndex >= savedPhotoCount()) return false;
    return photoMeets(manage->savedPhotos[static_cast<std::size_t>(photoIndex)], challenge);
}

bool PhotoManager::photoMeets(const PhotoDetails& photo, const PhotoChallenge& challenge) {
    // Resident and carryable challenges use just the first id and fail without one. The animal
    // check gets the whole list, in which a repeated species asks for that many creatures.
    const std::vector<int> ids(challenge.subjectIds.begin(), challenge.subjectIds.end());
    switch (challenge.subjectType) {
    case PhotoChallenge::Npc:
        return !ids.empty() && photo.checkIfNPCIsInPhoto({ids[0]});
    case PhotoChallenge::Animal:
        return photo.checkIfListOfAnimalsIsInPhoto(ids);
    case PhotoChallenge::Carryable:
        return !ids.empty() && photo.checkIfCarryableIsInPhoto({ids[0]});
    case PhotoChallenge::Location:
        // The photographer must have stood less than 20 world units from the place; the subjects'
        // own positions play no part.
        return photo.checkIfPhotoWasTakenNearLocation(challenge.getRequiredLocation(), 20);
    case PhotoChallenge::Biome:
        return photo.checkIfPhotoIsTakenInBiome(ids);
    default:
        return false;
    }
}

void PhotoManager::hearShutter(vec3 position) {
    SoundManager* sounds = SoundManager::Instance;
    // A shutter out of earshot leaves the last-heard position and frame as they were, so those two
    // fields describe only shutters played here.
    if (!sounds || !CameraController::withinOf(position, SoundManager::hearingDistance)) return;
    sounds->playASoundAtPoint(sounds->sounds.cameraSound.get(), position, 1, 1);
    lastShutterHeardAt = position;
    lastShutterHeardFrame = Time::frameCount();
}

std::string PhotoManager::slotFolder() {
    const SaveLoad* save = SaveLoad::saveOrLoad;
    return save ? save->saveSlot() : SaveLoad::slotFolder(0);
}

// --- Files and transfer

std::shared_ptr<Texture> PhotoManager::loadPhoto(const std::string& photoName) {
    // Pictures still in memory are tried first, which matters just after a shot, when the
    // background write may not have finished. The entries do not keep a picture alive: one that is
    // no longer held elsewhere fails to lock, and the file is read instead. A texture made from
    // the file is not added to the list.
    for (const auto& [name, picture] : taken_)
        if (name == photoName)
            if (std::shared_ptr<Texture> shown = picture.lock()) return shown;
    std::optional<Image> picture = photofiles::load(slotFolder(), photoName);
    if (!picture) return nullptr;
    return std::make_shared<Texture>(std::move(*picture));
}

std::optional<std::vector<std::uint8_t>> PhotoManager::getByteArrayForTransfer(const std::string& photoName) const {
    return photofiles::bytesOf(slotFolder(), photoName);
}

std::shared_ptr<Texture> PhotoManager::loadPhotoFromByteArray(const std::vector<std::uint8_t>& bytes) const {
    if (bytes.empty() || bytes.size() > kMostPictureBytes) return nullptr;
    // The size is read from the header first, whatever the format, so an oversized picture is
    // never decoded at all.
    const std::optional<glm::ivec2> size = photofiles::sizeOf(bytes);
    // The product is taken in 64 bits because a PNG header may pass sizeOf with sides of up to
    // 2^24, whose product of 2^48 does not fit an int.
    if (!size || size->x <= 0 || size->y <= 0 ||
        static_cast<std::int64_t>(size->x) * size->y > static_cast<std::int64_t>(kMostPicturePixels))
        return nullptr;
    try {
        Image picture = decodeImage(bytes);
        // The header only claims a size, so the decoded picture is measured again.
        if (picture.empty() || picture.width * picture.height > kMostPicturePixels) return nullptr;
        return std::make_shared<Texture>(std::move(picture));
    } catch (const Fault& fault) {
        log::warn("a framed photo from the host is no picture: {}", fault.what());
        return nullptr;
    }
}

// A guest writes back the frames that came with its own record, since applySave does not hang them
// in `displayedPhotos`. Saving that list instead would replace the guest's own museum photos.
void PhotoManager::fillSave(PhotoSave& record) const {
    record.allPhotos = savedPhotos;
    if (isClientPeer())
        record.displayedPhotosSave = clientDisplayedKept_;
    else
        record.displayedPhotosSave = displayedPhotos;
}

void PhotoManager::applySave(const PhotoSave& record, bool isClient) {
    // Photos are appended, not replaced, so applying the same record twice would list each photo
    // twice.
    for (const PhotoDetails& photo : record.allPhotos) savedPhotos.push_back(photo);
    // A guest's own earlier frames are kept for its next save; only the host hangs its record's frames.
    clientDisplayedKept_ = record.displayedPhotosSave;
    if (!isClient && record.displayedPhotosSave) {
        // A record with more frames than the museum has is only applied as far as the frames go.
        const std::size_t fit = std::min(record.displayedPhotosSave->size(), displayedPhotos.size());
        // Frames beyond the record's length keep what they had: a record of two leaves the last
        // two of four untouched. The museum is told only after the copying is done.
        for (std::size_t i = 0; i < fit; ++i) displayedPhotos[i] = (*record.displayedPhotosSave)[i];
        MuseumManager::loadPaintingsFromPhotos();
    }
    startRoutine(populateNextFrame(), "populate");
}

Routine PhotoManager::populateNextFrame() {
    // The album's buttons are filled one frame after the load, from the list as it stands then.
    co_await nextFrame();
    populatePhotoButtons();
}

} // namespace fm
