// itemauthoring: tools for authoring the item catalogue.
//
//     build/devtools/itemauthoring/itemauthoring sheet [file = ItemData.csv]
//         writes the price sheet: name, sell price, buy price (twice the value), craft price
//     build/devtools/itemauthoring/itemauthoring pictures <key>... [--into folder]
//     build/devtools/itemauthoring/itemauthoring pictures --furniture | --clothing [--into folder]
//         renders 512 x 512 pictures of items, or of every furniture or clothing item, as PNG files
//     build/devtools/itemauthoring/itemauthoring rows <key>... [--into file.png]
//         draws the prices of some items as rows with their icons
//
// Pictures go to build/shots/Photos/ unless told otherwise. The exit code is the number of items that
// could not be drawn (capped at 100).
#include "ItemAuthoring.h"
#include "engine/core/SourceDir.h"

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Arguments {
    std::string command;
    std::vector<std::string> keys;
    std::string into;
    bool furniture = false, clothing = false;
};

Arguments read(int argc, char** argv) {
    Arguments a;
    a.command = argc > 1 ? argv[1] : "";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--into" && i + 1 < argc)
            a.into = argv[++i];
        else if (arg == "--furniture")
            a.furniture = true;
        else if (arg == "--clothing")
            a.clothing = true;
        else
            a.keys.push_back(arg);
    }
    return a;
}

int pictures(const fm::Inventory& catalogue, const Arguments& a) {
    const std::string folder = a.into.empty() ? std::string(FENMOOR_SOURCE_DIR) + "/build/shots/Photos" : a.into;
    std::vector<std::pair<std::string, const fm::InventoryItem*>> run;
    int n = 0;
    for (const fm::InventoryItem& item : catalogue.allItems) {
        if (item.inert) continue;
        if (a.furniture && item.isFurniture) run.push_back({fm::authoring::pictureName("Furniture", n++, item), &item});
        if (a.clothing && item.equipable && item.equipable->cloths)
            run.push_back({fm::authoring::pictureName("Clothing", n++, item), &item});
    }
    for (const std::string& key : a.keys)
        if (const fm::InventoryItem* item = catalogue.item(catalogue.idOfKey(key)))
            run.push_back({fm::authoring::pictureName("", 0, *item), item});
        else
            std::fprintf(stderr, "no item with the key %s\n", key.c_str());
    int broken = 0;
    for (const auto& [name, item] : run) {
        fm::Image picture = fm::authoring::itemPicture(catalogue, *item);
        if (picture.empty()) {
            ++broken;
            continue;
        }
        fm::saveImage(picture, folder + "/" + name + ".png");
    }
    std::printf("Photo saved to %s (%zu pictures)\n", folder.c_str(), run.size() - broken);
    return broken;
}

} // namespace

int main(int argc, char** argv) {
    const Arguments a = read(argc, argv);
    if (a.command != "sheet" && a.command != "pictures" && a.command != "rows") {
        std::fprintf(stderr, "use: itemauthoring sheet [file] | pictures <keys>|--furniture|--clothing [--into folder] "
                             "| rows <keys> [--into file]\n");
        return 1;
    }
    fm::EngineConfig config;
    config.width = 64;
    config.height = 64;
    config.title = "Fenmoor item authoring";
    if (!fm::Engine::init(config)) return 1;
    auto* sun = fm::Scene::current().create("sun")->add<fm::Light>();
    sun->kind = fm::LightKind::Sun;
    sun->shadowStrength = 0.5f;
    sun->object().setEulerAngles({45, 150, 0});
    fm::Object* managers = fm::Scene::current().create("Managers");
    managers->add<fm::WorldManager>();
    fm::Inventory* catalogue = managers->add<fm::Inventory>();
    fm::Engine::frame(1.0f / 60);

    int result = 0;
    if (a.command == "sheet") {
        const std::string file = a.keys.empty() ? "ItemData.csv" : a.keys.front();
        std::ofstream(file) << fm::authoring::priceSheet(*catalogue);
        std::printf("wrote %s\n", file.c_str());
    } else if (a.command == "pictures") {
        result = pictures(*catalogue, a);
    } else {
        std::vector<int> ids;
        for (const std::string& key : a.keys) ids.push_back(catalogue->idOfKey(key));
        const std::string file =
            a.into.empty() ? std::string(FENMOOR_SOURCE_DIR) + "/build/shots/item_rows.png" : a.into;
        fm::saveImage(fm::authoring::sheetRows(*catalogue, ids), file);
        std::printf("wrote %s\n", file.c_str());
    }
    fm::Engine::shutdown();
    return std::min(result, 100);
}
