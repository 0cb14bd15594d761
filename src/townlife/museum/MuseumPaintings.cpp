// The museum's four frames show photos from the host's album as paintings. The host hangs a photo
// through the keeper; the picture file's bytes then travel to every guest in ten parts, a fiftieth of
// a second apart, and a guest who joins later gets them when it first walks in. A guest gathers a
// frame's parts and decodes the picture once the last has come; parts for a frame outside the four,
// more bytes than a photo can have, or bytes that are no picture are thrown away.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/render/Texture.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/photos/PhotoManager.h"
#include "townlife/museum/MuseumDisplay.h"
#include "townlife/museum/MuseumManager.h"

#include <algorithm>

namespace fm {

namespace {
constexpr double kPartGap = 0.02;
constexpr int kParts = 10;

bool validFrame(int frame) { return frame >= 0 && frame < MuseumManager::frameCount; }

void refreshFrames() {
    if (MuseumDisplay* display = MuseumDisplay::display) display->updatePhotoExhibits();
}

PhotoDetails* frameRecord(int frame) {
    PhotoManager* photos = PhotoManager::manage;
    if (!photos || frame < 0 || frame >= static_cast<int>(photos->displayedPhotos.size())) return nullptr;
    return &photos->displayedPhotos[static_cast<std::size_t>(frame)];
}
} // namespace

bool MuseumManager::frameHoldsPhoto(int frameNo) {
    const PhotoDetails* record = frameRecord(frameNo);
    return record && !record->isBlank();
}

void MuseumManager::receivePaintingPart(int photoSlot, const std::vector<std::uint8_t>& package, bool last) {
    if (!validFrame(photoSlot)) return;
    std::vector<std::uint8_t>& gathered = sentBytes[static_cast<std::size_t>(photoSlot)];
    if (gathered.size() + package.size() > mostPaintingBytes) {
        // Too big to be a photo: everything of this picture is dropped, and so is what follows of it.
        log::warn("a painting for frame {} grew past {} bytes and was thrown away", photoSlot, mostPaintingBytes);
        gathered.clear();
        gathered.shrink_to_fit();
        // Overflowing on the final part ends this picture here, so the next one starts clean.
        overflowed_[static_cast<std::size_t>(photoSlot)] = !last;
        return;
    }
    if (!overflowed_[static_cast<std::size_t>(photoSlot)])
        gathered.insert(gathered.end(), package.begin(), package.end());
    if (!last) return;
    const bool dropped = overflowed_[static_cast<std::size_t>(photoSlot)];
    overflowed_[static_cast<std::size_t>(photoSlot)] = false;
    std::shared_ptr<Texture> picture;
    if (!dropped && PhotoManager::manage) picture = PhotoManager::manage->loadPhotoFromByteArray(gathered);
    gathered.clear();
    gathered.shrink_to_fit();
    if (!picture) {
        log::warn("the painting for frame {} is no picture and is not hung", photoSlot);
        return;
    }
    if (PhotoDetails* record = frameRecord(photoSlot)) {
        *record = PhotoDetails();
        record->photoName = PhotoDetails::uploadedName;
    }
    paintingsOnDisplay[static_cast<std::size_t>(photoSlot)] = std::move(picture);
    refreshFrames();
}

void MuseumManager::donatePhoto(int frameNo, int photoSaveId) {
    PhotoManager* photos = PhotoManager::manage;
    if (!validFrame(frameNo) || !photos || photoSaveId < 0 ||
        photoSaveId >= static_cast<int>(photos->savedPhotos.size()))
        return;
    if (Network::isActive() && !Network::isHost()) return;
    const PhotoDetails chosen = photos->savedPhotos[static_cast<std::size_t>(photoSaveId)];
    PhotoDetails& record = photos->displayedPhotos[static_cast<std::size_t>(frameNo)];
    const PhotoDetails former = record;
    record = chosen;
    photos->donatePhoto(photoSaveId);
    // The photo the frame held comes back to the album with its button.
    if (!former.isBlank() && former.photoName != PhotoDetails::uploadedName) photos->addToAlbum(former);
    paintingsOnDisplay[static_cast<std::size_t>(frameNo)] = photos->loadPhoto(chosen.photoName);
    refreshFrames();
    sendNewPaintingToAll(frameNo);
}

void MuseumManager::loadPaintingsFromPhotos() {
    PhotoManager* photos = PhotoManager::manage;
    for (int frame = 0; frame < frameCount; ++frame)
        paintingsOnDisplay[static_cast<std::size_t>(frame)] =
            photos && frameHoldsPhoto(frame) ? photos->loadPhoto(frameRecord(frame)->photoName) : nullptr;
    refreshFrames();
}

std::vector<std::size_t> MuseumManager::partSizes(std::size_t bytes) {
    // Nine parts of a tenth each (single bytes for a picture under ten), then the rest.
    const std::size_t tenth = bytes / kParts;
    std::vector<std::size_t> parts;
    std::size_t left = bytes;
    while (parts.size() < kParts - 1 && left > 0) {
        const std::size_t take = std::min(left, std::max<std::size_t>(tenth, 1));
        parts.push_back(take);
        left -= take;
    }
    parts.push_back(left);
    return parts;
}

void MuseumManager::resetPaintings() {
    for (auto& picture : paintingsOnDisplay) picture.reset();
    for (auto& part : sentBytes) part.clear();
    overflowed_ = {};
    sending_ = {};
    paintingsSentTo_.clear();
}

void MuseumManager::clearPaintingsForClient() {
    for (auto& picture : paintingsOnDisplay) picture.reset();
    for (auto& part : sentBytes) part.clear();
    overflowed_ = {};
    if (PhotoManager* photos = PhotoManager::manage)
        photos->displayedPhotos.assign(static_cast<std::size_t>(frameCount), PhotoDetails());
    refreshFrames();
}

void MuseumManager::sendNewPaintingToAll(int paintingNo) {
    if (!manage || !validFrame(paintingNo) || !Network::isActive() || !Network::isHost()) return;
    if (!paintingsOnDisplay[static_cast<std::size_t>(paintingNo)]) return;
    manage->startRoutine(manage->sendPainting(paintingNo, true, kNoConnection));
}

void MuseumManager::sendPaintingsToClient(std::int32_t connection, Object* character) {
    if (!manage || !Network::isHost()) return;
    if (character) {
        std::erase_if(paintingsSentTo_, [](const Ref<Object>& sent) { return !sent; });
        const bool already = std::any_of(paintingsSentTo_.begin(), paintingsSentTo_.end(),
                                         [&](const Ref<Object>& sent) { return sent.get() == character; });
        if (already) return;
        paintingsSentTo_.emplace_back(character);
    }
    manage->startRoutine(manage->sendAllPaintings(connection));
}

Routine MuseumManager::sendAllPaintings(std::int32_t connection) {
    co_await seconds(1);
    for (int frame = 0; frame < frameCount; ++frame) {
        if (!paintingsOnDisplay[static_cast<std::size_t>(frame)]) continue;
        co_await sendPainting(frame, false, connection);
    }
}

Routine MuseumManager::sendPainting(int frame, bool toAll, std::int32_t connection) {
    // One picture of a frame travels at a time.
    while (sending_[static_cast<std::size_t>(frame)]) co_await nextFrame();
    const PhotoDetails* record = frameRecord(frame);
    PhotoManager* photos = PhotoManager::manage;
    if (!record || !photos) co_return;
    const std::optional<std::vector<std::uint8_t>> bytes = photos->getByteArrayForTransfer(record->photoName);
    if (!bytes) co_return;
    sending_[static_cast<std::size_t>(frame)] = true;
    auto gone = [&] {
        if (toAll) return false;
        const std::vector<ConnectionId> open = Network::connections();
        return std::find(open.begin(), open.end(), connection) == open.end();
    };
    auto send = [&](const ByteBlock& part, bool last) {
        NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        if (!sharer) return;
        if (toAll && last)
            sharer->RpcSendFinalChunk(frame, part);
        else if (toAll)
            sharer->RpcSendPhotoDetails(frame, part);
        else if (last)
            sharer->TargetSendFinalChunk(connection, frame, part);
        else
            sharer->TargetSendPhotoDetails(connection, frame, part);
    };
    const std::vector<std::size_t> parts = partSizes(bytes->size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // The final part follows a pause of its own, as every part does.
        if (last) co_await seconds(kPartGap);
        if (gone()) break;
        const auto from = bytes->begin() + static_cast<std::ptrdiff_t>(at);
        send(ByteBlock(from, from + static_cast<std::ptrdiff_t>(parts[i])), last);
        at += parts[i];
        if (!last) co_await seconds(kPartGap);
    }
    sending_[static_cast<std::size_t>(frame)] = false;
}

} // namespace fm
