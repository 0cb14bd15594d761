#pragma once
// The engine loop. `run` drives frames from the wall clock, at most 60 a second; tests call `frame`
// with a stepped clock instead. Each frame: modules' beginFrame, fixed physics steps (0.02 s),
// frame callbacks and routines, animation, late frame, IK, drawing, end-of-frame routines, destroys.
#include <string>

namespace fm {

struct EngineConfig {
    std::string title = "Fenmoor";
    int width = 1280;
    int height = 720;
    /// Draw at all; false runs the same loop with no window or GL context.
    bool drawing = true;
    /// Where data/ lives; empty finds it beside the executable or in the source tree.
    std::string dataFolder;
    /// Folder for saves and preferences; empty uses the platform's own.
    std::string persistentFolder{};
};

class Engine {
public:
    /// Starts every module. On failure prints one clear message and returns false.
    static bool init(const EngineConfig& config);
    static const EngineConfig& config();
    static void shutdown();
    /// Runs until quit() is asked.
    static void run();
    /// One frame of `seconds` (capped at 0.1 s, as a long hitch must not flood physics steps). With
    /// `draw` false the frame runs whole but nothing is drawn, for stepping to a moment worth showing.
    static void frame(float seconds, bool draw = true);
    /// Draws the current moment again without advancing it: after frames stepped without drawing, the
    /// picture of where they left the game.
    static void redraw();
    /// Draws only the pictures somebody looks at (the test harness asks for it; the game draws every
    /// frame): a frame then draws nothing, and reading the screen (Renderer::readScreen, screenshot,
    /// lastFrame) draws the moment the last frame left first.
    static void setDrawOnlyWhenRead(bool on);
    static bool drawsOnlyWhenRead();
    static void quit();
    static bool quitting();
    static bool initialised();
    /// A fatal start-up error: shown once, and the program exits non-zero.
    [[noreturn]] static void fatal(const std::string& message);
};

} // namespace fm
