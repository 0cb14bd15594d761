#pragma once
// BulletinBoard: the town's bulletin board and its posts. Each morning residents pin requests on it (and
// the research centre its capture requests); a player reads them in the board window, accepts one,
// gathers, trades, photographs, hunts or investigates, and hands it in to the poster for the reward.
// The host owns the board: it builds each post from a seed, counts the posts down at the day change and
// relays every acceptance and completion; a client keeps a copy, fetched whole on its first use of the
// board and added to as the host pins. A post is named everywhere by its place in the list.
// Topics: BulletinBoard.cpp (state, day change, calls, save), BulletinBoardBuild.cpp (posts from
// seeds), BulletinBoardText.cpp (titles and objectives), BulletinBoardWindow.cpp (window and sign).
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "multiplayer/records/BoardRecords.h"
#include "presentation/audio/ASound.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace fm {

class BulletinBoardTaskButton;
class ConversationObject;

/// The authored template of a kind of post: its words, the poster's conversations when it is handed
/// in, and what the kind draws from (the machine that transforms items, the pool of items to ask for).
struct BullitenBoardPost {
    std::string title, contentText;
    std::string onCompleteConvo, onGivenItemConvo, onGivenWrongPhotoConvo, onGivenSameItemForTradeConvo,
        onGivenWrongTypeForTradeConvo;
    /// The key of the tile object that defines the request: the machine whose item changes make a
    /// smelting or compost request, the trap whose catch list a capture request draws from.
    std::string transformativeTileObject;
    /// Keys of the items a crafting or shipping request may ask for.
    std::vector<std::string> itemsRequiredPool;
    /// The carryable template an investigation puts on the island (the fallen object, the present).
    std::string carryable;
    FIELDS(title, contentText, onCompleteConvo, onGivenItemConvo, onGivenWrongPhotoConvo, onGivenSameItemForTradeConvo,
           onGivenWrongTypeForTradeConvo, transformativeTileObject, itemsRequiredPool, carryable)

    void copyPostContents(BullitenBoardPost& copyTo) const { copyTo = *this; }
    /// Fills a post's conditions and reward for one kind; false when the kind has nothing to ask for.
    bool randomiseHuntingConditions(PostOnBoard& post) const;
    bool randomiseCaptureConditions(PostOnBoard& post) const;
    bool randomiseTradeConditions(PostOnBoard& post) const;
    bool randomisePhotoConditions(PostOnBoard& post) const;
    bool randomiseCookingConditions(PostOnBoard& post) const;
    bool randomiseSmeltingCoditions(PostOnBoard& post) const;
    bool randomiseCraftingConditions(PostOnBoard& post) const;
    bool randomiseShippingConditions(PostOnBoard& post) const;
    bool randomiseSateliteConditions(PostOnBoard& post) const;
    bool randomisePresentConditions(PostOnBoard& post) const;
    static bool tileIsEmptyOrHasGrass(int xPos, int yPos);
    /// The number of this template's carryable in the table of carryables; -1 when it names none.
    int carryableNumber() const;
};

/// Every authored board template, read from data/board/posts.json.
struct BoardTemplates {
    BullitenBoardPost huntingTemplate, captureTemplate, tradeTemplate, photoTemplate, cookingTemplate, smeltingTemplate,
        compostTemplate, sateliteTemplate, presentTemplate, craftingTemplate, shippingRequestTemplate;
    std::vector<BullitenBoardPost> reminderPosts, announcementPosts;
    FIELDS(huntingTemplate, captureTemplate, tradeTemplate, photoTemplate, cookingTemplate, smeltingTemplate,
           compostTemplate, sateliteTemplate, presentTemplate, craftingTemplate, shippingRequestTemplate, reminderPosts,
           announcementPosts)
};

/// The board's save record: every post, in board order.
struct BulletinBoardSave {
    std::vector<PostOnBoard> allPosts;
    FIELDS(allPosts)
};

class BulletinBoard : public Behaviour {
public:
    static BulletinBoard* board;
    static constexpr const char* templatesAsset = "board/posts.json";

