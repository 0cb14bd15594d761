#pragma once
// ConversationGenerator: the pools of conversations all residents share (greetings by weather, hour and
// friendship, chats, comments, request talk), from which a resident with nothing particular to say
// draws. The runner asks it for the greeting when no other conversation is due.
namespace fm {

class ConversationObject;

class ConversationGenerator {
public:
    /// A greeting for the resident by the day's event, weather, hour and friendship; null when none.
    static const ConversationObject* GetRandomGreeting(int npcNo);
};

} // namespace fm
