#pragma once
// Renderer-internal: the attribute locations every shader and every mesh's vertex array agree on.
namespace fm::shader {

inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv0 = 2;
inline constexpr unsigned kUv1 = 3;
inline constexpr unsigned kColour = 4;
inline constexpr unsigned kBoneIndices = 5;
inline constexpr unsigned kBoneWeights = 6;
/// Four columns, locations 8 to 11, one per instance.
inline constexpr unsigned kInstanceMatrix = 8;

} // namespace fm::shader
