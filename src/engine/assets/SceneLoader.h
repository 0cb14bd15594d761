#pragma once
// Loading a scene by address: its file and every template file it names are read on the loading
// worker while the game goes on; then, at the end of a frame, the scene replaces everything but the
// objects kept across loads, and every module is told the scene was cleared, so each manager is built
// afresh. A held load waits, ready, until allowActivation(). A scene that fails to load is reported and
// leaves the current scene alone.
#include "engine/assets/JsonFields.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace fm {

enum class SceneActivation { Immediate, Held };

class SceneLoad {
public:
    const std::string& address() const { return address_; }
    /// Every file is read (or the load failed).
    bool done() const { return ready_ || failed_; }
    /// 0..1: the share of the scene's files read so far.
    float progress() const;
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    /// Lets a held load replace the scene once it is ready.
    void allowActivation() { allowed_ = true; }
    bool activationAllowed() const { return allowed_; }
    /// The scene has replaced the previous one.
    bool activated() const { return activated_; }

private:
    friend class SceneLoader;
    /// Asks for the template files once the scene file is in, and notes when every file is read.
    void advance();
    std::string address_;
    int priority_ = 0;
    bool allowed_ = true, ready_ = false, failed_ = false, activated_ = false, templatesAsked_ = false;
    std::string error_;
    struct Files;
    std::shared_ptr<Files> files_;
};

class SceneLoader {
public:
    static std::shared_ptr<SceneLoad>
    loadAsync(std::string address, SceneActivation activation = SceneActivation::Immediate, int priority = 0);
    /// Reads and replaces at once. Only between frames (start-up, tests, tools); throws DataError.
    static void loadNow(const std::string& address);
    /// Builds a scene's templates and objects without activating anything, into `report` (content checks).
    static void check(const std::string& address, DataReport& report);
    /// Address of the scene now running; empty before the first load.
    static const std::string& currentAddress();
    /// Raised after a scene has replaced the previous one.
    static Event<const std::string&>& loaded();
    /// Called by the engine at the end of a frame: advances pending loads, activating at most one.
    static void update();
};

} // namespace fm
