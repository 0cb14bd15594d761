// The album page of the journal: a grid of photo buttons, newest first, each with its picture, title
// and date; the enlarged view with island, date and time, a title field and the delete and give
// buttons. Opened to give a photo, the page leaves the journal for a window of its own beside the
// resident who asked, and closing it without a photo makes them say so.
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RayTester.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/ProgressUi.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/conversation/ConversationAssets.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/museum/MuseumManager.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

using namespace progressui;

namespace {

constexpr glm::vec2 kButtonSize{214, 204};
constexpr glm::vec2 kThumb{194, 155};

// Skips an empty reference and a state already set, so callers may pass parts of the page without
// checking that buildAlbum made them.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void click() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.buttonSound.get());
}

NPCAI* residentTalkedTo() {
    ConversationManager* runner = ConversationManager::manage;
    return runner ? runner->lastConversationTarget.get() : nullptr;
}

// Says nothing when there is no resident, no such conversation, or a talk already running, so a
// line asked for too early is dropped and not queued.
void say(const std::string& conversation) {
    ConversationManager* runner = ConversationManager::manage;
    NPCAI* target = residentTalkedTo();
    if (!runner || !target) return;
    // The resident has waited by the player while the album was open: the talk goes on with them.
    if (const ConversationObject* words = ConversationAssets::get(conversation);
        words && !runner->IsConversationActive())
        runner->StartConversationWithAvailableNPC(target, words, false, true);
}

// openTab calls this only when giving and closeTab calls windowClosed under the same condition, so
// the two stay paired.
void windowOpened() {
    if (MenuButtonsTop* menu = MenuButtonsTop::menu) menu->closed = false;
}

void windowClosed() {
    if (MenuButtonsTop* menu = MenuButtonsTop::menu) menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

} // namespace

// --- A button

void InvPhoto::fillPhotoImage(std::shared_ptr<Texture> picture, int newFrameNo) {
    // This shared pointer keeps the picture alive while it is shown: the manager's taken_ list
    // holds weak pointers only.
    picture_ = std::move(picture);
    if (photoImage) {
        photoImage->texture = picture_;
        // A picture read back from the camera keeps its top row first; the interface draws from the bottom.
        photoImage->uvRect = {0, 1, 1, -1};
        // White leaves a picture's own colours alone; without one the empty panel shows a plain
        // tan.
        photoImage->color = picture_ ? glm::vec4(1) : glm::vec4(0.839f, 0.776f, 0.651f, 1);
    }
    updatePhotoId(newFrameNo);
}

void InvPhoto::releasePicture() {
    // The button's reference and the image's must both go, or the texture would stay in memory
    // behind a closed album.
    picture_.reset();
    if (photoImage) {
        photoImage->texture = nullptr;
        photoImage->color = glm::vec4(0.839f, 0.776f, 0.651f, 1);
    }
}

void InvPhoto::updatePhotoId(int newFrameNo) {
    // The index is stored even when the album has no such entry; only the texts are left as they
    // were.
    frameNo = newFrameNo;
    PhotoManager* album = PhotoManager::manage;
    if (!album || frameNo < 0 || frameNo >= static_cast<int>(album->savedPhotos.size())) return;
    PhotoDetails& photo = album->savedPhotos[static_cast<std::size_t>(frameNo)];
    if (titleText) titleText->setText(photo.title());
    if (dateText) dateText->setText(photo.getDateString());
    if (islandName) islandName->setText(photo.getIslandName());
}

void InvPhoto::blowUpImage() {
    if (PhotoManager* album = PhotoManager::manage) album->blowUpImage(frameNo);
}

// --- Building the page

