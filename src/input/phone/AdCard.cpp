/*
 * Shows a notice whenever the built-in advert service raises cardShown, and reports back how it
 * ended. show() restarts the watch time, onFrame advances it and updates the bar, button and
 * countdown, and finish() or skip() hides the card and tells the service. The card's active state
 * is the only record of whether a notice is running, so both endings check it first.
 */
#include "input/phone/AdCard.h"

#include "engine/ads/AdService.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
struct Notice {
    const char* headline;
    const char* body;
};
// Notices from the island's own notice board, shown in turn.
constexpr Notice notices[] = {
    {"The Gull & Kettle is open!", "Tea, toast and a view of the harbour. Seagulls not permitted at the tables."},
    {"Lost: one enormous pumpkin", "Last seen rolling towards the beach. Answers to nothing. Reward in jam."},
    {"Knit night at the lighthouse", "Bring wool, bring snacks, bring a lamp of your own. The keeper snores."},
    {"Fresh paint on the old pier", "Mind your step and your sleeves until Thursday, or at least until it dries."},
};
} // namespace

REGISTER_BEHAVIOUR(AdCard)

void AdCard::onStart() {
    if (card) card->setActive(false);
    if (finishButton) finishButton->clicked.subscribe(this, [this] { finish(); });
    if (skipButton) skipButton->clicked.subscribe(this, [this] { skip(); });
    // This subscription is what leads to show(); if no built-in service exists at this point, the
    // card stays hidden.
    if (BuiltInAdService* service = BuiltInAdService::builtIn())
        service->cardShown.subscribe(this, [this](const std::string&) { show(); });
}

bool AdCard::showing() const { return card && card->activeSelf(); }

void AdCard::show() {
    watched_ = 0;
    // The remainder wraps the counter: with four notices, the fifth showing returns to the first.
    const Notice& n = notices[static_cast<std::size_t>(notice_) % std::size(notices)];
    ++notice_;
    if (headline) headline->setText(TransLoaderHalper::ToTrans(n.headline));
    if (body) body->setText(TransLoaderHalper::ToTrans(n.body));
    if (card) card->setActive(true);
}

void AdCard::onFrame() {
    if (!showing()) return;
    BuiltInAdService* service = BuiltInAdService::builtIn();
    // The service may end the advert by itself. The card then just disappears, reporting neither a
    // finish nor a skip.
    if (!service || !service->showing()) {
        if (card) card->setActive(false);
        return;
    }
    // Unscaled time keeps the card running when game time is slowed or paused.
    watched_ += Time::unscaledDelta();
    // The lower bound avoids dividing by zero when watchSeconds is 0. With 5 seconds to watch, 2
    // watched fill 0.4 of the bar.
    if (progressFill) progressFill->fillAmount = std::clamp(watched_ / std::max(watchSeconds, 0.01f), 0.0f, 1.0f);
    if (finishButton) finishButton->interactable = canFinish();
    if (countdown) {
        // Rounded up, so 4.2 of 5 seconds still shows 1, and the number gives way to the sprite
        // only when canFinish() turns true.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, watchSeconds - watched_)));
        countdown->setText(left > 0 ? std::to_string(left) : std::string{"<sprite=13>"});
    }
}

void AdCard::finish() {
    if (!showing() || !canFinish()) return;
    // Hidden before the service is told, so a second press finds showing() false and the same card
    // cannot report twice.
    if (card) card->setActive(false);
    if (BuiltInAdService* service = BuiltInAdService::builtIn()) service->finish();
}

void AdCard::skip() {
    if (!showing()) return;
    if (card) card->setActive(false);
    if (BuiltInAdService* service = BuiltInAdService::builtIn()) service->skip();
}

} // namespace fm
