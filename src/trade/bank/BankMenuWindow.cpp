// The bank window's buttons: the keypad, the modes, confirming and closing. Each is bound to its
// operation once, when the window starts.
#include "trade/bank/BankMenu.h"
#include "ui/buttons/InvButton.h"

#include <fmt/format.h>

#include <functional>

namespace fm {

// Opens the window for a conversation, as account or as donation, and connects its buttons to
// BankMenu's operations. Buttons are found by their path under the window, so those paths must
// match the authored layout.
void BankMenu::openFromConversation(bool donate) {
    if (!menu) return;
    if (donate)
        menu->openAsDonations();
    else
        menu->open();
}

void BankMenu::wireButtons() {
    if (!window) return;
    const auto bind = [this](const std::string& path, std::function<void()> action) {
        Object* found = window->find(path);
        // A path that finds nothing, or an object without an InvButton, is passed over silently.
        if (auto* button = found ? found->get<InvButton>() : nullptr) button->onButtonPress.subscribe(this, action);
    };
    // Each action captures its digit by value, so every key keeps its own number after the loop
    // ends.
    for (int digit = 0; digit <= 9; ++digit)
        bind(fmt::format("Card/Digits/Digit{}", digit), [this, digit] { toAccountButton(digit); });
    bind("Card/Digits/Clear", [this] { clear(); });
    bind("Card/Digits/Max", [this] { max(); });
    bind("Card/Modes/Deposit", [this] { depositButton(); });
    bind("Card/Modes/Withdraw", [this] { withdrawButton(); });
    bind("Card/Modes/Convert", [this] { convertButton(); });
    bind("Card/Confirm", [this] { confirmButton(); });
    bind("Card/Close", [this] { close(); });
    bind("Conversion/Card/Yes", [this] { confirmConversionButton(); });
    bind("Conversion/Card/No", [this] { cancelConversionButton(); });
}

} // namespace fm
