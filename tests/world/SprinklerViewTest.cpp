// A sprinkler's view taken again from the pool: it writes its morning's end onto its new tile only.
#include "WorldFixture.h"

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"
#include "world/sprinklers/SprinklerTile.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, AReusedSprinklerViewWaitsForItsNewTileBeforeItWritesAStatus) {
    const int id = ObjectTables::objectId("tinSprinkler");
    ASSERT_GE(id, 0);
    const ivec2 a{300, 300}, b{310, 305};
    for (const ivec2 t : {a, b}) {
        world->onTileMap(t.x, t.y) = id;
        world->onTileStatusMap(t.x, t.y) = 1;
    }
    TileObjectView* view = TileObjectView::take(id);
    ASSERT_NE(view, nullptr);
    view->setXAndY(a.x, a.y);
    Engine::frame(1.0f / 60);
    // Outside its morning a sprinkler rests, and says so on its tile.
    EXPECT_EQ(world->onTileStatusMap(a.x, a.y), 0);

    world->onTileStatusMap(a.x, a.y) = 1;
    TileObjectView::giveBack(view);
    ASSERT_EQ(TileObjectView::take(id), view);
    // The day change reaches the view before the chunk has told it where it now stands.
    auto* sprinkler = view->object().get<SprinklerTile>();
    ASSERT_NE(sprinkler, nullptr);
    sprinkler->startSprinkler();
    for (int i = 0; i < 5; ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(world->onTileStatusMap(a.x, a.y), 1) << "the tile it showed before is not its tile now";
    view->setXAndY(b.x, b.y);
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(world->onTileStatusMap(b.x, b.y), 0);
    EXPECT_EQ(world->onTileStatusMap(a.x, a.y), 1);
}

} // namespace
} // namespace fm::test
