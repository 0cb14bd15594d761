/*
 * Draws small scenes through a test stage and checks them in two ways: by the colours of the
 * finished picture, and by the renderer's counts of draw calls, triangles and renderers for the
 * last frame. Those counts describe the latest frame, so each change to the scene is followed by
 * stage.frame() before they are read. The stage's camera sits at z -6 and looks along +z into a
 * 320 by 200 picture. Colour checks mostly compare channels with one another, which leaves room
 * for lighting.
 */
#include "RenderStage.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFacing.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Draw, RightOfTheCameraIsPlusXAndScreenMathAgrees) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    stage.box({1.5f, 0, 0}, {1, 0, 0, 1});
    stage.box({-1.5f, 0, 0}, {0, 0, 1, 1});
    Image shot = stage.frame();
    ASSERT_EQ(shot.width, 320);
    glm::vec3 red = stage.camera->worldToScreen({1.5f, 0, 0});
    glm::vec3 blue = stage.camera->worldToScreen({-1.5f, 0, 0});
    // The middle of the picture is x 160, so both boxes must show at least 40 pixels to their own
    // side.
    EXPECT_GT(red.x, 200);
    EXPECT_LT(blue.x, 120);
    EXPECT_NEAR(red.y, 100, 1);
    // The z of a screen point is its distance in front of the camera, here from z -6 to 0.
    EXPECT_NEAR(red.z, 6, 1e-4f);
    // Screen y counts from the bottom; the picture's rows from the top.
    glm::vec4 right = shot.average(int(red.x) - 8, 200 - int(red.y) - 8, 16, 16);
    glm::vec4 left = shot.average(int(blue.x) - 8, 200 - int(blue.y) - 8, 16, 16);
    EXPECT_GT(right.x, right.z * 2) << "the +x box (red) shows on the right";
    EXPECT_GT(left.z, left.x * 2) << "the -x box (blue) shows on the left";

    Ray ray = stage.camera->screenToRay(glm::vec2(red));
    // Projecting the box's centre onto the ray gives the nearest point on it. If that point is the
    // centre itself, screenToRay() undoes worldToScreen().
    float along = glm::dot(glm::vec3(1.5f, 0, 0) - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.at(along), glm::vec3(1.5f, 0, 0)), 0, 1e-3f);
    EXPECT_TRUE(stage.camera->sees(Bounds{{1, -0.5f, -0.5f}, {2, 0.5f, 0.5f}}));
    EXPECT_FALSE(stage.camera->sees(Bounds{{-1, -1, -20}, {1, 1, -10}})) << "behind the camera";
}

TEST(Draw, SharedMeshAndMaterialDrawInstancedAndLayersHideRenderers) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    // Ten columns and five rows, all sharing one mesh and one material, which is what lets them go
    // out as a single draw.
    for (int i = 0; i < 50; ++i) stage.box({float(i % 10) * 0.4f - 2, float(i / 10) * 0.4f - 1, 3});
    stage.frame();
    int base = Renderer::lastFrame().drawCalls;
    EXPECT_LE(base, 4) << "fifty boxes, one instanced draw (plus sky and picture pass)";
    // Instances must each count towards the triangles, even though they share a draw call.
    EXPECT_GE(Renderer::lastFrame().triangles, 50 * test::Stage::cube()->triangleCount());

    auto* tinted = stage.box({0, 0, 0});
    tinted->material().setMainColour({1, 0, 0, 1});
    stage.frame();
    EXPECT_EQ(Renderer::lastFrame().drawCalls, base + 1) << "an own material instance draws apart";

    tinted->object().setLayer(5);
    // Only bit 5 is cleared, so the tinted box disappears while the fifty on the default layer
    // still draw.
    stage.camera->cullingMask = ~(1u << 5);
    stage.frame();
    EXPECT_EQ(Renderer::lastFrame().drawCalls, base);
    tinted->setEnabled(false);
    // The mask is opened again after the box is disabled, so now only the disabled state can keep
    // it out of the count.
    stage.camera->cullingMask = ~0u;
    stage.frame();
    EXPECT_EQ(Renderer::lastFrame().drawCalls, base);
}

TEST(Draw, FrustumAndDetailGroupsCullWhatCannotBeSeen) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    stage.box({0, 0, -20}); // behind
    stage.box({40, 0, 0});  // far off to the side
    Object* far = Scene::current().create("pebbles");
    far->setPosition({0, 0, 200});
    auto* pebble = stage.box({0, 0, 200});
    pebble->object().setParent(far);
    auto* group = far->add<DetailGroup>();
    // The pebble must already be a child here, as the group gathers its renderers from the
    // children at the time of the call.
    group->collectChildren();
    ASSERT_EQ(group->renderers.size(), 1u);
    stage.frame();
    EXPECT_LT(group->screenHeight(*stage.camera), 0.01f);
    // None of the three boxes may be drawn: two are outside the view, and the pebble is in view
    // but its group is too small on screen.
    EXPECT_EQ(Renderer::lastFrame().renderersDrawn, 0);
    far->setPosition({0, 0, 10});
    stage.frame();
    EXPECT_EQ(Renderer::lastFrame().renderersDrawn, 1) << "close enough, the group shows again";
}

