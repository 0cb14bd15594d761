/*
 * Plays sounds on a pool of slots that grows on demand and is then reused. start() picks a slot,
 * sets up its voice and returns a handle made of the slot's number and a serial; playing(), stop()
 * and move() find the slot again through slotOf(). Each start gives the slot a new serial, so a
 * handle to a sound that has been replaced no longer matches and does nothing.
 */
#include "engine/audio/OneShots.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"

#include <algorithm>
#include <vector>

namespace fm {
namespace {

struct Slot {
    Voice voice;
    std::uint32_t serial = 0;
    std::uint64_t startedOrder = 0;
};

struct Pool {
    std::vector<Slot> slots;
    std::uint32_t nextSerial = 1;
    std::uint64_t nextOrder = 1;
};

Pool& pool() {
    static Pool p;
    return p;
}

/// Index of a channel that is silent, or else of the one started longest ago.
std::size_t pickSlot() {
    Pool& p = pool();
    for (std::size_t i = 0; i < p.slots.size(); ++i)
        if (!p.slots[i].voice.playing()) return i;
    if (p.slots.size() < OneShots::capacity) {
        // Growing may move the slots in memory, so callers get an index and look the slot up
        // afterwards.
        p.slots.emplace_back();
        return p.slots.size() - 1;
    }
    auto oldest = std::min_element(p.slots.begin(), p.slots.end(),
                                   [](const Slot& a, const Slot& b) { return a.startedOrder < b.startedOrder; });
    return static_cast<std::size_t>(oldest - p.slots.begin());
}

Slot* slotOf(std::uint32_t slot, std::uint32_t serial) {
    Pool& p = pool();
    // Handles count slots from 1: index 5 is slot 6, and 0 names none.
    if (slot == 0 || slot > p.slots.size()) return nullptr;
    Slot& s = p.slots[slot - 1];
    return s.serial == serial ? &s : nullptr;
}

} // namespace

OneShot OneShots::start(const AudioClip& clip, float volume, float pitch, std::optional<glm::vec3> position,
                        Rolloff rolloff) {
    OneShot shot;
    pitch = std::clamp(pitch, 0.1f, 10.0f);
    // Set before the early returns, so a sound that cannot start still reports its length: 3
    // seconds at pitch 2 is 1.5.
    shot.length = clip.length() / pitch;
    if (clip.empty()) return shot;
    std::size_t index = pickSlot();
    Slot& slot = pool().slots[index];
    if (!slot.voice.open()) return shot;
    slot.voice.stop();
    if (position)
        slot.voice.setPositional(*position, rolloff);
    else
        slot.voice.setFlat();
    slot.voice.setGain(std::max(volume, 0.0f));
    slot.voice.setPitch(pitch);
    slot.voice.start(clip, false);
    slot.serial = pool().nextSerial++;
    slot.startedOrder = pool().nextOrder++;
    shot.slot_ = static_cast<std::uint32_t>(index + 1);
    shot.serial_ = slot.serial;
    return shot;
}

bool OneShots::playing(const OneShot& shot) {
    Slot* s = slotOf(shot.slot_, shot.serial_);
    return s && s->voice.playing();
}

void OneShots::stop(const OneShot& shot) {
    if (Slot* s = slotOf(shot.slot_, shot.serial_)) s->voice.stop();
}

void OneShots::move(const OneShot& shot, glm::vec3 position) {
    if (Slot* s = slotOf(shot.slot_, shot.serial_)) s->voice.setPosition(position);
}

// The counters go on, so handles from before cannot match a new slot.
void OneShots::reset() { pool().slots.clear(); }

bool OneShot::playing() const { return OneShots::playing(*this); }
void OneShot::stop() { OneShots::stop(*this); }

} // namespace fm
