// Reading clips from data. Times are in seconds, or in frames when the clip names its "fps"
// (most clips are authored at 60 frames a second).
#include "engine/animation/Clip.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFieldCheck.h"
#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace fm {

namespace {
using json = nlohmann::json;

// Reads keys into seconds; frameTime is 1 when the clip is already in seconds. An empty list gives
// an empty curve, which sampling treats as a missing channel.
Curve readCurve(const json& keys, float frameTime, const std::string& where) {
    if (!keys.is_array()) fail("{}: expected a list of [time, x, y, z] keys", where);
    Curve c;
    for (const auto& k : keys) {
        if (!k.is_array() || k.size() != 4) fail("{}: each key is [time, x, y, z]", where);
        float t = k[0].get<float>() * frameTime;
        // Curve::sample searches the times by halves and divides by the gap between keys, so they
        // must be sorted and distinct.
        if (!c.times.empty() && t <= c.times.back()) fail("{}: key times must increase (at {})", where, k[0].dump());
        c.times.push_back(t);
        c.values.push_back({k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
    }
    return c;
}

// A channel not given leaves its curve empty, so the bone keeps the pose's value there.
BoneTrack readTrack(const std::string& bone, const json& j, float frameTime, const std::string& where) {
    allowOnly(j, {"position", "rotation", "scale"}, where);
    BoneTrack t;
    t.bone = bone;
    if (j.contains("position")) t.position = readCurve(j["position"], frameTime, where + ".position");
    if (j.contains("rotation")) t.rotation = readCurve(j["rotation"], frameTime, where + ".rotation");
    if (j.contains("scale")) t.scale = readCurve(j["scale"], frameTime, where + ".scale");
    return t;
}

ClipEvent readEvent(const json& j, float frameTime, const std::string& where) {
    allowOnly(j, {"at", "call", "arg"}, where);
    if (!j.contains("at") || !j.contains("call")) fail("{}: an event needs \"at\" and \"call\"", where);
    return {j["at"].get<float>() * frameTime, j["call"].get<std::string>(), j.value("arg", 0)};
}
} // namespace

std::shared_ptr<const Clip> Clip::parse(std::string_view text, std::string_view address) {
    auto clip = std::make_shared<Clip>();
    clip->address = address;
    std::string where(address);
    try {
        json j = json::parse(text);
        allowOnly(j, {"fps", "length", "loop", "bones", "events", "about"}, where);
        // At 60 fps, a length of 90 becomes 1.5 s; keys and event times are scaled by the same
        // factor.
        float frameTime = j.contains("fps") ? 1.0f / j["fps"].get<float>() : 1.0f;
        if (!j.contains("length")) fail("{}: a clip needs a \"length\"", where);
        clip->length = j["length"].get<float>() * frameTime;
        // Looping divides by the length, so zero cannot be let through.
        if (clip->length <= 0) fail("{}: length must be above zero", where);
        clip->loop = j.value("loop", true);
        // Kept in a named variable because items() only refers to the object, which must outlive
        // the loop.
        const json bones = j.value("bones", json::object());
        for (auto& [bone, channels] : bones.items())
            clip->tracks.push_back(readTrack(bone, channels, frameTime, where + ": bone " + bone));
        int n = 0;
        const json events = j.value("events", json::array());
        for (const auto& e : events)
            clip->events.push_back(readEvent(e, frameTime, fmt::format("{}: event {}", where, n++)));
        // A held clip's time stops mattering past its length, and a loop counts events from its
        // own start, so event times must lie within 0 and length, both ends included.
        for (const auto& e : clip->events)
            if (e.time < 0 || e.time > clip->length) fail("{}: event \"{}\" lies outside the clip", where, e.call);
    } catch (const json::exception& e) {
        // Broken syntax and wrong value types, such as text where a number belongs, arrive here
        // and are reported with the clip's address.
        fail("{}: {}", where, e.what());
    }
    return clip;
}

// Figures naming the same address share one read-only clip, kept for the rest of the run. If parse
// throws, nothing is stored, so a later call reads the text again.
std::shared_ptr<const Clip> Clip::load(std::string_view address) {
    static std::map<std::string, std::shared_ptr<const Clip>, std::less<>> cache;
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    auto clip = parse(Assets::readText(address), address);
    cache.emplace(std::string(address), clip);
    return clip;
}

} // namespace fm
