#pragma once
// The game's action set: named actions grouped in maps, each bound to device controls by path. The
// definition is data (data/input/actions.json); the live set reads the engine's raw controls once a
// frame, the first time anything asks, so every reader of one frame sees the same press.
//
// A binding is a single control path, the head of a composite (four following part bindings named
// up, down, left and right make one 2D vector), or one of those parts. A binding may carry an override
// path, which then replaces its authored path; overrides come from the player's rebinding.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Json;
class ActionMap;

struct InputBinding {
    std::string id;
    std::string path;
    std::string overridePath;
    /// "2DVector" on the head of a composite, else empty.
    std::string composite;
    /// "up", "down", "left" or "right" on a composite part, else empty.
    std::string part;
    /// What a held control contributes to a value action (the quick-bar keys give their slot number).
    float scale = 1;

    const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
    bool isPart() const { return !part.empty(); }
};

enum class ActionType { Button, Value };
enum class ActionPhase { Waiting, Started, Performed };

/// One named action: its bindings and, once a frame, its phase, its value and whether it fired.
class InputAction {
public:
    std::string name;
    std::string id;
    ActionType type = ActionType::Button;
    /// Seconds a button must be held before it performs; 0 performs at once.
    float holdSeconds = 0;
    std::vector<InputBinding> bindings;

    bool enabled() const;
    ActionMap& map() const { return *map_; }
    /// True only in the frame in which the action performed.
    bool triggered();
    ActionPhase phase();
    glm::vec2 readVector();
    float readFloat();

private:
    friend class ActionMap;
    void refresh();
    void evaluate();
    bool anyPressedThisFrame() const;
    ActionMap* map_ = nullptr;
    std::uint64_t frame_ = ~0ull;
    bool wasActuated_ = false;
    double actuatedSince_ = 0;
    bool triggered_ = false;
    ActionPhase phase_ = ActionPhase::Waiting;
    glm::vec2 value_{0};
};

/// A named group of actions enabled and disabled together ("Controls" for play, "UI" for windows).
class ActionMap {
public:
    std::string name;
    std::string id;
    std::vector<std::unique_ptr<InputAction>> actions;
    bool enabled = false;

    InputAction* find(std::string_view actionName) const;
    void enable() { enabled = true; }
    void disable();
    InputAction& add(std::string actionName, ActionType type);
};

struct ControlScheme {
    std::string name;
    std::vector<std::string> devices;
};

class ActionSet {
public:
    std::vector<std::unique_ptr<ActionMap>> maps;
    std::vector<ControlScheme> schemes;

    /// Builds the set from its definition; throws a DataError naming `source` and the entry at fault.
    static std::unique_ptr<ActionSet> parse(const Json& definition, std::string_view source);
    ActionMap* findMap(std::string_view mapName) const;
    /// "Map/Action" or a bare action name searched in every map.
    InputAction* findAction(std::string_view nameOrPath) const;
    int schemeIndex(std::string_view schemeName) const;
    void enable();
    void disable();
    /// Drops every override path.
    void removeAllOverrides();
};

/// The value a single control path reads now: buttons and axes by path, the pointer, the wheel and the
/// sticks as vectors.
glm::vec2 readControl(std::string_view path);

} // namespace fm
