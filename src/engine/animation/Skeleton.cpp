/*
 * Flattens a tree of parts into a bone list and writes poses back onto it. Poses and skeletons
 * match by index alone, so a pose must come from a skeleton with the same bone order. Blending
 * works on single bones and needs no skeleton.
 */
#include "engine/animation/Skeleton.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"

namespace fm {

BonePose blendBone(const BonePose& a, const BonePose& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return {math::lerp(a.position, b.position, t), math::slerp(a.rotation, b.rotation, t),
            math::lerp(a.scale, b.scale, t)};
}

namespace {
void collect(Object& parent, int parentIndex, Skeleton& out) {
    for (Object* child : parent.children()) {
        Bone bone;
        bone.name = child->name;
        bone.parent = parentIndex;
        bone.bind = {child->localPosition(), child->localRotation(), child->localScale()};
        bone.part = Ref<Object>(child);
        out.add(std::move(bone));
        // The bone was just added, so size() - 1 is its index and becomes its children's parent:
        // hips at 1 gives spine parent 1.
        collect(*child, out.size() - 1, out);
    }
}
} // namespace

Skeleton Skeleton::fromParts(Object& root) {
    Skeleton s;
    // The animated object itself is bone "." (a swinging seat, a bouncing button).
    s.add({".", -1, {root.localPosition(), root.localRotation(), root.localScale()}, Ref<Object>(&root)});
    collect(root, 0, s);
    return s;
}

int Skeleton::indexOf(std::string_view name) const {
    for (int i = 0; i < size(); ++i)
        if (bones_[i].name == name) return i;
    return -1;
}

void Skeleton::apply(const Pose& pose) const {
    for (std::size_t i = 0; i < bones_.size() && i < pose.bones.size(); ++i) {
        Object* part = bones_[i].part.get();
        std::uint8_t ch = pose.touched[i];
        // Skips parts that no longer exist and bones nothing animated.
        if (!part || !ch) continue;
        const BonePose& b = pose.bones[i];
        if ((ch & kPosition) && part->localPosition() != b.position) part->setLocalPosition(b.position);
        if ((ch & kRotation) && part->localRotation() != b.rotation) part->setLocalRotation(b.rotation);
        if ((ch & kScale) && part->localScale() != b.scale) part->setLocalScale(b.scale);
    }
}

// The touched flags stay 0, so applying this pose as it is writes nothing; channels must be marked
// first.
Pose Skeleton::bindPose() const {
    Pose p;
    p.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) p.bones[i] = bones_[i].bind;
    return p;
}

} // namespace fm