    enum BoardPostType : std::int32_t { Quest = 0, Announcement = 1, Reminder = 2 };
    enum TemplateType : std::int32_t {
        huntingTemplate = 0,
        captureTemplate = 1,
        tradeTemplate = 2,
        photoTemplate = 3,
        cookingTemplate = 4,
        smeltingTemplate = 5,
        compostTemplate = 6,
        sateliteTemplate = 7,
        craftingRequest = 8,
        shippingRequest = 9,
        presentDrop = 10,
    };
    /// The most posts the daily pinning leaves on the board, and the most a fetch or save may hold.
    static constexpr int mostPinned = 4, mostPosts = 64;
    /// Task kind of a finished request, permit points it earns, and the research centre's poster number.
    static constexpr int completeRequestTask = 53, permitPointsForRequest = 100, researchCentre = -1;

    BoardTemplates templates;
    /// The posts, oldest first; a post's place here is its id in every call.
    std::vector<PostOnBoard> attachedPosts;
    /// Each post's own copy of its template, at the same place.
    std::vector<BullitenBoardPost> randomPosts;
    /// A client has fetched the host's board since it joined.
    bool clientLoaded = false;
    /// Raised when the board window closes.
    Event<> closeBoardEvent;

    // --- The board (BulletinBoard.cpp)
    /// Host, day change: one or two attempts, each pinning a request with even odds while fewer than
    /// four posts are up (an empty board always gets one).
    void selectRandomPost(int mineSeed = 0);
    /// Every peer, day change: counts every post down a day and takes the expired ones off.
    void checkExpiredAndRemove();
    /// A joining client's board is empty until it fetches the host's.
    void onLocalConnect();
    /// Host: the first announcement on an empty board.
    void pinFirstAnnouncement();
    /// Host: a request built from a seed for a poster; none when its kind had nothing to ask for.
    static std::optional<PostOnBoard> buildRequest(int seed, int poster);
    /// Appends a post with its template copy.
    void appendPost(const PostOnBoard& post);
    /// The ready request a resident would take now, or none.
    PostOnBoard* checkMissionsCompletedForNPC(int npcId);
    int getRewardForCapturingAnimalIncludingBulletinBoards(int animalDelivered, int variationDelivered) const;
    bool isInvestigationRequestOnBoard() const;
    bool checkIfAnyUnread() const;
    bool huntingMissionAccepted() const;
    void checkAllMissionsForItems();
    void checkAllMissionsForPhotosOnChange();
    void checkAllMissionsForAnimalKill(int animalKilled, vec3 killedPosition);
    /// Host: investigations within 2 units of a destroyed object are completed on every peer.
    void checkForInvestigationPostAndComplete(vec3 position);
    void checkIfHuntingTargetNeedsToBeSpawned(int acceptedId);
    /// The accept button: the local player asks the host to accept the post on show.
    void acceptQuest();
    /// The poster's reward for the request being handed in, on the handing-in peer.
    void rewardForPostBeingHandedIn();
    /// The conversation the poster opens with while a request of theirs is ready; none otherwise.
    const ConversationObject* handInConversationFor(int npcId);
    /// The request a conversation is handing in; -1 none.
    int postBeingHandedIn = -1;
    /// The item the player chose in the give window for a trade being handed in; -1 lets the first
    /// fitting pocket item go.
    int tradeItemOffered = -1;
    /// The give window took the player's offer for a request: the poster's thanks will hand it in.
    void handInWithOffer(int postId, int tradeItem);
    /// The request this peer asked the host to complete; taken and paid for once the host confirms.
    int handInAwaitingHost = -1;