void PhotoManager::buildAlbum() {
    // Without a page area nothing is built and album_ stays empty, which makes openTab return at
    // once.
    if (!pageParent) return;
    UiImage* back = card(pageParent.get(), "Album", fill(), paper, 24);
    back->raycastTarget = true;
    Object* page = back->objectPtr();
    album_ = page;
    picture(page, "Icon", at({0, 1}, {28, -14}, {44, 44}), "icon:34");
    Text* heading =
        caption(page, "Title", {{0, 1}, {0, 1}, {0, 1}, {84, -14}, {440, 44}}, "Photos", 30, TextAlign::Left, true);
    shrinkToFit(*heading, 14);
    Object* grid = squareList(page, "Grid", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 16}, {-32, -84}}, kButtonSize);
    if (auto* layout = grid->get<GridLayout>()) layout->columns = 4;
    grid_ = grid;
    // The list's parent also holds the empty hint, so hiding this one object clears both away
    // behind the enlarged view.
    gridCard_ = grid->parent();
    emptyHint_ =
        caption(grid->parent(), "Empty", fill(30), "Raise a camera and take a photo: it will wait for you here.", 20,
                TextAlign::Center, false, faded)
            ->objectPtr();

    // The enlarged view covers the page.
    UiImage* big = card(page, "Enlarged", fill(), paper, 24);
    big->raycastTarget = true;
    Object* view = big->objectPtr();
    blownUpWindow_ = view;
    UiImage* frame = card(view, "Frame", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {540, 440}}, cream, 18, true);
    UiImage* shot = node(&frame->object(), "Picture", fill(14))->add<UiImage>();
    shot->raycastTarget = false;
    shot->preserveAspect = true;
    // The enlarged view reuses the button's type with only its picture set. Its text references
    // stay empty, so updatePhotoId skips them and blowUpImage writes the details itself.
    auto* enlarged = view->add<InvPhoto>();
    enlarged->photoImage = shot;
    blownUpPhoto = enlarged;
    Object* side = node(view, "Side", {{1, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {360, -40}});
    Text* details = label(side, "Details", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 110}}, "", 22, TextAlign::Left);
    details->wrap = true;
    details->valign = TextVAlign::Top;
    blownUpPhotoText_ = details;
    caption(side, "TitleHint", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -130}, {0, 26}}, "Title", 18, TextAlign::Left, true,
            teal);
    UiImage* entry = card(side, "AlbumTitleField", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {0, 48}},
                          {1, 0.984f, 0.945f, 1}, 14, true);
    entry->raycastTarget = true;
    Text* typed = label(&entry->object(), "Text", fill(10), "", 22, TextAlign::Left, true);
    shrinkToFit(*typed, 12);
    Text* placeholder = label(&entry->object(), "Placeholder", fill(10), "Untitled", 22, TextAlign::Left, false, faded);
    auto* field = entry->object().add<TextField>();
    field->label = typed;
    field->placeholder = placeholder;
    field->characterLimit = 28;
    photoNameField_ = field;
    // Leaving the field saves the title into whichever entry showingBlowUp names at that moment,
    // so that index has to be right, or -1, before anything ends the edit.
    field->editEnded.subscribe(this, [this](const std::string&) { renamePhoto(); });
    button(side, "AlbumBack", {{0, 0}, {0, 0}, {0, 0}, {0, 84}, {170, 56}}, "Back", teal, this,
           [this] { closeBlownUpWindowAndSaveName(); });
    button(side, "AlbumDelete", {{1, 0}, {1, 0}, {1, 0}, {0, 84}, {170, 56}}, "Delete", coral, this,
           [this] { deleteBlownUpImage(); });
    Button* give = button(side, "AlbumGive", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 60}}, "Show this photo", gold,
                          this, [this] { giveButtonPress(); });
    giveButton_ = give->objectPtr();
    show(giveButton_, false);
    show(blownUpWindow_, false);

    // While giving, the page sits in a window of its own, over the play view.
    Object* giving = Scene::current().create("PhotoGiveWindow", &object());
    UiRect::addTo(giving, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    giving->add<Canvas>()->sortOrder = 18;
    giving->add<UiRayTester>();
    Object* holder = node(giving, "Holder", at({0.5f, 0.5f}, {0, -10}, {960, 480}));
    // Anchored to the holder's top right corner with its pivot at its own bottom edge, the button
    // sits 8 above the page instead of covering it.
    Button* close = button(holder, "AlbumClose", {{1, 1}, {1, 1}, {1, 0}, {0, 8}, {140, 48}}, "Close", coral, this,
                           [this] { closeTab(); });
    giveHolder_ = holder;
    giveCloseButton_ = close->objectPtr();
    giving->setActive(false);
    giveWindow_ = giving;
    page->setActive(false);
}

// --- Opening and closing