TEST(Draw, BevelledModelsDrawSquareEdgedWhereTheBevelIsUnderAPixel) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    auto model = Model::parse(R"({"parts": [{"name": "crate", "shapes": [
        {"type": "box", "size": [1, 1, 1], "bevel": 0.1, "colour": "wood"},
        {"type": "blob", "size": 0.4, "at": [0, 0.8, 0], "colour": "wood2"}]}]})",
                              "test/crate.json");
    const auto& simpler = model->mesh->simpler;
    ASSERT_TRUE(simpler);
    // The detail size equals the bevel of 0.1, the largest thing the simpler mesh leaves out.
    EXPECT_FLOAT_EQ(model->mesh->simplerDetail, 0.1f);
    EXPECT_LT(simpler->triangleCount(), model->mesh->triangleCount());
    EXPECT_EQ(simpler->bounds().min, model->mesh->bounds().min) << "the square box fills the same room";
    EXPECT_EQ(simpler->bounds().max, model->mesh->bounds().max);
    EXPECT_FALSE(Model::parse(R"({"parts": [{"name": "a", "shapes": [{"type": "box", "bevel": 0}]}]})", "test/a.json")
                     ->mesh->simpler)
        << "nothing to leave out, no copy";

    stage.frame();
    // Triangles drawn without the crate are taken off later, so the counts below belong to the
    // crate alone.
    const std::size_t empty = Renderer::lastFrame().triangles;
    Object* crate = model->spawn();
    // Near, far and near again: the last case shows that the full mesh comes back. The position
    // subtracts 6 because the camera stands at z -6, so a distance of 400 means z 394.
    struct Case {
        float distance;
        const Mesh* drawn;
    } cases[] = {{4, model->mesh.get()}, {400, simpler.get()}, {5, model->mesh.get()}};
    for (const Case& c : cases) {
        crate->setPosition({0, 0, c.distance - 6});
        stage.frame();
        // Drawn into the picture, and near enough into the shadow map as well.
        const std::size_t drawn = Renderer::lastFrame().triangles - empty, n = c.drawn->triangleCount();
        EXPECT_TRUE(drawn == n || drawn == 2 * n) << drawn << " triangles at " << c.distance;
    }
    // Grown large, the bevel is seen from further off.
    crate->setLocalScale(glm::vec3(60));
    // At 60 times the size the bevel is 6 units wide. From 400 away it looks as large as a bevel
    // of 0.1 does from about 6.7, so the full mesh is expected where the simpler one was drawn
    // before.
    crate->setPosition({0, 0, 394});
    stage.frame();
    const std::size_t drawn = Renderer::lastFrame().triangles - empty, n = model->mesh->triangleCount();
    EXPECT_TRUE(drawn == n || drawn == 2 * n) << drawn;
}

TEST(Draw, OnDemandTargetsRenderWhenAskedAndReadBack) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    stage.box({0, 0, 0}, {0, 1, 0, 1});
    auto* photo = Scene::current().create("photo camera")->add<Camera>();
    photo->object().setPosition({0, 0, -3});
    photo->target = std::make_shared<RenderTarget>(512, 512);
    photo->onDemand = true;
    photo->clearToSky = false;
    // Magenta has no green and the box has nothing else, so one channel is enough to tell the box
    // from the background.
    photo->clearColour = {1, 0, 1, 1};
    stage.frame();
    // Only the stage's own camera counts here; the photo camera draws when render() is called,
    // with no further frame needed before reading its target.
    EXPECT_EQ(Renderer::lastFrame().camerasDrawn, 1) << "on-demand targets wait to be asked";
    photo->render();
    Image picture = photo->target->read();
    ASSERT_EQ(picture.width, 512);
    // at() gives channels from 0 to 255, while average() elsewhere in these tests gives 0 to 1.
    EXPECT_GT(picture.at(256, 256).y, 150) << "the box fills the middle";
    EXPECT_GT(picture.at(5, 5).x, 200) << "the corners keep the clear colour";
    EXPECT_GT(picture.at(5, 5).z, 200);
    auto jpeg = encodeJpeg(picture, 75);
    // JPEG is lossy, so only the size is compared after the round trip and not the pixels.
    EXPECT_EQ(decodeImage(jpeg).width, 512);
    EXPECT_TRUE(Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/draw_screen.png"));
}

