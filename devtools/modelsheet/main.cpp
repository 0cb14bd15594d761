// modelsheet: draws a labelled contact sheet of every model in a folder of data/, so that authors can see
// a whole family at once.
//
//     build/devtools/modelsheet [folder under data/ = models] [output = build/shots/models.png] [cell = 192]
//
// Models that fail to load are listed with their error and drawn as a red cell, so one broken file does not
// hide the rest. The exit code is the number of broken models (capped at 100).
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Environment.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string shortName(const std::string& address) {
    std::string name = address.substr(address.find_last_of('/') + 1);
    return name.ends_with(".json") ? name.substr(0, name.size() - 5) : name;
}

fm::Image sheetFor(const std::vector<std::string>& models, int cell, int& broken) {
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(models.size()) * 1.5))));
    const int rows = std::max(1, static_cast<int>((models.size() + columns - 1) / columns));
    const int labelHeight = 28;
    fm::Image sheet(columns * cell, rows * (cell + labelHeight), {246, 234, 208, 255});
    for (std::size_t i = 0; i < models.size(); ++i) {
        int x = int(i % columns) * cell, y = int(i / columns) * (cell + labelHeight);
        try {
            auto model = fm::Model::load(models[i]);
            fm::Image icon = fm::renderModelIcon(*model, cell - 8);
            sheet.paste(icon, x + 4, y + 4, true);
            auto tris = model->mesh->triangleCount();
            fm::drawLabel(sheet, x + 6, y + cell + 2, shortName(models[i]), {43, 35, 32, 255}, 2);
            fm::drawLabel(sheet, x + 6, y + cell + 16,
                          std::to_string(tris) + " tris, " + std::to_string(model->parts.size()) + " parts",
                          {47, 143, 157, 255}, 1);
        } catch (const std::exception& e) {
            ++broken;
            std::fprintf(stderr, "%s\n", e.what());
            fm::Image red(cell - 8, cell - 8, {232, 101, 79, 255});
            sheet.paste(red, x + 4, y + 4);
            fm::drawLabel(sheet, x + 6, y + cell + 2, shortName(models[i]) + " (broken)", {43, 35, 32, 255}, 2);
        }
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : "models";
    std::string output = argc > 2 ? argv[2] : std::string(FENMOOR_SOURCE_DIR) + "/build/shots/models.png";
    int cell = argc > 3 ? std::clamp(std::atoi(argv[3]), 64, 512) : 192;

    fm::EngineConfig config;
    config.width = 64;
    config.height = 64;
    config.title = "Fenmoor model sheet";
    if (!fm::Engine::init(config)) return 1;
    auto* sun = fm::Scene::current().create("sun")->add<fm::Light>();
    sun->kind = fm::LightKind::Sun;
    sun->shadowStrength = 0.5f;
    sun->object().setEulerAngles({45, 150, 0});

    auto models = fm::Assets::list(folder, ".json", true);
    if (models.empty()) {
        std::fprintf(stderr, "no models under data/%s\n", folder.c_str());
        fm::Engine::shutdown();
        return 1;
    }
    int broken = 0;
    fm::Image sheet = sheetFor(models, cell, broken);
    fm::saveImage(sheet, output);
    std::printf("%zu models, %d broken: %s\n", models.size(), broken, output.c_str());
    fm::Engine::shutdown();
    return std::min(broken, 100);
}
