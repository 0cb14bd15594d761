#pragma once
// The emotes a character plays, by the number the emote buttons and chat send (the body animator's
// "Emotion"). Each number plays its own clip, whose events show the face that goes with it. The open
// bag and the broken-tool reaction are played by the game itself, not picked by the player.
namespace fm {

enum class Emote : int {
    Laugh = 1,
    Angry,
    Cry,
    Wave,
    OpenBag,
    BrokenTool,
    Clap,
    Think,
    Shocked,
    Worried,
    Proud,
    Shy,
    Sigh,
    Question,
    Pumped,
    Glee,
    Dance,
    Bow
};

inline constexpr int emoteCount = 18;

/// A number the body animator has an emote for.
constexpr bool isEmote(int number) { return number >= 1 && number <= emoteCount; }
/// An emote a player may choose from the emote buttons.
constexpr bool isPlayerEmote(int number) {
    return isEmote(number) && number != static_cast<int>(Emote::OpenBag) &&
           number != static_cast<int>(Emote::BrokenTool);
}

} // namespace fm
