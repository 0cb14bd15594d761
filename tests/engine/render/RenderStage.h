#pragma once
// A small lit stage for drawing tests: the engine started at a small size, a sun, and a camera 6 units back
// from the origin looking along +z, with depth of field and vignette off so that colours read plainly.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace fm::test {

struct Stage {
    explicit Stage(int w = 320, int h = 200) {
        EngineConfig config;
        config.width = w;
        config.height = h;
        ok = Engine::init(config);
        Environment::current() = Environment{};
        Environment::current().depthOfField = false;
        Environment::current().vignette = 0;
        Scene& s = Scene::current();
        sun = s.create("sun")->add<Light>();
        sun->kind = LightKind::Sun;
        sun->object().setEulerAngles({50, 30, 0});
        camera = s.create("camera")->add<Camera>();
        camera->object().setPosition({0, 0, -6});
    }
    ~Stage() { Engine::shutdown(); }
    static std::shared_ptr<Mesh> cube() {
        static std::shared_ptr<Mesh> m = [] {
            MeshBuilder b;
            b.bevelBox(glm::mat4(1), glm::vec3(1), 0.1f, {});
            return b.finish("cube");
        }();
        return m;
    }
    MeshRenderer* box(glm::vec3 at, glm::vec4 colour = glm::vec4(1)) {
        auto* r = Scene::current().create("box")->add<MeshRenderer>();
        r->mesh = cube();
        r->object().setPosition(at);
        if (colour != glm::vec4(1)) r->material().setMainColour(colour);
        return r;
    }
    Image frame() {
        Engine::frame(1.0f / 60);
        return Renderer::readScreen();
    }
    bool ok = false;
    Light* sun;
    Camera* camera;
};

} // namespace fm::test
