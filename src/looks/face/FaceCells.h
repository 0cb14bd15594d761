#pragma once
// The poses a face can show. Eyelids and mouths each have a small fixed set of cells; the face pieces
// turn a cell into the shapes shown on the head (see FacePieces).
#include <cstdint>

namespace fm {

enum class LidPose : std::uint8_t { Open, Quarter, Half, Closed, Happy, Angry, Sad, Shocked };
enum class MouthCell : std::uint8_t { Rest, Talk1, Talk2, Talk3, Wide0, Wide1, Wide2 };

/// Emotions a face can show; the numbers are those the emote and chat code send.
enum class Emotion : std::uint8_t {
    None = 0,
    Laughing = 1,
    Crying = 2,
    Thinking = 3,
    Glee = 4,
    Shocked = 5,
    Worried = 6,
    Proud = 7,
    Shy = 8,
    Sigh = 9,
    Question = 10,
    Pumped = 11
};

/// How many eye styles, mouth styles and noses the face pieces offer (files numbered from 0).
inline constexpr int eyeTypeCount = 17;
inline constexpr int mouthTypeCount = 8;
inline constexpr int noseTypeCount = 6;

} // namespace fm
