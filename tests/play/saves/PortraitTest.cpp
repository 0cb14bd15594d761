// Portraits in a drawn game: the save button writes the slot's face, the slot list and the journal
// read it back, a slot without one shows the no-photo picture, and a resident's face is taken the
// first time a window asks for it and read from its file afterwards. The pictures are copied to
// build/shots/ to be looked at.
#include "SaveStage.h"
#include "engine/core/SourceDir.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileSet.h"
#include "engine/storage/Files.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "progression/pedia/PediaManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "ui/hud/HeartContainer.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// Decodes a written portrait and keeps a copy under build/shots/ for the eye.
Image readAndKeep(const std::string& file, const std::string& shot) {
    const auto bytes = files::readBytes(file);
    const std::string shots = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(shots);
    files::writeBytes(files::join(shots, shot + ".png"), bytes);
    return decodeImage(bytes);
}

/// True when the picture is more than one flat colour in its middle, where the face is.
bool showsSomething(const Image& image) {
    const glm::u8vec4 first = image.at(image.width / 2, image.height / 2);
    for (int y = image.height / 4; y < image.height * 3 / 4; y += 8)
        for (int x = image.width / 4; x < image.width * 3 / 4; x += 8)
            if (image.at(x, y) != first) return true;
    return false;
}

