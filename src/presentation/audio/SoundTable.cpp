/*
 * Loads the authored sound table from its JSON asset and checks it in one pass, entry by entry
 * first and then the alphabet and pool sizes, so that bad data is reported at load and not when a
 * sound is played.
 */
#include "presentation/audio/SoundTable.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"

namespace fm {

SoundTable SoundTable::load() {
    SoundTable table;
    Json json = Json::parse(Assets::readText(address), address);
    fromJson(json, table, address, "sound table", JsonReadOptions{.strict = true});
    for (const auto& s : table.sounds) {
        if (s.name.empty()) fail("{}: a sound has no name", address);
        if (s.clips.empty()) fail("{}: sound '{}' has no clips", address, s.name);
        if (s.pitchLow <= 0 || s.pitchHigh <= 0) fail("{}: sound '{}' has a pitch at or below 0", address, s.name);
    }
    // The babble indexes the letters with 0 to 25, so a shorter list would put some letters out of
    // range.
    if (table.alphabet.size() != 26)
        fail("{}: the alphabet holds {} letter clips, not 26", address, table.alphabet.size());
    if (table.positionalSources < 1 || table.flatSources < 1 || table.talkSources < 1)
        fail("{}: every pool needs at least one source", address);
    return table;
}

} // namespace fm
