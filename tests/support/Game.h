#pragma once
// The single-peer harness: boots the shipped scene and data as the program does, with a stepped clock
// (1/60 s a frame, and the only clock the game reads: see Time::stepped), a temporary persistent folder, a pinned date
// and language, and drawing on or off. Scenarios step frames and wait for conditions, never for wall-clock time.
// Managers are static, so one harness runs at a time in a process.
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fm::test {

class TempFolder;

struct GameOptions {
    /// Open a window and draw (off screen under the test environment). The picture is drawn only when
    /// looked at: a screenshot, or the screen's pixels or counts read, draws the moment the last frame left.
    bool drawing = false;
    /// The scene to boot; the program boots the boot scene.
    std::string scene = "scenes/boot.json";
    /// Seconds per stepped frame.
    float frameSeconds = 1.0f / 60.0f;
    std::string language = "en";
    /// The device's date, pinned (local time, no zone offset).
    int year = 2026, month = 6, day = 15, hour = 9;
    /// The player's saves and preferences: a fresh temporary folder when empty, else this one (so a
    /// scenario can start the game again for the same player).
    std::string home{};
    /// Runs each frame in place of the harness's own (with whether it is drawn). A peer child that
    /// plays a whole game passes its parent's rounds this way, so the parent hears from it every frame
    /// rather than only once its part is over.
    std::function<void(bool drawn)> frame{};
};

class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Runs `frames` frames of the stepped clock.
    /// Steps frames without drawing them, for waits whose pictures nobody looks at; the next step or
    /// screenshot draws again.
    void stepUnseen(int frames = 1);
    void step(int frames = 1);
    /// Steps until `condition` holds, at most `maxFrames`; true when it came to hold.
    bool waitFor(const std::function<bool()>& condition, int maxFrames = 1800);
    /// Steps until the scene at `address` has replaced the previous one.
    /// The same wait with no frame drawn.
    bool waitForUnseen(const std::function<bool()>& condition, int maxFrames = 1800);
    bool waitForScene(const std::string& address, int maxFrames = 1800);

    /// Presses a key ("e", "space", "upArrow") for `frames` frames, then lets it go for a frame.
    void press(const std::string& key, int frames = 1);
    /// Holds any control path ("<Keyboard>/w", "<Mouse>/rightButton") down, or lets it go.
    void hold(const std::string& path, bool down);
    /// Clicks the middle of the named interface element with the mouse; false when no active one has that name.
    bool tap(const std::string& widget);
    /// The same for an element found otherwise (where several share a name); false for none.
    bool tap(Object* widget);
    /// Writes the screen as build/shots/<name>.png; false when nothing is drawn (drawing off).
    bool screenshot(const std::string& name);

    /// An active object by name, or null.
    Object* find(const std::string& name) const;
    template <class T> T* findBehaviour() const { return Scene::current().findObjectOfType<T>(); }

    /// The temporary folder that stands for the player's saves and preferences.
    const std::string& home() const;
    std::uint64_t frames() const { return frames_; }
    const GameOptions& options() const { return options_; }

private:
    GameOptions options_;
    std::unique_ptr<TempFolder> home_;
    std::uint64_t frames_ = 0;
    bool lastFrameDrawn_ = false;
};

/// A loopback port that is free now (for servers a scenario starts).
int freeLoopbackPort(bool udp = false);

/// Clicks the middle of an interface element with the mouse (the left button unless another is
/// named), running `step` for each of the three frames a click takes (a peer's own frame in a group);
/// false when it has no rectangle.
bool tapWidget(Object* widget, const std::function<void()>& step, const char* button = "<Mouse>/leftButton");

} // namespace fm::test
