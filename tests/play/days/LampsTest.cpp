// Lamps: the light budget shares brightness between close lights, lamps follow the night with their
// glass and light, interior windows show the other way round, and a lamp placed by real input on the
// shipped island lights at dusk and goes out at dawn.
#include "WeatherStage.h"

#include "../reshape/ReshapeStage.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/LightBudget.h"
#include "time/light/NightLights.h"
#include "time/light/SkyLighting.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm::test {
namespace {

/// The main scene, undrawn, with the clock at a given hour.
struct LampScene {
    LampScene() : game(GameOptions{.scene = "scenes/main.json"}) {
        game.stepUnseen(5);
        if (!Scene::current().findObjectOfType<RealWorldTimeLight>())
            RealWorldTimeLight::time = Scene::current().create("Clock")->add<RealWorldTimeLight>();
        at(12, 0);
    }
    void at(int hour, int minute) {
        RealWorldTimeLight::time->currentHour = hour;
        RealWorldTimeLight::time->currentMinute = minute;
        game.stepUnseen(3);
    }
    StopLightStack* light(vec3 at, float range = 8) {
        Object* o = Scene::current().create("Budget light");
        o->setPosition(at);
        Light* l = o->add<Light>();
        l->range = range;
        auto* stack = o->add<StopLightStack>();
        stack->connectedLight = l;
        stack->lightRange = range;
        return stack;
    }
    Game game;
};

TEST(LampsBudget, CloseLightsShareTheirBrightnessAndGetItBackWhenOneGoes) {
    FaultWatch faults;
    LampScene scene;
    ASSERT_TRUE(LightStackManager::manage);

    // n lights: one exactly a quarter of the range (8 / 4) away from the rest, which stand together.
    struct Case {
        int n;
        float each;
    };
    for (const Case c : {Case{1, 1}, Case{2, 0.75f}, Case{3, 0.5f}, Case{4, 0.375f}}) {
        std::vector<StopLightStack*> lights{scene.light({2, 0, 0})};
        for (int i = 1; i < c.n; ++i) lights.push_back(scene.light({0, 0, 0}));
        scene.game.stepUnseen(2);
        for (auto* l : lights) {
            EXPECT_NEAR(l->desiredIntensity, c.each, 1e-5f) << c.n << " lights";
            EXPECT_NEAR(l->connectedLight->intensity, c.each, 1e-5f) << c.n << " lights";
        }
        for (auto* l : lights) l->object().destroy();
        scene.game.stepUnseen(2);
    }
    EXPECT_EQ(LightStackManager::manage->lightsCount, 0);

    // Two close lamps dim each other; when one goes, the other is back at full strength a frame later.
    StopLightStack* a = scene.light({10, 0, 10});
    StopLightStack* b = scene.light({11, 0, 10});
    StopLightStack* far = scene.light({10, 0, 12.5f});
    scene.game.stepUnseen(2);
    EXPECT_NEAR(a->desiredIntensity, 0.75f, 1e-5f);
    EXPECT_NEAR(far->desiredIntensity, 1, 1e-5f) << "2.5 is beyond a quarter of 8";
    b->object().setActive(false);
    EXPECT_EQ(LightStackManager::manage->lightsCount, 2);
    scene.game.stepUnseen(2);
    EXPECT_NEAR(a->desiredIntensity, 1, 1e-5f);
    EXPECT_NEAR(a->connectedLight->intensity, 1, 1e-5f);
    b->object().setActive(true);
    scene.game.stepUnseen(2);
    EXPECT_NEAR(a->desiredIntensity, 0.75f, 1e-5f);

    // Without the clock nothing registers, and a lamp never subscribes.
    RealWorldTimeLight* clock = RealWorldTimeLight::time;
    RealWorldTimeLight::time = nullptr;
    const int before = LightStackManager::manage->lightsCount;
    scene.light({40, 0, 40});
    Object* lampObject = Scene::current().create("Clockless lamp");
    LampRules lamp;
    lamp.range = 6;
    LightTurnsOnAtNight::fitLamp(*lampObject, lamp);
    scene.game.stepUnseen(90);
    EXPECT_EQ(LightStackManager::manage->lightsCount, before);
    EXPECT_FALSE(lampObject->get<LightTurnsOnAtNight>()->isSetUp());
    RealWorldTimeLight::time = clock;
}

/// A lamp fitted as the placed oil lamp is, standing alone.
LightTurnsOnAtNight* oilLamp(vec3 at) {
    Object* o = Scene::current().create("Oil lamp");
    o->setPosition(at);
    const auto* rules = WorldManager::instance()->settingsOf(ObjectTables::objectId("oilLampPlaced"));
    LightTurnsOnAtNight::fitLamp(*o, rules->lamp);
    return o->get<LightTurnsOnAtNight>();
}

MeshRenderer* glassOf(LightTurnsOnAtNight* lamp) { return lamp->materialToChange.at(0).get(); }
Light* lightOf(LightTurnsOnAtNight* lamp) { return lamp->lightsToChange.at(0).get(); }

TEST(LampsNight, LampsLightAtNightFadeInAtSunsetAndInteriorWindowsShowTheOtherWay) {
    FaultWatch faults;
    LampScene scene;
    ASSERT_TRUE(SkyLighting::sky);
    LightTurnsOnAtNight* lamp = oilLamp({60, 0, 60});
    ASSERT_FALSE(lamp->materialToChange.empty());
    scene.game.stepUnseen(70);
    ASSERT_TRUE(lamp->isSetUp());
    EXPECT_FALSE(lightOf(lamp)->enabled()) << "off by day";
    EXPECT_EQ(glassOf(lamp)->sharedMaterials.at(0), lamp->dayTimeMat);

    SkyLighting& sky = *SkyLighting::sky;
    const auto outsideGlow = [&] { return vec3(sky.outsideWindowMaterial->colour("_Emission")); };
    EXPECT_EQ(outsideGlow(), vec3(0)) << "building windows are dark outside by day";

    // Night: on within the 1.8 s of delay and the fade's one wait, at full budgeted strength.
    scene.at(22, 0);
    ASSERT_TRUE(SkyLighting::sky->isNightTime);
    EXPECT_EQ(outsideGlow(), sky.LightOnEmission) << "and glow at night";
    EXPECT_EQ(sky.insideWindowMaterial->colour("_Emission"), vec4(0, 0, 0, 1));
    scene.game.stepUnseen(60 * 3);
    EXPECT_TRUE(lightOf(lamp)->enabled());
    EXPECT_NEAR(lightOf(lamp)->intensity, 1, 1e-5f);
    EXPECT_EQ(glassOf(lamp)->sharedMaterials.at(0), lamp->nightTimeMat);

    // Dawn: off again, the glass dark.
    scene.at(7, 0);
    scene.game.stepUnseen(60 * 2);
    EXPECT_FALSE(lightOf(lamp)->enabled());
    EXPECT_EQ(glassOf(lamp)->sharedMaterials.at(0), lamp->dayTimeMat);

    // Half way through the sunset hour a new lamp starts dark and shows half its strength after one wait.
    const int sunset = RealWorldTimeLight::time->getSunSetTime();
    scene.at(sunset, 30);
    LightTurnsOnAtNight* late = oilLamp({90, 0, 60});
    ASSERT_TRUE(scene.game.waitForUnseen([&] { return late->isSetUp(); }, 120));
    EXPECT_TRUE(lightOf(late)->enabled());
    EXPECT_EQ(lightOf(late)->intensity, 0);
    EXPECT_NEAR(outsideGlow().x, sky.LightOnEmission.x * 0.5f, 1e-4f) << "windows half lit half way through dusk";
    scene.game.stepUnseen(67); // a little over the longest wait of 1.1 s
    EXPECT_NEAR(lightOf(late)->intensity, 0.5f, 1e-5f);
    scene.at(sunset + 1, 0);
    scene.game.stepUnseen(70);
    EXPECT_NEAR(lightOf(late)->intensity, 1, 1e-5f) << "after the sunset hour the fade ends at full strength";

    // An interior window seen from outside: its day look by night, its night look by day, never a light.
    LightTurnsOnAtNight* window = oilLamp({120, 0, 60});
    window->interiorOposite = true;
    // Seen from its front, so the facing check keeps it shown.
    if (const Camera* camera = Camera::main()) {
        const vec3 toCamera = camera->object().position() - window->object().position();
        if (glm::dot(toCamera, window->object().forward()) > 0) window->object().setEulerAngles({0, 180, 0});
    }
    scene.game.stepUnseen(70);
    EXPECT_EQ(glassOf(window)->sharedMaterials.at(0), window->dayTimeMat);
    EXPECT_FALSE(lightOf(window)->enabled());
    scene.at(12, 0);
    scene.game.stepUnseen(60 * 3);
    EXPECT_EQ(glassOf(window)->sharedMaterials.at(0), window->nightTimeMat);
    EXPECT_FALSE(lightOf(window)->enabled());
}

} // namespace
} // namespace fm::test
