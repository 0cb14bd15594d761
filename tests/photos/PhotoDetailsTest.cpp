// A photo's record on the shipped catalogue: its date and time texts, the checks the board's photo
// requests make of it, its list of contents, the album's save record and the framed pictures that
// arrive from the host in parts.
#include "../items/ItemsFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "multiplayer/records/BoardRecords.h"
#include "presentation/photos/PhotoManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/museum/MuseumManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Fills in the kind, id and variation; otherObjectName keeps its default, so a player subject has
// to be given its name afterwards. The kind is cast because the record holds it as a plain int.
PhotographedObject subject(PhotographedKind kind, int id, int variation = 0) {
    PhotographedObject s;
    s.objectType = static_cast<int>(kind);
    s.id = id;
    s.variation = variation;
    return s;
}

// The photo name is fixed, since these tests build photos in memory and tell them apart by other
// fields. The place defaults to the origin, which still counts as a known place, unlike a reset
// locationTaken.
PhotoDetails photoOf(std::vector<PhotographedObject> subjects, vec3 at = vec3(0)) {
    return PhotoDetails("1.1.1.1.7.5", std::move(subjects), at);
}

class PhotoDetailsTest : public ItemsTest {
protected:
    // The base set-up comes first because it provides the root the managers are added to. One
    // frame runs after all three are added, so each test body begins with managers that have been
    // through a frame.
    void SetUp() override {
        ItemsTest::SetUp();
        root->add<NPCManager>();
        root->add<MuseumManager>();
        photos = root->add<PhotoManager>();
        Engine::frame(1.0f / 60);
    }
    PhotoManager* photos = nullptr;
};

