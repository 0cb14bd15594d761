// Placed things that show more than their model: display stands wearing or holding the item of their
// status, objects that keep a sound going (some only in one status), a string drawn between posts and
// hit particles that come from chosen points.
#include "WorldFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/CameraFacing.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "presentation/audio/SoundManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/LineConnectToTransforms.h"
#include "world/objects/LoopSoundOnTileObject.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

class LooksTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Object* root = Scene::current().create("Catalogue");
        catalogue = root->add<Inventory>();
        root->add<SoundManager>();
        Engine::frame(1.0f / 60);
    }
    int item(const char* key) const { return catalogue->idOfKey(key); }
    /// A view of `objectKey` shown on tile (x, y) with `status`.
    TileObjectView* place(const char* objectKey, int x, int y, int status) {
        const int id = ObjectTables::objectId(objectKey);
        EXPECT_GE(id, 0) << objectKey;
        world->onTileMap(x, y) = id;
        world->onTileStatusMap(x, y) = status;
        TileObjectView* view = TileObjectView::take(id);
        if (view) view->setXAndY(x, y);
        return view;
    }
    static ClothingDisplay* stand(TileObjectView* view) {
        auto* look = view ? view->object().get<ShowObjectOnStatusChange>() : nullptr;
        return look ? look->isClothing.get() : nullptr;
    }
    void show(TileObjectView* view, int status) {
        world->onTileStatusMap(view->xPos, view->yPos) = status;
        view->object().get<ShowObjectOnStatusChange>()->showGameObject(view->xPos, view->yPos);
    }
    Inventory* catalogue = nullptr;
};

TEST_F(LooksTest, EachStandTakesOnlyWhatItHasAPlaceFor) {
    const auto modelOf = [&](const char* key) {
        return TileObjectView::modelOf(world->allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId(key))]);
    };
    const auto form = modelOf("dressFormPlaced"), cabinet = modelOf("catchCasePlaced");
    ASSERT_TRUE(form && cabinet);
    struct Case {
        const char* item;
        bool onForm, inCase;
    };
    for (const Case c :
         {Case{"strawHat", true, false}, Case{"stripedShirt", true, false}, Case{"longTrousers", true, false},
          Case{"muddyBoots", true, false}, Case{"mudPerch", false, true}, Case{"meadowBeetle", false, true},
          Case{"frogIdol", false, false}, Case{"itemSign", false, false}}) {
        const InventoryItem* it = catalogue->item(item(c.item));
        ASSERT_TRUE(it) << c.item;
        EXPECT_EQ(ClothingDisplay::takes(*form, *it), c.onForm) << c.item;
        EXPECT_EQ(ClothingDisplay::takes(*cabinet, *it), c.inCase) << c.item;
    }
}

TEST_F(LooksTest, ADressFormWearsTheOneItemOfItsStatus) {
    TileObjectView* view = place("dressFormPlaced", 40, 40, -1);
    ClothingDisplay* form = stand(view);
    ASSERT_TRUE(form && form->ren && form->hatPos) << "the form stands on the stand with a head for hats";
    const auto wears = [&] {
        std::string out;
        for (const char* kind : {"shirt", "pants", "shoes", "head"})
            if (form->wearing(kind)) out += std::string(out.empty() ? "" : "+") + kind;
        return out;
    };
    EXPECT_EQ(wears(), "") << "a new stand wears nothing";
    struct Step {
        const char* item;
        const char* wears;
    };
    // Each item replaces the last, so a player who joins later, or a load, shows the stand the same.
    for (const Step s : {Step{"stripedShirt", "shirt"}, Step{"plainTee", "shirt"}, Step{"longTrousers", "pants"},
                         Step{"strawHat", "head"}, Step{"canvasShoes", "shoes"}, Step{"mudPerch", "shoes"}}) {
        show(view, item(s.item));
        EXPECT_EQ(wears(), s.wears) << s.item;
    }
    EXPECT_EQ(form->showingId, -1) << "garments leave the catch shown untouched";

    // Given back to its pool, the view keeps nothing for the next tile it stands on.
    TileObjectView::giveBack(view);
    TileObjectView* again = place("dressFormPlaced", 44, 40, -1);
    ASSERT_EQ(again, view);
    EXPECT_EQ(wears(), "");
}