    // --- Calls from the host (NetworkMapSharer and the player object)
    static void clearClientPosts();
    static void syncPosts(const std::vector<PostOnBoard>& allPosts);
    static void addNewPost(const PostOnBoard& newPost);
    static void completePost(int id);
    static void acceptPost(int id, const std::string& byName, bool byLocalPlayer);
    /// Host: a request on the board that may still be taken, or handed in.
    static bool hostMayAccept(int id);
    static bool hostMayComplete(int id);
    static void completePostBy(int id, const std::string& byName, bool byLocalPlayer);
    /// The day change's board step on this peer: count down, and on the host pin.
    static void dayChange(bool host);
    /// The template copy of a kind; none for a type outside the table.
    std::optional<BullitenBoardPost> templateCopyFor(const PostOnBoard& post) const;
    /// The template of the post at an index (its own copy for requests).
    const BullitenBoardPost* getPostPostsById(int postId) const;

    // --- Texts (BulletinBoardText.cpp)
    std::string getTitleText(int postId) const;
    std::string getContentText(int postId) const;
    std::string getPostedByName(int postId) const;
    std::string getMissionText(int missionNo) const;
    std::string getBoardRewardItem(int postId) const;
    std::string getBoardRequestItem(int postId) const;
    std::string getBoardHuntRequestAnimal(int postId) const;
    std::string getRequirementsNeededInPhoto(int postId) const;
    /// The poster's colour on the window and its buttons.
    glm::vec4 posterColour(int postId) const;

    // --- The window (BulletinBoardWindow.cpp)
    bool windowOpen = false;
    int showingPost = 0;
    std::vector<BulletinBoardTaskButton*> taskButtons;
    static constexpr int taskButtonCount = 5;
    Ref<Object> bullitenBoardWindow, acceptButton, completedStamp, expiredStamp, newStamp, rewardSlot, calendarDays;
    Ref<Text> postTitleTextBox, postContentText, postedByName, missionObjectiveText, timeLimitText, rewardAmountText,
        calendarTitle;
    Ref<UiImage> fullPostBorder, rewardIcon;
    /// The creature a hunting or capture post asks for, in the look it asks for, by the post's title.
    Ref<Object> subjectSlot;
    Ref<UiImage> subjectPicture;
    /// The rustle of a post turned to; the mail window turns its letters with it too.
    Ref<ASound> pageTurnSound;
    static constexpr const char* pageTurnClip = "sounds/game/page_turn.json";
    /// Plays the page turn as a flat sound, when the board is on the island.
    static void playPageTurn();

    void openWindow();
    void closeWindow();
    void setSelectedSlotAndShow(int postId);
    /// The post's creature by its words, or nothing for a post about no creature.
    void showSubject(const PostOnBoard& post);
    void updateTaskButtons();
    void showSelectedPost();
    static bool isOpen() { return board && board->windowOpen; }
    /// The interact button on the board: a client's first use fetches the host's board, else the
    /// window opens.
    static bool useAhead(const Object& player);
    static bool isBoardAt(int x, int y);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    /// Whether the pockets hold what the request asks for; with `take`, takes it.
    static bool takeWhatWasAsked(const PostOnBoard& post, bool take);
    /// Takes what a confirmed hand-in asked for and pays its reward, points and friendship.
    void payHandIn(int id);
    void loadTemplates();
    void buildWindow();
    void refreshCalendar();
    void removePostAt(int index);
    void applySave(const BulletinBoardSave& record);
};

/// One button of the board window's column of posts, newest first.
class BulletinBoardTaskButton : public Behaviour {
public:
    Ref<Text> taskTitleText, nameText;
    Ref<Object> completedButton, expiredButton, acceptedButton, baseButton, newButton;
    Ref<UiImage> border;
    int myPostId = -1;

    void attachToPost(int postId);
    void pressButton();
    static BulletinBoardTaskButton* make(Object* parent, int index);
};

/// The lamp on the board: lit while a post is unread on this peer. Laid on the board's tile object view;
/// enabling it on the host also pins the first announcement on an empty board.
class BulletinBoardShowNewMessage : public Behaviour {
public:
    static BulletinBoardShowNewMessage* showMessage;
    static constexpr const char* tileObjectKey = "bulletinBoard";
    Ref<Object> newNotification, noNotification;

    void showIfNewMessage();
    static void fitTo(Object& view, std::string_view key);

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t daySubscription_ = 0, closeSubscription_ = 0;
};

} // namespace fm
