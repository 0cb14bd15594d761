/*
 * Hands out clips by address from two maps, one for loads under way and one for finished clips. A
 * background call starts an asset load and parks its request; load() or a later background call
 * takes the request out, collects the result and files the clip for good. A load that fails is
 * filed as a silent clip, so callers still get a usable reference and the same address is not
 * tried again. The maps have no lock; decodeClip, which the loading worker runs, touches neither.
 */
#include "engine/audio/ClipCache.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Score.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Fault.h"

#include <map>
#include <memory>
#include <string>

namespace fm {
namespace {

std::shared_ptr<AudioClip> decodeClip(const std::string& address, std::vector<std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::make_shared<AudioClip>(address, ClipCache::render(address, text));
}

struct Cache {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, AssetRequest<AudioClip>, std::less<>> pending;
};

Cache& cache() {
    static Cache c;
    return c;
}

/// Keeps the finished load, or a silent clip after reporting why there is none.
const AudioClip& keep(std::string_view address, const AssetRequest<AudioClip>* request) {
    std::shared_ptr<const AudioClip> clip;
    guarded(fmt::format("loading sound '{}'", address),
            [&] { clip = request ? request->get() : Assets::load<AudioClip>(address); });
    if (!clip) clip = std::make_shared<AudioClip>(std::string(address), Pcm{});
    // Finished clips are not erased from the map, so the reference stays valid; if the address is
    // already there, emplace keeps the earlier clip.
    return *cache().clips.emplace(std::string(address), std::move(clip)).first->second;
}

} // namespace

REGISTER_ASSET_TYPE(AudioClip, decodeClip, true)

Pcm ClipCache::render(std::string_view address, std::string_view text) {
    if (address.starts_with("music/")) return renderScore(readScore(text, address));
    return renderSoundRecipe(readSoundRecipe(text, address));
}

const AudioClip& ClipCache::load(std::string_view address) {
    Cache& c = cache();
    if (auto it = c.clips.find(address); it != c.clips.end()) return *it->second;
    if (auto it = c.pending.find(address); it != c.pending.end()) {
        auto request = std::move(it->second);
        // Taken out before waiting, so the address is not left in both maps once the clip is
        // filed.
        c.pending.erase(it);
        return keep(address, &request);
    }
    return keep(address, nullptr);
}

const AudioClip* ClipCache::loadInBackground(std::string_view address) {
    Cache& c = cache();
    if (auto it = c.clips.find(address); it != c.clips.end()) return it->second.get();
    auto it = c.pending.find(address);
    if (it == c.pending.end()) {
        // Long renders wait behind everything else the loading worker has been asked for.
        bool started = guarded(fmt::format("loading sound '{}'", address), [&] {
            c.pending.emplace(std::string(address), Assets::loadAsync<AudioClip>(address, -10));
        });
        // When even starting the load fails, one direct load is tried, and its clip or a silent
        // one is returned instead of null.
        if (!started) return &keep(address, nullptr);
        return nullptr;
    }
    return it->second.done() ? &load(address) : nullptr;
}

void ClipCache::renderAhead(std::string_view address) {
    Cache& c = cache();
    if (c.clips.contains(address) || c.pending.contains(address)) return;
    guarded(fmt::format("loading sound '{}'", address),
            [&] { c.pending.emplace(std::string(address), Assets::loadAsync<AudioClip>(address, -20)); });
}

void ClipCache::forgetPending() { cache().pending.clear(); }

} // namespace fm