TEST(Portraits, SaveButtonWritesTheSlotFaceAndAResidentFaceIsTakenOnFirstAsk) {
    FaultWatch faults;
    Game game({.drawing = true});
    ASSERT_TRUE(startNewIsland(game));
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    ASSERT_NE(creator, nullptr);
    const std::string folder = SaveLoad::slotFolder(0);
    EXPECT_EQ(creator->CharIconName(), folder + "/SaveIcon.png");
    EXPECT_EQ(creator->NPCIconName(3), folder + "/npc3Image.png");

    // The pause menu's save button: the slot's face goes with its records.
    SaveAndLoad& saver = *SaveLoad::saveOrLoad->newFileSaver;
    const auto before = saver.savesWritten;
    NetworkPlayersManager::manage->saveButton();
    ASSERT_TRUE(game.waitFor([&] { return saver.savesWritten > before; }, 60));
    ASSERT_TRUE(files::exists(creator->CharIconName()));
    const Image slotFace = readAndKeep(creator->CharIconName(), "portrait_slot");
    EXPECT_EQ(slotFace.width, 512);
    EXPECT_EQ(slotFace.height, 512);
    EXPECT_TRUE(showsSomething(slotFace));
    EXPECT_FALSE(creator->object().activeSelf()) << "the model is put away after the picture";
    // A second save over a slot whose list of files already names a face, as every slot saved with a
    // portrait does: the save and its new face read whole, not as a damaged save that falls back to
    // the one before.
    files::commitSet(folder, {{"SaveIcon.png", {1, 2, 3}}});
    NetworkPlayersManager::manage->saveButton();
    ASSERT_TRUE(game.waitFor([&] { return saver.savesWritten > before + 1; }, 60));
    const files::SetRead written = files::readSet(folder, {});
    EXPECT_FALSE(written.fromBackup);
    EXPECT_TRUE(written.checked);
    ASSERT_EQ(written.files.count("SaveIcon.png"), 1u);
    EXPECT_EQ(written.files.at("SaveIcon.png"), files::readBytes(creator->CharIconName()));

    // The slot list reads the file; another slot has none and shows the no-photo picture.
    auto shown = creator->loadSlotPhotoById(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 512);
    EXPECT_NE(shown, creator->noFilePhoto());
    EXPECT_EQ(creator->loadSlotPhotoById(5), creator->noFilePhoto());
    EXPECT_NE(creator->loadSlotPhoto(), creator->noFilePhoto());

    // A resident without a file: the first ask gives none and queues a portrait, a later ask the face.
    NPCDetails* guide = NPCDetails::get(1);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetNPCSprite(1), nullptr);
    EXPECT_TRUE(creator->portraitPending());
    NPCDetails* other = NPCDetails::get(2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetNPCSprite(2), nullptr) << "a second ask waits its turn";
    ASSERT_TRUE(game.waitFor([&] { return !creator->portraitPending(); }, 120));
    EXPECT_FALSE(creator->object().activeSelf());
    for (int n : {1, 2}) {
        const std::string file = creator->NPCIconName(n);
        ASSERT_TRUE(files::exists(file)) << file;
        const Image face = readAndKeep(file, "portrait_resident" + std::to_string(n));
        EXPECT_EQ(face.width, 512);
        EXPECT_TRUE(showsSomething(face));
    }
    EXPECT_NE(readAndKeep(creator->NPCIconName(1), "portrait_resident1").pixels,
              readAndKeep(creator->NPCIconName(2), "portrait_resident2").pixels)
        << "each sitter has its own face";
    auto face = guide->GetNPCSprite(1);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->width(), 512);
    EXPECT_EQ(guide->GetNPCSprite(1), face) << "kept once loaded";
    // The windows draw a texture bottom row first, so the face is kept that way up.
    Image upright = face->image();
    upright.flipRows();
    EXPECT_EQ(upright.pixels, decodeImage(files::readBytes(creator->NPCIconName(1))).pixels);
    EXPECT_FALSE(creator->portraitPending());

    // The field guide's residents page, by the journal: one met shows its face, once taken, with its
    // name and friendship in hearts, and opens to them; one not met stays a mystery and opens nothing.
    constexpr int met = 3, stranger = 4;
    NPCManager::status(met)->hasMet = true;
    NPCManager::status(met)->relationshipLevel = 45;
    NPCManager::status(stranger)->hasMet = false;
    game.press("j");
    game.step(30);
    ASSERT_TRUE(game.tap("FieldguideTab"));
    game.step(10);
    ASSERT_TRUE(game.tap("TabResidents"));
    game.step(2);
    PediaManager& pedia = *PediaManager::manage;
    ASSERT_EQ(static_cast<int>(pedia.showingButtons.size()), NPCDetails::count());
    const PediaEntryButton& known = *pedia.showingButtons[met];
    const PediaEntryButton& unknown = *pedia.showingButtons[stranger];
    ASSERT_TRUE(game.waitFor([&] { return known.itemImage->texture != nullptr; }, 120)) << "its face comes";
    EXPECT_EQ(known.itemImage->texture->width(), 512);
    EXPECT_EQ(known.nameText->text, NPCDetails::get(met)->NPCName);
    ASSERT_TRUE(known.heartRow->activeInHierarchy());
    const std::vector<float> fills = {1, 1, 0.25f, 0, 0};
    for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_EQ(known.hearts[i]->heartCentre->fillAmount, fills[i]) << i;
    EXPECT_EQ(unknown.nameText->text, "???");
    EXPECT_EQ(unknown.itemImage->texture, nullptr);
    EXPECT_FALSE(unknown.heartRow->activeInHierarchy());
    ASSERT_TRUE(game.tap("Pedia:resident" + std::to_string(stranger)));
    game.step(5);
    EXPECT_FALSE(PediaManager::entryFullScreenShown());
    ASSERT_TRUE(game.tap("Pedia:resident" + std::to_string(met)));
    game.step(5);
    ASSERT_TRUE(PediaManager::entryFullScreenShown());
    EXPECT_EQ(pedia.entryTitle->text, NPCDetails::get(met)->NPCName);
    EXPECT_EQ(pedia.entryIcon->texture, known.itemImage->texture);
    EXPECT_TRUE(pedia.heartBox->activeInHierarchy());
    EXPECT_FALSE(pedia.bugAndFishDetailBox->activeInHierarchy());
    game.step(20);
    EXPECT_TRUE(game.screenshot("portrait_field_guide_resident"));
}

} // namespace
} // namespace fm::test
