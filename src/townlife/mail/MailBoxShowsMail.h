#pragma once
// MailBoxShowsMail: the mailbox by the player's home. Its flag stands up while an unread letter waits
// and lies down otherwise; interacting with the mailbox opens the mail window. Each peer's mailbox shows
// that peer's own mail. Laid on the mailbox tile object's view; published in `showsMail` while enabled.
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string_view>

namespace fm {

class TileObjectView;

class MailBoxShowsMail : public Behaviour {
public:
    static MailBoxShowsMail* showsMail;
    static constexpr std::string_view tileObjectKey = "mailbox";

    /// The model with and without waiting mail (its raised and lowered flag).
    Ref<Object> hasMailBox, noMailBox;
    /// Mail waits: the button prompt reads it.
    bool hasMail = false;

    /// Shows the waiting-mail look while the window is closed and an unread letter is in the mailbox.
    void refresh();
    /// Adds the mailbox's behaviour to a tile object view of the mailbox.
    static void fitTo(Object& view, std::string_view key);
    /// Whether a tile holds the mailbox.
    static bool isMailboxAt(int x, int y);
    /// The interact button: opens the mail window when the mailbox is a reach in front of the player.
    static bool useAhead(const Object& player);

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t subscription_ = 0;
};

} // namespace fm
