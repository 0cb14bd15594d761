// The content check of data/animations: every clip, state machine and override set reads as the game
// reads it, and every clip a machine or override set names exists.
#include "engine/animation/Clip.h"
#include "engine/animation/Controller.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"

namespace fm {

namespace {
void checkAnimation(const std::string& address) {
    if (address.ends_with(".animator.json"))
        Controller::parse(Assets::readText(address), address);
    else if (address.ends_with(".overrides.json"))
        OverrideSet::load(address);
    else
        Clip::parse(Assets::readText(address), address);
}
} // namespace

REGISTER_DATA_CHECK("animations", [](DataReport& report) {
    for (const auto& address : Assets::list("animations", ".json", true)) {
        try {
            checkAnimation(address);
        } catch (const Fault& f) {
            // The reader's message already begins with the file's name.
            std::string what = f.what();
            if (what.starts_with(address + ": ")) what.erase(0, address.size() + 2);
            report.add(DataError(address, 0, "", what));
        }
    }
})

} // namespace fm