TEST_F(LooksTest, ACatchCaseShowsOneFishOrBugAndKeepsTheSameOne) {
    TileObjectView* view = place("catchCasePlaced", 40, 40, -1);
    ClothingDisplay* cabinet = stand(view);
    ASSERT_TRUE(cabinet && cabinet->fishTexture && cabinet->bugPos);
    show(view, item("mudPerch"));
    const Object* fish = cabinet->fishShown.get();
    ASSERT_TRUE(fish);
    EXPECT_EQ(cabinet->showingId, item("mudPerch"));
    show(view, item("mudPerch"));
    EXPECT_EQ(cabinet->fishShown.get(), fish) << "the same fish again is not made anew";
    show(view, item("meadowBeetle"));
    const Object* bug = cabinet->myBugModel.get();
    ASSERT_TRUE(bug);
    Engine::frame(1.0f / 60); // the fish goes at the end of the frame
    EXPECT_FALSE(cabinet->fishShown) << "a bug takes the fish's place";
    show(view, item("meadowBeetle"));
    EXPECT_EQ(cabinet->myBugModel.get(), bug) << "the same bug again only hops";
    show(view, item("strawHat"));
    EXPECT_EQ(cabinet->showingId, item("meadowBeetle")) << "a case has no place for a hat";
}

TEST_F(LooksTest, ASoundKeepsGoingWhileShownOrOnlyInItsStatus) {
    TileObjectView* clock = place("grandClockPlaced", 40, 40, -1);
    ASSERT_TRUE(clock);
    Object* ticking = clock->object().find("LoopSound");
    ASSERT_TRUE(ticking);
    EXPECT_TRUE(ticking->activeInHierarchy()) << "a clock ticks whenever it is shown";
    auto* tick = ticking->get<playLoopSoundOnTileObject>();
    ASSERT_TRUE(tick && tick->myAudio);
    EXPECT_TRUE(tick->myAudio->loop && tick->myAudio->positional);
    EXPECT_FLOAT_EQ(tick->myAudio->maxDistance, playLoopSoundOnTileObject::kFar);
    // The source follows the player's volume from its own.
    const float own = tick->defualtVolume;
    EXPECT_GT(own, 0);
    SoundManager::Instance->setMasterVolume(0.5f);
    EXPECT_NEAR(tick->myAudio->volume, own * SoundManager::Instance->GetGlobalSoundVolume(), 1e-5f);
    SoundManager::Instance->setMasterVolume(1);

    // A music box plays only while open, as its status says on every peer; and a view taken again
    // from its pool for a shut box stays silent.
    TileObjectView* box = place("musicBoxPlaced", 44, 40, -1);
    ASSERT_TRUE(box);
    Object* tune = box->object().find("LoopSound");
    ASSERT_TRUE(tune);
    EXPECT_FALSE(tune->activeInHierarchy()) << "a box just put down is shut";
    for (const int status : {1, 0, 1}) {
        show(box, status);
        EXPECT_EQ(tune->activeInHierarchy(), status == 1) << "status " << status;
    }
    TileObjectView::giveBack(box);
    ASSERT_EQ(place("musicBoxPlaced", 48, 40, 0), box);
    EXPECT_FALSE(tune->activeInHierarchy());
}

TEST_F(LooksTest, ABuntingStringRunsThroughItsPointsAndFollowsTheLine) {
    TileObjectView* view = place("buntingLinePlaced", 40, 40, -1);
    ASSERT_TRUE(view);
    auto* connect = view->object().getInChildren<LineConnectToTransforms>(true);
    ASSERT_TRUE(connect && connect->ren);
    const TileObjectSettings& rules = world->allObjectSettings[static_cast<std::size_t>(view->tileObjectId)];
    ASSERT_EQ(rules.parts.lines.size(), 1u);
    ASSERT_EQ(connect->connections.size(), rules.parts.lines[0].through.size()) << "every point names a part";
    const auto onPoints = [&] {
        Engine::frame(1.0f / 60);
        for (std::size_t i = 0; i < connect->connections.size(); ++i)
            if (glm::distance(connect->ren->points[i], connect->connections[i]->position()) > 1e-4f) return false;
        return connect->ren->points.size() == connect->connections.size();
    };
    EXPECT_TRUE(onPoints());
    // The string sags between the posts: its middle hangs below its ends.
    const auto& points = connect->ren->points;
    EXPECT_LT(points[points.size() / 2].y, points.front().y - 0.05f);
    // Taken down and put up elsewhere, the view draws it there.
    TileObjectView::giveBack(view);
    TileObjectView* moved = place("buntingLinePlaced", 47, 43, -1);
    ASSERT_EQ(moved, view);
    EXPECT_TRUE(onPoints());
    EXPECT_NEAR(points.front().x, moved->object().position().x - 0.8f, 0.9f);

    // Its hits send splinters off both posts rather than from its foot.
    ASSERT_EQ(moved->damageParticlePositions.size(), 2u);
    EXPECT_EQ(moved->particlePositions.size(), 2u);
    const float apart =
        glm::distance(moved->damageParticlePositions[0]->position(), moved->damageParticlePositions[1]->position());
    EXPECT_NEAR(apart, 1.6f, 0.01f);
}

} // namespace
} // namespace fm::test
