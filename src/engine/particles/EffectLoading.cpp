// Reading particle effects from data. Colours are palette hex strings ("f6ead0"); ranges are a
// number or [min, max]; every field is optional except what the look needs.
#include "engine/particles/Effect.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFieldCheck.h"
#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace fm {

namespace {
using json = nlohmann::json;

// A bare number fills both ends, so 0.5 becomes {0.5, 0.5} and a draw from the range can give one
// value only, while [1, 3] becomes {1, 3}. An array with fewer than two entries makes at() throw a
// json exception, which Effect::parse turns into a Fault.
Range readRange(const json& j) {
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

vec3 readVec3(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

// Length and digits are checked before std::stoul runs, because stoul alone would accept a sign or
// leading blanks and would stop quietly at the first character it can't read. Alpha is not part of
// the string; the caller passes it in.
vec4 readHex(const json& j, float alpha, const std::string& where) {
    std::string hex = j.get<std::string>();
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail("{}: \"{}\" is not a colour (six hex digits)", where, hex);
    // "f6ead0" gives the bytes 246, 234 and 208, which become about 0.965, 0.918 and 0.816.
    unsigned v = std::stoul(hex, nullptr, 16);
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, alpha};
}

const std::map<std::string, ShapeKind, std::less<>> kShapes{{"point", ShapeKind::Point},
                                                            {"sphere", ShapeKind::Sphere},
                                                            {"box", ShapeKind::Box},
                                                            {"cone", ShapeKind::Cone},
                                                            {"mesh", ShapeKind::Mesh}};
// The words accepted in the `look` field. The `material` field is kept as plain text and is not
// looked up here.
const std::map<std::string, ParticleLook, std::less<>> kMaterials{
    {"billboard", ParticleLook::Billboard}, {"stretched", ParticleLook::Stretched}, {"flat", ParticleLook::Flat}};

// Turns a word into its enum value by exact, case-sensitive match. A word missing from the table
// fails instead of falling back to a default; a value that isn't a string throws a json exception.
template <class T>
T named(const std::map<std::string, T, std::less<>>& table, const json& j, const std::string& where) {
    auto it = table.find(j.get<std::string>());
    if (it == table.end()) fail("{}: unknown kind \"{}\"", where, j.get<std::string>());
    return it->second;
}

// The contains() tests matter because operator[] on a const json must not be given a missing key.
// Fields left out keep the same values a default EmissionShape has.
EmissionShape readShape(const json& j, const std::string& where) {
    allowOnly(j, {"kind", "radius", "box", "angle", "scale", "surface", "triangles"}, where);
    EmissionShape s;
    if (j.contains("kind")) s.kind = named(kShapes, j["kind"], where);
    s.radius = j.value("radius", 0.0f);
    if (j.contains("box")) s.box = readVec3(j["box"]);
    s.angle = j.value("angle", 25.0f);
    if (j.contains("scale")) s.scale = readVec3(j["scale"]);
    s.surface = j.value("surface", false);
    if (j.contains("triangles"))
        for (const auto& p : j["triangles"]) s.triangles.push_back(readVec3(p));
    // Corners are counted, not triangles: 6 points make two triangles, 7 points fail, and so does
    // an empty list. Other kinds of shape skip this test.
    if (s.kind == ShapeKind::Mesh && (s.triangles.empty() || s.triangles.size() % 3))
        fail("{}: a mesh shape needs triangles, three corners each", where);
    return s;
}

// A colour key is [life, hex] or [life, hex, alpha], with alpha 1 when it is left out; a size key
// is [life, factor].
void readLife(Effect& e, const json& j, const std::string& where) {
    if (j.contains("colour"))
        for (const auto& k : j["colour"])
            e.colourOverLife.push_back(
                {k.at(0).get<float>(), readHex(k.at(1), k.size() > 2 ? k[2].get<float>() : 1, where)});
    if (j.contains("sizeOverLife"))
        for (const auto& k : j["sizeOverLife"]) e.sizeOverLife.push_back({k.at(0).get<float>(), k.at(1).get<float>()});
    // Drawing walks these tables from front to back and needs them sorted by life, so the data may
    // list keys in any order. The stable sort keeps keys with equal times in the order written,
    // which lets two keys at one time make a sudden step from the first to the second.
    auto byTime = [](auto& a, auto& b) { return a.at < b.at; };
    std::stable_sort(e.colourOverLife.begin(), e.colourOverLife.end(), byTime);
    std::stable_sort(e.sizeOverLife.begin(), e.sizeOverLife.end(), [](vec2 a, vec2 b) { return a.x < b.x; });
}

void readMotion(Effect& e, const json& j, const std::string& where) {
    if (j.contains("lifetime")) e.lifetime = readRange(j["lifetime"]);
    if (j.contains("speed")) e.speed = readRange(j["speed"]);
    if (j.contains("size")) e.size = readRange(j["size"]);
    if (j.contains("rotation")) e.rotation = readRange(j["rotation"]);
    if (j.contains("spin")) e.spin = readRange(j["spin"]);
    // Both ends are required once the block is there: at() throws if `min` or `max` is missing.
    if (j.contains("velocity")) {
        allowOnly(j["velocity"], {"min", "max"}, where + ".velocity");
        e.velocityMin = readVec3(j["velocity"].at("min"));
        e.velocityMax = readVec3(j["velocity"].at("max"));
    }
    e.gravity = j.value("gravity", 0.0f);
    e.drag = j.value("drag", 0.0f);
    // The presence of the block turns collision on, not a field inside it. Without `ground` and
    // `bounce` the plane lies at height 0 and particles are removed when they meet it.
    if (j.contains("collide")) {
        allowOnly(j["collide"], {"ground", "bounce", "landing"}, where + ".collide");
        e.landing = j["collide"].value("landing", std::string());
        e.collide = true;
        e.groundHeight = j["collide"].value("ground", 0.0f);
        e.bounce = j["collide"].value("bounce", 0.0f);
    }
}
} // namespace

Effect Effect::parse(std::string_view text, std::string_view address) {
    Effect e;
    e.address = address;
    std::string where(address);
    // For "effects/rain.json" the slash is at 7 and the dot at 12, so substr(8, 4) gives "rain".
    // Without a slash, npos + 1 wraps to 0 and the name starts at the first character.
    auto slash = address.find_last_of('/'), dot = address.find_last_of('.');
    e.name = std::string(address.substr(slash + 1, dot - slash - 1));
    try {
        json j = json::parse(text);
        // Rejecting unknown fields first means a misspelt name is reported instead of silently
        // leaving a default in place. `about` is accepted but not read.
        allowOnly(j, {"about",    "id",           "max",      "lifetime", "speed",          "size",
                      "rotation", "spin",         "velocity", "gravity",  "drag",           "tint",
                      "colour",   "sizeOverLife", "shape",    "rate",     "ratePerUnit",    "playOnStart",
                      "material", "look",         "stretch",  "aspect",   "alignToEmitter", "collide"},
                  where);
        e.id = j.value("id", -1);
        e.maxParticles = j.value("max", 1000);
        if (e.maxParticles <= 0 || e.maxParticles > 20000) fail("{}: max must be 1..20000", where);
        readMotion(e, j, where);
        readLife(e, j, where);
        if (j.contains("tint")) {
            e.tintA = readHex(j["tint"].at(0), 1, where);
            // A single tint gives both ends the same colour, so the random mix between them has no
            // visible effect.
            e.tintB = j["tint"].size() > 1 ? readHex(j["tint"][1], 1, where) : e.tintA;
        }
        if (j.contains("shape")) e.shape = readShape(j["shape"], where + ".shape");
        e.rate = j.value("rate", 0.0f);
        e.ratePerUnit = j.value("ratePerUnit", 0.0f);
        e.playOnStart = j.value("playOnStart", false);
        // Passing the member's own value as the fallback keeps the defaults for material, stretch
        // and aspect in Effect alone.
        e.material = j.value("material", e.material);
        if (j.contains("look")) e.look = named(kMaterials, j["look"], where);
        e.stretch = j.value("stretch", e.stretch);
        e.aspect = j.value("aspect", e.aspect);
        e.alignToEmitter = j.value("alignToEmitter", false);
    } catch (const json::exception& x) {
        // Malformed JSON, wrong types and missing entries all arrive here as json exceptions and
        // leave as Faults that begin with the address, so callers have one kind of error to catch.
        fail("{}: {}", where, x.what());
    }
    return e;
}

namespace {
// The vector owns the effects and the two maps only borrow them. Each effect has its own heap
// allocation, so the pointers stay good while the vector grows.
struct Library {
    std::vector<std::shared_ptr<const Effect>> effects;
    std::map<std::string, const Effect*, std::less<>> byName;
    std::map<int, const Effect*> byId;
};

// Loads everything on the first call and keeps it for the rest of the program, so pointers handed
// out by find() stay valid. If an effect fails to load, the exception leaves the static unset and
// the next call starts the load again.
const Library& library() {
    static const Library lib = [] {
        Library l;
        for (const auto& address : Assets::list("effects", ".json")) {
            auto e = std::make_shared<const Effect>(Effect::parse(Assets::readText(address), address));
            // Tested before the number is stored, so byId still holds the earlier effect and the
            // message can name both. Negative numbers mean none and are never entered, so many
            // effects may share -1.
            if (e->id >= 0 && l.byId.count(e->id))
                fail("{}: effect number {} is also {}", address, e->id, l.byId[e->id]->address);
            l.byName[e->name] = e.get();
            if (e->id >= 0) l.byId[e->id] = e.get();
            // Moved last, because the maps above still read through `e`, which is null after the
            // move.
            l.effects.push_back(std::move(e));
        }
        return l;
    }();
    return lib;
}
} // namespace

// The map's std::less<> allows a search by string_view without building a string. An unknown name
// gives null, and the caller decides whether that is an error.
const Effect* EffectLibrary::find(std::string_view name) {
    auto& l = library();
    auto it = l.byName.find(name);
    return it == l.byName.end() ? nullptr : it->second;
}
const Effect* EffectLibrary::find(int id) {
    auto& l = library();
    auto it = l.byId.find(id);
    return it == l.byId.end() ? nullptr : it->second;
}
const std::vector<std::shared_ptr<const Effect>>& EffectLibrary::all() { return library().effects; }

} // namespace fm
