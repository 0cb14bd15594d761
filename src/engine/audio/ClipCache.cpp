#include "engine/audio/ClipCache.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Score.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Fault.h"

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace fm {
namespace {

struct Cache {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::future<Pcm>, std::less<>> pending;
};

Cache& cache() {
    static Cache c;
    return c;
}

/// Stores the finished render, or a silent clip after reporting why there is none.
const AudioClip& store(std::string_view address, const std::function<Pcm()>& render) {
    Pcm pcm;
    if (!guarded(fmt::format("loading sound '{}'", address), [&] { pcm = render(); })) pcm = Pcm{};
    auto clip = std::make_unique<AudioClip>(std::string(address), pcm);
    const AudioClip& ref = *clip;
    cache().clips.emplace(std::string(address), std::move(clip));
    return ref;
}

} // namespace

Pcm ClipCache::render(std::string_view address) {
    std::string text = Assets::readText(address);
    if (address.starts_with("music/")) return renderScore(readScore(text, address));
    return renderSoundRecipe(readSoundRecipe(text, address));
}

const AudioClip& ClipCache::load(std::string_view address) {
    Cache& c = cache();
    if (auto it = c.clips.find(address); it != c.clips.end()) return *it->second;
    if (auto it = c.pending.find(address); it != c.pending.end()) {
        auto future = std::move(it->second);
        c.pending.erase(it);
        return store(address, [&] { return future.get(); });
    }
    return store(address, [&] { return render(address); });
}

const AudioClip* ClipCache::loadInBackground(std::string_view address) {
    Cache& c = cache();
    if (auto it = c.clips.find(address); it != c.clips.end()) return it->second.get();
    auto it = c.pending.find(address);
    if (it == c.pending.end()) {
        std::string key(address);
        c.pending.emplace(key, std::async(std::launch::async, [key] { return render(key); }));
        return nullptr;
    }
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return &load(address);
}

} // namespace fm