TEST_F(PhotoDetailsTest, DatesAndTimesReadAsTheAlbumShowsThem) {
    // The date has to be set before the photo is built, because the photo takes it from the world
    // in its constructor.
    world->day = 3;
    world->week = 2;
    world->month = 1;
    world->year = 2;
    const PhotoDetails photo = photoOf({});
    // Day 3 of week 2 is one full week of 7 plus 3, so 10. Months count from 1 and season names
    // from 0, which is why month 1 is compared with name 0.
    EXPECT_EQ(photo.dayTaken, 10);
    EXPECT_EQ(photo.getDateString(), "10 " + RealWorldTimeLight::getSeasonName(0) + ", Year 2");
    EXPECT_EQ(photo.photoNickname, "Untitled");
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hour 0 gives the word alone and drops the minutes. Noon stays 12 and turns to PM, while
    // later hours lose 12 and are padded to two digits: 14:07 becomes 02:07.
    for (const Case& c :
         {Case{0, 40, "Late"}, Case{12, 5, "12:05<size=10>PM</size>"}, Case{9, 30, "09:30<size=10>AM</size>"},
          Case{14, 7, "02:07<size=10>PM</size>"}, Case{23, 59, "11:59<size=10>PM</size>"}})
        EXPECT_EQ(PhotoDetails::timeText(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

TEST_F(PhotoDetailsTest, RequestsAreMetOnlyByWhatThePhotoHolds) {
    using K = PhotographedKind;
    // The resident comes second, so the check has to look past the first subject.
    const PhotoDetails creatureThenResident = photoOf({subject(K::Animal, 4), subject(K::NPC, 5)});
    EXPECT_TRUE(creatureThenResident.checkIfNPCIsInPhoto({5}));
    EXPECT_FALSE(photoOf({subject(K::Animal, 5), subject(K::Animal, 7)}).checkIfNPCIsInPhoto({5}))
        << "creatures never stand in for a resident, whatever their ids";
    EXPECT_FALSE(photoOf({}).checkIfNPCIsInPhoto({5}));
    // An empty request for residents is not met, whereas an empty list of creatures further down
    // is met by a photo with nothing in it.
    EXPECT_FALSE(creatureThenResident.checkIfNPCIsInPhoto({}));

    // Each wanted entry uses up a subject of its own, so {4, 4} needs two creatures with id 4.
    // Their variations 1 and 3 differ and are ignored, and the resident between them does not
    // break the match.
    const PhotoDetails twoOfA = photoOf({subject(K::Animal, 4, 1), subject(K::NPC, 2), subject(K::Animal, 4, 3)});
    EXPECT_TRUE(twoOfA.checkIfListOfAnimalsIsInPhoto({4, 4})) << "colour does not matter";
    EXPECT_FALSE(photoOf({subject(K::Animal, 4)}).checkIfListOfAnimalsIsInPhoto({4, 4}));
    EXPECT_FALSE(twoOfA.checkIfListOfAnimalsIsInPhoto({4, 6}));
    EXPECT_TRUE(photoOf({}).checkIfListOfAnimalsIsInPhoto({}));

    EXPECT_TRUE(photoOf({subject(K::Carryable, 3)}).checkIfCarryableIsInPhoto({3}));
    EXPECT_FALSE(photoOf({subject(K::NPC, 3)}).checkIfCarryableIsInPhoto({3}));

    const PhotoDetails atPlace = photoOf({}, vec3(100, 2, 50));
    // The points differ in x alone: 120 - 100 is exactly 20 and fails, while 119.9 leaves about
    // 19.9 and passes, so the comparison is strict.
    EXPECT_FALSE(atPlace.checkIfPhotoWasTakenNearLocation(vec3(120, 2, 50), 20)) << "exactly 20 away is too far";
    EXPECT_TRUE(atPlace.checkIfPhotoWasTakenNearLocation(vec3(119.9f, 2, 50), 20));
    // A photo without a place is near nowhere, even when asked about the very spot it was copied
    // from. Its biome reads as 0, yet it does not match a request for biome 0, so a 0 from
    // getBiomeTakenIn alone does not prove that the biome is known.
    PhotoDetails older = atPlace;
    older.locationTaken.reset();
    EXPECT_FALSE(older.checkIfPhotoWasTakenNearLocation(vec3(100, 2, 50), 20));
    EXPECT_FALSE(older.checkIfPhotoIsTakenInBiome({0}));
    EXPECT_EQ(older.getBiomeTakenIn(), 0);

    // photoMeets picks the check by subjectType, so the ids in a request are compared with
    // subjects of that kind. The last case fails because the photo has a single creature 4 where
    // two are wanted.
    PhotoChallenge wantsResident;
    wantsResident.subjectType = PhotoChallenge::Npc;
    wantsResident.subjectIds = {5};
    EXPECT_TRUE(PhotoManager::photoMeets(creatureThenResident, wantsResident));
    PhotoChallenge wantsTwo;
    wantsTwo.subjectType = PhotoChallenge::Animal;
    wantsTwo.subjectIds = {4, 4};
    EXPECT_TRUE(PhotoManager::photoMeets(twoOfA, wantsTwo));
    EXPECT_FALSE(PhotoManager::photoMeets(creatureThenResident, wantsTwo));
}

TEST_F(PhotoDetailsTest, ContentsListPeopleFirstThenCreaturesCountedByName) {
    using K = PhotographedKind;
    const int minnow = id("pebbleMinnow"), midge = id("hedgeMidge");
    // A player is listed by otherObjectName, not by looking up the id; id 0 is also used by the
    // resident below.
    PhotographedObject player = subject(K::Player, 0);
    player.otherObjectName = "Wren";
    // The subjects are mixed on purpose: the creature comes first here but has to be listed after
    // the people. Creatures take their names from the item number in variation, so the two minnows
    // merge into one line with a count and the lone midge gets none.
    const PhotoDetails photo = photoOf({subject(K::Animal, 1, minnow), subject(K::NPC, 0), player,
                                        subject(K::Animal, 1, minnow), subject(K::Animal, 2, midge)});
    const NPCDetails* resident = NPCDetails::get(0);
    // Stops the test here, since the resident is dereferenced for its name below.
    ASSERT_TRUE(resident);
    const std::string fish = inventory->item(minnow)->getInvItemName(), bug = inventory->item(midge)->getInvItemName();
    EXPECT_EQ(photo.getListOfPhotoContents(), resident->NPCName + "\nWren\n2 <b>x</b> " + fish + "\n" + bug + "\n");
}

TEST_F(PhotoDetailsTest, TheAlbumRecordAppendsAndHangsOnlyTheFramesThereAre) {
    // One photo is in the album beforehand and each load appends two, giving 3 and then 5. Index 4
    // is therefore the second photo of the second load, the one named Harbour.
    photos->savedPhotos = {photoOf({})};
    PhotoSave record;
    record.allPhotos = {photoOf({}), photoOf({})};
    record.allPhotos[1].photoNickname = "Harbour";
    std::vector<PhotoDetails> frames(6, PhotoDetails());
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i].photoName = "frame" + std::to_string(i);
    record.displayedPhotosSave = frames;

    // The guest's load has to come first: once the host's load has filled the frames, blank ones
    // could no longer show that a guest's load leaves them alone.
    photos->applySave(record, true);
    EXPECT_EQ(photos->savedPhotos.size(), 3u) << "loading appends to the album";
    for (const PhotoDetails& frame : photos->displayedPhotos) EXPECT_TRUE(frame.isBlank()) << "a guest hangs nothing";

    photos->applySave(record, false);
    ASSERT_EQ(photos->displayedPhotos.size(), 4u) << "a record of six frames fills the museum's four";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(photos->displayedPhotos[i].photoName, "frame" + std::to_string(i));
    EXPECT_EQ(photos->savedPhotos[4].photoNickname, "Harbour");

    PhotoSave written;
    // The record written back follows the live state, with five photos and four frames, and not
    // the six frames that were loaded.
    photos->fillSave(written);
    EXPECT_EQ(written.allPhotos.size(), 5u);
    ASSERT_TRUE(written.displayedPhotosSave);
    EXPECT_EQ(written.displayedPhotosSave->size(), 4u);
}

TEST_F(PhotoDetailsTest, APaintingTravelsInTenthsAndOnlyAPictureIsHung) {
    struct Split {
        std::size_t bytes;
        std::vector<std::size_t> parts;
    };
    // Each part is a tenth and the last also takes the remainder: 1009 gives nine parts of 100 and
    // one of 109. Five bytes go one at a time with an empty part after them, and zero bytes still
    // give one empty part, so there is a final part to mark the end.
    for (const Split& s :
         {Split{1000, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
          Split{1009, {100, 100, 100, 100, 100, 100, 100, 100, 100, 109}}, Split{5, {1, 1, 1, 1, 1, 0}}, Split{0, {0}}})
        EXPECT_EQ(MuseumManager::partSizes(s.bytes), s.parts) << s.bytes;

    const std::vector<std::uint8_t> picture = encodeJpeg(Image(64, 48, {200, 120, 40, 255}));
    // Plays the host's side: cuts the bytes by partSizes, keeps a running offset in at and flags
    // the last part, which is what makes the receiver try the collected bytes as a picture.
    const auto sendAll = [&](int slot, const std::vector<std::uint8_t>& bytes) {
        const auto parts = MuseumManager::partSizes(bytes.size());
        std::size_t at = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
            MuseumManager::receivePaintingPart(slot, {from, from + static_cast<std::ptrdiff_t>(parts[i])},
                                               i + 1 == parts.size());
            at += parts[i];
        }
    };
    // -1 and 4 lie just beyond the two ends of the range, and 1 << 20 lies far beyond it.
    for (int outside : {-1, 4, 1 << 20}) sendAll(outside, picture);
    for (const auto& shown : MuseumManager::paintingsOnDisplay) EXPECT_FALSE(shown) << "slots outside 0..3";

    sendAll(2, std::vector<std::uint8_t>(900, 7));
    EXPECT_FALSE(MuseumManager::paintingsOnDisplay[2]) << "bytes that are no picture are thrown away";
    EXPECT_TRUE(MuseumManager::sentBytes[2].empty());
    EXPECT_TRUE(photos->displayedPhotos[2].isBlank());

    // Past the cap the picture is dropped, and so is the rest of it, however it ends.
    MuseumManager::receivePaintingPart(1, std::vector<std::uint8_t>(MuseumManager::mostPaintingBytes, 1), false);
    // These ten bytes take the total past the cap. The collected bytes are dropped at once,
    // although the final part has not come yet.
    MuseumManager::receivePaintingPart(1, std::vector<std::uint8_t>(10, 1), false);
    EXPECT_TRUE(MuseumManager::sentBytes[1].empty());
    // This part is a complete picture by itself, yet it is refused because it counts as the tail
    // of the dropped one. Its final flag ends the dropping.
    MuseumManager::receivePaintingPart(1, picture, true);
    EXPECT_FALSE(MuseumManager::paintingsOnDisplay[1]);
    // A picture that overflows on its final part is dropped alone: the next one to that frame hangs.
    MuseumManager::receivePaintingPart(1, std::vector<std::uint8_t>(MuseumManager::mostPaintingBytes, 1), false);
    MuseumManager::receivePaintingPart(1, std::vector<std::uint8_t>(10, 1), true);
    EXPECT_FALSE(MuseumManager::paintingsOnDisplay[1]);
    sendAll(1, picture);
    EXPECT_TRUE(MuseumManager::paintingsOnDisplay[1]) << "the picture after an overflowing one is lost";
    MuseumManager::paintingsOnDisplay[1].reset();

    // A JPEG claiming a huge size is refused before it is decoded.
    std::vector<std::uint8_t> huge = picture;
    // Looks for the JPEG frame header, marker FF C0. The height's high byte sits 5 past the marker
    // and the width's 7 past, so 48 becomes 0x3f30 = 16176 and 64 becomes 0x3f40 = 16192. The
    // bound on i keeps both writes inside the buffer.
    for (std::size_t i = 2; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xff && huge[i + 1] == 0xc0) {
            huge[i + 5] = huge[i + 7] = 0x3f;
            break;
        }
    EXPECT_FALSE(photos->loadPhotoFromByteArray(huge));
    // So is a PNG whose header claims one (the size sits big-endian at bytes 16..23), and any format
    // no photo is stored in; a small PNG is taken.
    std::vector<std::uint8_t> png = encodePng(Image(32, 24, {90, 160, 70, 255}));
    EXPECT_TRUE(photos->loadPhotoFromByteArray(png));
    // Bytes 17 and 21 are the second highest of width and height, so 32 becomes 0x3f0020 = 4128800
    // and 24 becomes 4128792.
    png[17] = png[21] = 0x3f;
    EXPECT_FALSE(photos->loadPhotoFromByteArray(png));
    // The picture is one pixel by one, so its size cannot be the reason it is refused.
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0,   0, 0, ',', 0,
                                     0,   0,   0,   1,   0,   1,   0, 0, 2, 2, 'D', 1, 0, ';'};
    EXPECT_FALSE(photos->loadPhotoFromByteArray(gif));

    // A good picture goes the whole way: it is decoded at its own width, its frame's record is
    // given the uploaded name, and the collected bytes are released.
    sendAll(3, picture);
    ASSERT_TRUE(MuseumManager::paintingsOnDisplay[3]);
    EXPECT_EQ(MuseumManager::paintingsOnDisplay[3]->width(), 64);
    EXPECT_EQ(photos->displayedPhotos[3].photoName, PhotoDetails::uploadedName);
    EXPECT_TRUE(MuseumManager::sentBytes[3].empty());
}

} // namespace
} // namespace fm::test