TEST(Draw, PointFilteredCanvasUploadsOftenAndShows) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    auto canvas = std::make_shared<Texture>(1000, 1000, TextureFilter::Point);
    auto* r = stage.box({0, 0, -3.5f});
    MeshBuilder b;
    b.polygon({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {}, 0, 1);
    r->mesh = b.finish("quad");
    r->mesh->uv0 = {};
    // Maps positions from -1 to 1 onto 0 to 1 and flips y, so the top edge (y 1) gets v 0, the
    // first row of the image. The mesh is edited after finish(), which is why changed() follows.
    for (auto& p : r->mesh->positions) r->mesh->uv0.push_back({p.x * 0.5f + 0.5f, 0.5f - p.y * 0.5f});
    r->mesh->changed();
    auto m = std::make_shared<Material>(ShaderKind::Unlit, "canvas");
    // Lets the quad show whichever way its corners wind.
    m->doubleSided = true;
    m->setMainTexture(canvas);
    r->setAllMaterials(m);
    Image paint(1000, 1000, {255, 255, 0, 255});
    // Uploads the full million pixels before each of four frames, so a texture already used for
    // drawing is replaced again and again.
    for (int i = 0; i < 4; ++i) {
        paint.set(500, 500, {0, 0, 255, 255});
        canvas->setPixels(paint);
        stage.frame();
    }
    // The 20 by 20 sample is centred on the middle of the picture at (160, 100). The single blue
    // pixel is far too small to matter in the average.
    glm::vec4 middle = Renderer::readScreen().average(150, 90, 20, 20);
    EXPECT_GT(middle.x, 0.8f);
    EXPECT_LT(middle.z, 0.3f) << "the yellow canvas shows";
}

TEST(Draw, SkinnedPartsFollowTheirBones) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    auto model = Model::parse(R"({"parts": [
        {"name": "post", "shapes": [{"type": "box", "size": [0.3, 1, 0.3], "at": [0, 0.5, 0], "colour": "ffffff"}]},
        {"name": "arm", "parent": "post", "pivot": [0, 1, 0],
         "shapes": [{"type": "box", "size": [0.3, 1.2, 0.3], "at": [0, 1.6, 0], "colour": "ff0000"}]}]})",
                              "test/post.json");
    Object* post = model->spawn(nullptr, true);
    post->setPosition({0, -1, 0});
    glm::vec3 tip = stage.camera->worldToScreen({1.0f, 0, 0});
    Image before = stage.frame();
    // The pivot is at y 1 and the post stands 1 lower, so the arm turns about the world origin. A
    // turn of -90 about z takes up to +x, and the arm of length 1.2 then covers the sampled point
    // at x 1.
    post->findDeep("arm")->setLocalEulerAngles({0, 0, -90});
    Image after = stage.frame();
    // The arm swings from straight up to pointing along +x.
    int x = int(tip.x), y = 200 - int(tip.y);
    // Red minus blue is below zero for the sky and well above it for the arm, so one number
    // separates the two.
    auto redness = [&](const Image& i) {
        glm::vec4 c = i.average(x - 3, y - 3, 6, 6);
        return c.x - c.z;
    };
    EXPECT_LT(redness(before), 0) << "sky there before";
    EXPECT_GT(redness(after), 0.4f) << "the red arm there after";
}

TEST(Draw, LinesSpritesAndIcons) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    auto* line = Scene::current().create("line")->add<LineRenderer>();
    line->points = {{-2, -1, 0}, {2, -1, 0}};
    line->startWidth = line->endWidth = 0.3f;
    line->startColour = line->endColour = {1, 0, 0, 1};
    auto* sprite = Scene::current().create("sprite")->add<WorldSprite>();
    // The sprite is sampled at y 1, half a unit above its position, so it has to reach at least
    // that far up.
    sprite->object().setPosition({0, 0.5f, 0});
    sprite->colour = {0, 0, 1, 1};
    Image shot = stage.frame();
    glm::vec3 onLine = stage.camera->worldToScreen({1, -1, 0});
    glm::vec3 onSprite = stage.camera->worldToScreen({0, 1, 0});
    glm::vec4 l = shot.average(int(onLine.x) - 2, 200 - int(onLine.y) - 2, 4, 4);
    glm::vec4 s = shot.average(int(onSprite.x) - 2, 200 - int(onSprite.y) - 2, 4, 4);
    EXPECT_GT(l.x, l.z * 2);
    EXPECT_GT(s.z, s.x * 2);

    Image icon = renderModelIcon(*Model::load("models/pumpkin.json"), 96);
    ASSERT_EQ(icon.width, 96);
    EXPECT_EQ(icon.at(1, 1).w, 0) << "icons have a transparent background";
    // The sample runs from 38 to 58, around the icon's middle at 48, where the model must be fully
    // opaque.
    glm::vec4 centre = icon.average(38, 38, 20, 20);
    EXPECT_GT(centre.w, 0.99f);
    EXPECT_GT(centre.x, centre.z * 2) << "an orange pumpkin";
}

} // namespace
} // namespace fm