void PhotoManager::openTab(bool showingNPC, int selectingForFrame) {
    if (!album_) return;
    // -1 means the photo answers a resident; 0 or more is the museum frame it will hang in.
    // giveButtonPress picks its branch by this.
    placingInFrameNo = selectingForFrame;
    givingToNpc_ = showingNPC;
    givingPost = -1;
    if (showingNPC) {
        // The one page moves between the journal and this window with all its buttons, so there is
        // no second grid to keep in step. closeTab moves it back.
        album_->setParent(giveHolder_.get(), false);
        album_->setSiblingIndex(0);
        show(giveWindow_, true);
        windowOpened();
        // A photo meant for a museum frame never looks for a board request. If no completed
        // request is found givingPost stays -1, and a photo given then counts as the wrong one.
        if (selectingForFrame == -1)
            if (BulletinBoard* board = BulletinBoard::board; board && residentTalkedTo())
                if (PostOnBoard* post = board->checkMissionsCompletedForNPC(residentTalkedTo()->NPCNo))
                    givingPost = post->getPostIdOnBoard();
    } else {
        album_->setParent(pageParent.get(), false);
    }
    // From here on makeButton loads the picture of a new button at once.
    photoTabOpen_ = true;
    show(album_, true);
    showAlbumPictures(true);
    // closeTab hides the enlarged view but does not bring the grid back, so this call is what
    // makes the grid visible again on the next opening.
    closeBlownUpWindow();
    refreshEmptyHint();
}

void PhotoManager::closeTab() {
    // A second close does nothing, so the resident's line and the window's closing cannot run
    // twice.
    if (!photoTabOpen_) return;
    // Copied because the flag is cleared before the giving window is dealt with below.
    const bool wasGiving = givingToNpc_;
    // Ends the edit while showingBlowUp still names the photo, so a half-typed title is kept.
    if (photoNameField_ && photoNameField_->focused()) photoNameField_->endEdit();
    photoTabOpen_ = false;
    givingToNpc_ = false;
    show(blownUpWindow_, false);
    show(album_, false);
    show(giveButton_, false);
    showAlbumPictures(false);
    if (wasGiving) {
        show(giveWindow_, false);
        if (album_) album_->setParent(pageParent.get(), false);
        windowClosed();
        // Walking away from a resident who waits for a photo gets a word from them.
        if (!photoGiven_) say(noPhotoGivenConvo);
    }
    // Cleared only after the check above, so each opening starts with no photo given.
    photoGiven_ = false;
    givingPost = -1;
    placingInFrameNo = -1;
}

bool PhotoManager::blownUpOpen() const { return blownUpWindow_ && blownUpWindow_->activeSelf(); }

void PhotoManager::refreshEmptyHint() { show(emptyHint_, savedPhotos.empty()); }

// --- Buttons

void PhotoManager::showAlbumPictures(bool shown) {
    // Button k stands for savedPhotos[k]. The two lists are matched by position alone, so each
    // change to one must be made to the other.
    for (int k = 0; k < static_cast<int>(invPhotoFrames.size()); ++k) {
        InvPhoto* button = invPhotoFrames[static_cast<std::size_t>(k)].get();
        if (!button) continue;
        if (!shown)
            button->releasePicture();
        else if (!button->showsPicture() && k < static_cast<int>(savedPhotos.size()))
            button->fillPhotoImage(loadPhoto(savedPhotos[static_cast<std::size_t>(k)].photoName), k);
    }
    if (!shown && blownUpPhoto) blownUpPhoto->releasePicture();
}

void PhotoManager::populatePhotoButtons() {
    for (const Ref<InvPhoto>& b : invPhotoFrames)
        if (b) b->object().destroy();
    invPhotoFrames.clear();
    // Built oldest to newest: each new button moves to the front of the grid, which leaves the
    // newest photo first.
    for (int i = 0; i < static_cast<int>(savedPhotos.size()); ++i) makeButton(i);
    refreshEmptyHint();
}

// Takes the last album entry as the new one, so the photo must already be at the back of
// savedPhotos.
void PhotoManager::createNewButtonForPhoto() {
    if (savedPhotos.empty()) return;
    makeButton(static_cast<int>(savedPhotos.size()) - 1);
    refreshEmptyHint();
}

