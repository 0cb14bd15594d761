// What a post says: its title and body with the request's items and creatures filled in, who posted
// it, and the objective lines the window, the journal and the map show, ticked as they are met.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/bugs/BugTypes.h"
#include "animals/fish/FishType.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/carry/CarryTable.h"
#include "items/catalogue/Inventory.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationLocalisation.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/weight/SellByWeight.h"

#include <algorithm>

namespace fm {

namespace {

// Takes the English wording itself as the lookup text, while L below takes a key of the board's
// table.
std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }
/// A text of the board's own keyed table, in the language shown.
std::string L(const std::string& key) { return ConversationLocalisation::localised(key); }

// Replaces every occurrence of the token in place. The search resumes after the inserted text, so
// a replacement that itself contains the token cannot make the loop run for ever. The token must
// not be empty.
void replaceAll(std::string& text, const std::string& token, const std::string& by) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

// Gives an empty string when there is no inventory yet or the id has no item, so callers can join
// the result without a check.
std::string itemName(int id) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(id) : nullptr;
    return item ? item->getInvItemName() : std::string();
}

// The number is written only from two upwards: an amount of 3 gives "3 " and the name, while 1, 0
// or a negative amount gives the name alone.
std::string amountAndName(int id, int amount) {
    return amount < 2 ? itemName(id) : std::to_string(amount) + " " + itemName(id);
}

// The name is read from the creature's template, so no living animal of that kind has to be in the
// world. A missing manager, template or AnimalAI each ends in an empty string.
std::string creatureName(int id) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(id) : nullptr;
    const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
    return ai ? tr(ai->animalName) : std::string();
}

/// A creature's name in a photo request: a fish by its fish item's shown name and a bug by its bug
/// item's name, when the template carries one; every other creature by its template's name.
std::string photoCreatureName(int id) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(id) : nullptr;
    const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
    if (!ai) return {};
    if (ai->animalId == 1)
        if (const FishType* fish = kind->get<FishType>())
            if (const InventoryItem* item = fish->getFishInvItem()) return item->getInvItemName();
    if (ai->animalId == 2)
        if (const BugTypes* bug = kind->get<BugTypes>())
            if (const InventoryItem* item = bug->bugInvItem()) return item->itemName;
    // Fish and bugs also end up here when their template has no type component or that component
    // has no item.
    return tr(ai->animalName);
}

/// The adjective of a creature's colour variation, joined straight to the name ("Mossy" + "Dartlet").
std::string variationAdjective(int id, int variation) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(id) : nullptr;
    const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
    const AnimalVariation* looks = ai ? ai->hasVariation.get() : nullptr;
    // The variation is an index into the adjective list. With three adjectives 0 to 2 are valid,
    // and -1 or 3 gives an empty string, which leaves the plain name once joined.
    if (!looks || variation < 0 || variation >= static_cast<int>(looks->variationAdjective.size())) return {};
    return tr(looks->variationAdjective[static_cast<std::size_t>(variation)]);
}

/// A carryable's name on a photo request: what the scale calls it, else its template's name.
std::string carryableName(int number) {
    const Object* shape = carry::findTemplate(number);
    if (!shape) return {};
    if (const SellByWeight* weighed = shape->get<SellByWeight>()) return tr(weighed->itemName);
    return shape->name;
}

} // namespace

// The post id is an index into attachedPosts, as in the other getters here. An id out of range and
// a post with a negative rewardId both give an empty string.
std::string BulletinBoard::getBoardRewardItem(int postId) const {
    if (postId < 0 || postId >= static_cast<int>(attachedPosts.size())) return {};
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(postId)];
    return post.rewardId < 0 ? std::string() : amountAndName(post.rewardId, post.rewardAmount);
}

std::string BulletinBoard::getBoardRequestItem(int postId) const {
    if (postId < 0 || postId >= static_cast<int>(attachedPosts.size())) return {};
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(postId)];
    // A named item wins over the trade wording, so a trade post that also has a requiredItem of 0
    // or more shows that item and its amount.
    if (post.requiredItem >= 0) return amountAndName(post.requiredItem, post.requireItemAmount);
    if (!post.isTrade) return {};
    const Inventory* pockets = Inventory::instance();
    // A trade without a named item asks for something of the same kind as its reward, so the
    // wording is chosen from the reward: furniture is tested first, then clothing. Other rewards
    // give an empty string.
    const InventoryItem* reward = pockets ? pockets->item(post.rewardId) : nullptr;
    if (reward && reward->isFurniture) return tr("any other furniture");
    if (reward && reward->equipable && reward->equipable->cloths) return tr("any other clothing");
    return {};
}

