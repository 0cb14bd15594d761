#pragma once
// ReadableSign: something that speaks through the conversation window with nobody behind it: a notice,
// a construction site's box, a donation or swap box, the competition book, a work table or a held item
// with a text. Reading starts a talk with the sign character; the competition book speaks first, then
// a construction site, then the donation box, and otherwise the sign's own text.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class ConversationObject;
class DonateSwapConvo;

class ReadableSign : public Behaviour {
public:
    /// What the sign says (a conversation name).
    std::string signConvo;
    bool isCompBook = false;
    /// The tile of the construction site this sign stands on; -1 for none.
    int constructX = -1, constructY = -1;
    FIELDS(signConvo, isCompBook, constructX, constructY)
    /// A donation or swap box on the same object, found when the sign starts.
    Ref<DonateSwapConvo> donate;

    void onStart() override;
    void readSign() const;
    /// Reads a sign made of these parts: work tables and held items that show a text read this way.
    static void readSign(const ConversationObject* signConvo, bool isCompBook = false, ivec2 construct = {-1, -1},
                         const DonateSwapConvo* donate = nullptr);
};

} // namespace fm