// The index must be a valid album entry and equal the number of buttons so far, because the button
// is appended to invPhotoFrames.
void PhotoManager::makeButton(int index) {
    if (!grid_) return;
    UiImage* back = card(grid_.get(), "Photo", at({0.5f, 0.5f}, {0, 0}, kButtonSize), cream, 16, true);
    back->raycastTarget = true;
    Object& o = back->object();
    o.add<Mask>()->cornerRadius = 16;
    auto* button = o.add<InvPhoto>();
    UiImage* shot = card(&o, "Picture", at({0.5f, 1}, {0, -10}, kThumb), track, 10);
    shot->preserveAspect = true;
    button->photoImage = shot;
    Text* title = label(&o, "Title", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-16, 22}}, "", 18, TextAlign::Center, true);
    shrinkToFit(*title, 11);
    button->titleText = title;
    Text* date =
        label(&o, "Date", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-16, 18}}, "", 14, TextAlign::Center, false, faded);
    shrinkToFit(*date, 10);
    button->dateText = date;
    // The click sounds either way, but a button whose picture could not be loaded does not open
    // the enlarged view.
    o.add<Button>()->clicked.subscribe(button, [button] {
        click();
        if (button->showsPicture()) button->blowUpImage();
    });
    const PhotoDetails& photo = savedPhotos[static_cast<std::size_t>(index)];
    // With the album closed, as when a shot is taken, the button gets its texts only;
    // showAlbumPictures loads the picture on the next opening.
    button->fillPhotoImage(photoTabOpen_ ? loadPhoto(photo.photoName) : nullptr, index);
    // The newest photo comes first.
    o.setSiblingIndex(0);
    // The list runs oldest first while the grid runs newest first: with three photos it holds 0,
    // 1, 2 and the screen shows 2, 1, 0.
    invPhotoFrames.emplace_back(button);
}

void PhotoManager::renumberButtons() {
    for (int k = 0; k < static_cast<int>(invPhotoFrames.size()); ++k)
        if (InvPhoto* b = invPhotoFrames[static_cast<std::size_t>(k)].get()) b->updatePhotoId(k);
    refreshEmptyHint();
}

// Only the entry and its button go. The JPEG stays in the slot's folder, where nameTaken still
// finds it and keeps the name from being used again.
void PhotoManager::removeFromAlbum(int index) {
    if (index < 0 || index >= static_cast<int>(savedPhotos.size())) return;
    savedPhotos.erase(savedPhotos.begin() + index);
    if (index < static_cast<int>(invPhotoFrames.size())) {
        if (InvPhoto* b = invPhotoFrames[static_cast<std::size_t>(index)].get()) b->object().destroy();
        invPhotoFrames.erase(invPhotoFrames.begin() + index);
    }
    // Each later button moves down one: with four photos, removing 1 turns the old 2 and 3 into 1
    // and 2. Without this they would open the wrong photo.
    renumberButtons();
    // The board is asked last, once the album no longer holds the photo, since a request may have
    // counted on it.
    if (BulletinBoard* board = BulletinBoard::board) board->checkAllMissionsForPhotosOnChange();
}

void PhotoManager::addToAlbum(const PhotoDetails& photo) {
    savedPhotos.push_back(photo);
    createNewButtonForPhoto();
    if (BulletinBoard* board = BulletinBoard::board) board->checkAllMissionsForPhotosOnChange();
}

// --- The enlarged view

void PhotoManager::blowUpImage(int frameNo) {
    if (frameNo < 0 || frameNo >= static_cast<int>(savedPhotos.size())) return;
    show(gridCard_, false);
    showingBlowUp = frameNo;
    PhotoDetails& photo = savedPhotos[static_cast<std::size_t>(frameNo)];
    if (blownUpPhoto) blownUpPhoto->fillPhotoImage(loadPhoto(photo.photoName), frameNo);
    if (blownUpPhotoText_)
        blownUpPhotoText_->setText(photo.getIslandName() + "\n" + photo.getDateString() + "\n" + photo.getTimeString());
    // The reference points into savedPhotos, so merely opening an untitled photo writes this
    // default into its record.
    if (photo.photoNickname.empty()) photo.photoNickname = "Untitled";
    // The default is shown as an empty field so the placeholder appears, which also means a typed
    // "Untitled" counts as no title.
    if (photoNameField_) photoNameField_->setText(photo.photoNickname == "Untitled" ? "" : photo.photoNickname);
    show(giveButton_, givingToNpc_);
    show(blownUpWindow_, true);
}