// Hunting is tested before capture. A hunting post without its challenge falls through to the
// capture test, and a post that is neither gives an empty string.
std::string BulletinBoard::getBoardHuntRequestAnimal(int postId) const {
    if (postId < 0 || postId >= static_cast<int>(attachedPosts.size())) return {};
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(postId)];
    if (post.isHuntingTask && post.myHuntingChallenge) return tr(post.myHuntingChallenge->getAnimalName());
    if (post.isCaptureTask) {
        // A captureVariation of -1 means no particular variation is asked for, so the creature's
        // name stands without an adjective.
        const std::string adjective = post.captureVariation == -1
                                          ? std::string()
                                          : variationAdjective(post.animalToCapture, post.captureVariation);
        return adjective + creatureName(post.animalToCapture);
    }
    return {};
}

// Builds only the phrase that follows the word for a photo, such as "of a Dartlet"; the sentence
// around it comes from the text holding the token. The shape of the phrase depends on the kind of
// subject.
std::string BulletinBoard::getRequirementsNeededInPhoto(int postId) const {
    if (postId < 0 || postId >= static_cast<int>(attachedPosts.size())) return {};
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(postId)];
    if (!post.isPhotoTask || !post.myPhotoChallenge) return {};
    const PhotoChallenge& photo = *post.myPhotoChallenge;
    switch (photo.subjectType) {
    case PhotoChallenge::Npc:
        return tr("of ") + NPCManager::residentName(photo.subjectIds[0]);
    case PhotoChallenge::Animal: {
        // Equal creatures are counted together: "a Brushbuck, 2 Dartlets and a Puffwing".
        std::vector<std::pair<std::string, int>> counts;
        // Grouping goes by the name shown and not by id, so two ids with the same name share one
        // count. The groups keep the order in which their first creature appears in the request.
        for (int id : photo.subjectIds) {
            const std::string name = photoCreatureName(id);
            auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
            if (found == counts.end())
                counts.emplace_back(name, 1);
            else
                ++found->second;
        }
        std::string text = tr("of ");
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // The last group is joined with "and" and earlier ones with a comma. Three groups
            // therefore read "x, y and z", and two read "x and y" with no comma.
            if (i > 0) text += i + 1 == counts.size() ? tr(" and ") : ", ";
            text += counts[i].second == 1 ? tr("a ") + counts[i].first
                                          : std::to_string(counts[i].second) + " " + counts[i].first;
        }
        return text;
    }
    case PhotoChallenge::Carryable:
        return tr("of a ") + carryableName(photo.subjectIds[0]);
    case PhotoChallenge::Location:
        return tr("taken near this location.");
    case PhotoChallenge::Biome:
        return tr("taken in the ") + " " + photo.returnRequiredLocationBiomeName();
    default:
        return tr("of ");
    }
}

// The text is translated first and its tokens filled afterwards, so the tokens must come through
// translation unchanged.
std::string BulletinBoard::getTitleText(int postId) const {
    const BullitenBoardPost* from = getPostPostsById(postId);
    if (!from) return {};
    std::string text = TransLoaderHalper::ToMultiLineTrans(from->title);
    // Each getter returns an empty string when its subject does not apply to the post, so an
    // unused token disappears from the text instead of being shown raw.
    replaceAll(text, "<boardRewardItem>", getBoardRewardItem(postId));
    replaceAll(text, "<boardHuntRequestAnimal>", getBoardHuntRequestAnimal(postId));
    replaceAll(text, "<boardRequestItem>", getBoardRequestItem(postId));
    return text;
}

std::string BulletinBoard::getContentText(int postId) const {
    const BullitenBoardPost* from = getPostPostsById(postId);
    if (!from) return {};
    std::string text = TransLoaderHalper::ToMultiLineTrans(from->contentText);
    replaceAll(text, "<boardRewardItem>", getBoardRewardItem(postId));
    replaceAll(text, "<boardHuntRequestAnimal>", getBoardHuntRequestAnimal(postId));
    // The list of photo subjects is filled in here only, not in the title, so this token belongs
    // in body texts.
    replaceAll(text, "<getAnimalsInPhotoList>", getRequirementsNeededInPhoto(postId));
    replaceAll(text, "<boardRequestItem>", getBoardRequestItem(postId));
    return text;
}

