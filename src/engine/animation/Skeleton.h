#pragma once
// Skeleton: the bones of a figure. A model's named parts double as bones, so a skeleton is read off
// the part objects below a figure's root: each bone keeps its name, its parent bone's index and its
// bind pose (the part's local transform as built).
#include "engine/animation/Pose.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Object;

struct Bone {
    std::string name;
    /// Index of the parent bone; -1 only for bone 0, the animated object itself.
    int parent = -1;
    BonePose bind;
    Ref<Object> part;
};

class Skeleton {
public:
    /// Bone 0 is `root` itself, named "."; then every descendant (depth first, parents before children).
    static Skeleton fromParts(Object& root);

    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Bone>& bones() { return bones_; }
    int size() const { return static_cast<int>(bones_.size()); }
    /// Index of the bone with this name, or -1.
    int indexOf(std::string_view name) const;
    /// The bind pose of every bone.
    Pose bindPose() const;
    void add(Bone bone) { bones_.push_back(std::move(bone)); }
    /// Writes the channels the pose marks as animated onto the part objects (skipping unchanged ones).
    void apply(const Pose& pose) const;

private:
    std::vector<Bone> bones_;
};

} // namespace fm