void PhotoManager::renamePhoto() {
    // An index of -1 turns the rename into nothing, which deleteBlownUpImage relies on.
    if (showingBlowUp < 0 || showingBlowUp >= static_cast<int>(savedPhotos.size()) || !photoNameField_) return;
    const std::string& typed = photoNameField_->text;
    savedPhotos[static_cast<std::size_t>(showingBlowUp)].photoNickname = typed.empty() ? "Untitled" : typed;
    if (showingBlowUp < static_cast<int>(invPhotoFrames.size()))
        if (InvPhoto* b = invPhotoFrames[static_cast<std::size_t>(showingBlowUp)].get())
            b->updatePhotoId(showingBlowUp);
}

void PhotoManager::closeBlownUpWindowAndSaveName() {
    renamePhoto();
    closeBlownUpWindow();
}

void PhotoManager::closeBlownUpWindow() {
    // The edit ends before the view is hidden, so the title is saved here even when the Back
    // button was not used.
    if (photoNameField_ && photoNameField_->focused()) photoNameField_->endEdit();
    show(gridCard_, true);
    show(blownUpWindow_, false);
    if (blownUpPhoto) blownUpPhoto->releasePicture();
}

void PhotoManager::deleteBlownUpImage() {
    // Kept aside because removeFromAlbum needs the index after showingBlowUp has been cleared. An
    // index out of range removes nothing, and the view still closes.
    const int gone = showingBlowUp;
    // The title field lets go as the view closes: it must not rename the photo that moves up.
    showingBlowUp = -1;
    removeFromAlbum(gone);
    closeBlownUpWindow();
}

void PhotoManager::giveButtonPress() {
    if (showingBlowUp < 0 || showingBlowUp >= static_cast<int>(savedPhotos.size())) return;
    // Set before closeTab, which reads it: a photo was offered, right or wrong, so the no-photo
    // line is not said.
    photoGiven_ = true;
    if (placingInFrameNo == -1) {
        BulletinBoard* board = BulletinBoard::board;
        const BullitenBoardPost* words = board && givingPost >= 0 ? board->getPostPostsById(givingPost) : nullptr;
        PostOnBoard* post = board && givingPost >= 0 && givingPost < static_cast<int>(board->attachedPosts.size())
                                ? &board->attachedPosts[static_cast<std::size_t>(givingPost)]
                                : nullptr;
        // Judged while givingPost still leads to the request. It must be accepted, be a photo
        // task, carry a challenge and have that challenge met by the enlarged photo.
        const bool right = post && post->accepted && post->isPhotoTask && post->myPhotoChallenge &&
                           photoMeets(savedPhotos[static_cast<std::size_t>(showingBlowUp)], *post->myPhotoChallenge);
        // closeTab sets givingPost back to -1, so the values needed afterwards are copied first.
        const int handedIn = givingPost, shown = showingBlowUp;
        closeTab();
        if (right && words) {
            // The resident keeps this photo once the reward has gone through.
            photoGivenFor_ = shown;
            // The board learns which request is being handed in before the resident's words begin.
            board->postBeingHandedIn = handedIn;
            say(words->onGivenItemConvo);
        } else {
            // A wrong photo stays in the album. Without a request, or when it has no words of its
            // own for this, the general line is used.
            say(words && !words->onGivenWrongPhotoConvo.empty() ? words->onGivenWrongPhotoConvo : "BoardPhotoWrong");
        }
    } else {
        // closeTab resets the frame number too, so both numbers are read before it runs.
        const int frame = placingInFrameNo, photo = showingBlowUp;
        closeTab();
        MuseumManager::donatePhoto(frame, photo);
    }
    if (MenuButtonsTop* menu = MenuButtonsTop::menu; menu && menu->subMenuOpen) menu->closeSubMenu();
}

void PhotoManager::letNPCKeepPhoto() { deleteBlownUpImage(); }

void PhotoManager::keepPhotoGivenForRequest() {
    PhotoManager* album = manage;
    if (!album || album->photoGivenFor_ < 0) return;
    // The photo was remembered by its album index, not by name, so it is the right one only while
    // no earlier entry has left since it was given.
    album->showingBlowUp = album->photoGivenFor_;
    // Cleared before the photo goes, so a second call takes nothing more from the album.
    album->photoGivenFor_ = -1;
    album->letNPCKeepPhoto();
}

void PhotoManager::donatePhoto(int photoId) { removeFromAlbum(photoId); }

} // namespace fm