std::string BulletinBoard::getPostedByName(int postId) const {
    if (postId < 0 || postId >= static_cast<int>(attachedPosts.size())) return {};
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(postId)];
    // The post type is tested before the poster, so an announcement carries the town's name
    // whatever postedByNpcId holds.
    if (post.postTypeId == Announcement) return tr("Town Announcement");
    if (post.postedByNpcId == researchCentre) return tr("Animal Research Centre");
    return NPCManager::residentName(post.postedByNpcId);
}

glm::vec4 BulletinBoard::posterColour(int postId) const {
    if (postId < 0 || postId >= static_cast<int>(attachedPosts.size())) return {0.5f, 0.5f, 0.5f, 1};
    const int poster = attachedPosts[static_cast<std::size_t>(postId)].postedByNpcId;
    // Poster numbers below 1 are not looked up as residents and get the same grey as an id out of
    // range.
    return poster < 1 ? glm::vec4(0.5f, 0.5f, 0.5f, 1) : NPCManager::residentColour(poster);
}

// The order of the tests decides the wording when a post has several flags: a required item comes
// first, then trade, capture, hunting, photo and investigation. A post with none of these gives an
// empty string.
std::string BulletinBoard::getMissionText(int missionNo) const {
    if (missionNo < 0 || missionNo >= static_cast<int>(attachedPosts.size())) return {};
    const PostOnBoard& post = attachedPosts[static_cast<std::size_t>(missionNo)];
    // These tags draw the open and ticked marks. The board's page searches for exactly these two
    // and swaps them for another pair, so changing them here means changing showSelectedPost too.
    const std::string open = "<sprite=12> ", done = "<sprite=13> ";
    const std::string poster = NPCManager::residentName(post.postedByNpcId);
    if (post.requiredItem >= 0) {
        // The count is taken afresh on each call, so the tick can go away again if items leave the
        // inventory. Holding 3 of 5 gives the open mark and "[3/5]"; at 5 of 5 the first line is
        // ticked, while the line about bringing them stays open.
        const int held = post.checkAmountOfItemsInInv();
        std::string text = (held >= post.requireItemAmount ? done : open) + L("Bulletinboard/Collect") + "\n" + open +
                           L("Bulletinboard/Bring");
        replaceAll(text, "<itemAmount>", std::to_string(post.requireItemAmount));
        replaceAll(text, "<itemName>", itemName(post.requiredItem));
        replaceAll(text, "<amountCollected>",
                   "[" + std::to_string(held) + "/" + std::to_string(post.requireItemAmount) + "]");
        replaceAll(text, "<npcName>", poster);
        return text;
    }
    // Each line is one whole sentence with its names filled in, so every language orders it its own way.
    if (post.isTrade) {
        std::string text = open + tr("Trade <boardRequestItem> with <npcName>");
        replaceAll(text, "<boardRequestItem>", getBoardRequestItem(missionNo));
        replaceAll(text, "<npcName>", poster);
        return text;
    }
    if (post.isCaptureTask) {
        std::string text = L("Bulletinboard/Capture");
        replaceAll(text, "<animalName>", getBoardHuntRequestAnimal(missionNo));
        return text;
    }
    if (post.isHuntingTask) {
        // readyForNPC changes the whole sentence here: first the hunt, then the walk back to the
        // poster. Both tokens are replaced in either case, and the one that the sentence lacks is
        // simply not found.
        std::string text =
            open + (post.readyForNPC ? tr("Speak to <npcName>")
                                     : tr("Hunt down the <animalName> using its last know location on the map"));
        replaceAll(text, "<npcName>", poster);
        replaceAll(text, "<animalName>", getBoardHuntRequestAnimal(missionNo));
        return text;
    }
    if (post.isPhotoTask) {
        // Two lines, as with collecting: readyForNPC ticks the photograph line, and the line about
        // showing it stays open.
        std::string text =
            (post.readyForNPC ? done : open) + L("Bulletinboard/Photograph") + "\n" + open + L("Bulletinboard/Show");
        replaceAll(text, "<animalsInPhoto>", getRequirementsNeededInPhoto(missionNo));
        replaceAll(text, "<npcName>", poster);
        return text;
    }
    if (post.isInvestigation) return done + tr("Visit the location on the map to investigate");
    return {};
}

} // namespace fm
