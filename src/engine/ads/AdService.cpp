/*
 * Keeps one advert service for the whole program, the built-in one by default. There a unit goes
 * through load, show, then finish or skip; both endings meet in end, which reports to the listener
 * given to show.
 */
#include "engine/ads/AdService.h"

namespace fm {
namespace {
std::unique_ptr<AdService>& slot() {
    static std::unique_ptr<AdService> service = std::make_unique<BuiltInAdService>();
    return service;
}
} // namespace

AdService& AdService::current() { return *slot(); }

void AdService::install(std::unique_ptr<AdService> service) {
    slot() = service ? std::move(service) : std::make_unique<BuiltInAdService>();
}

BuiltInAdService* BuiltInAdService::builtIn() { return dynamic_cast<BuiltInAdService*>(slot().get()); }

void BuiltInAdService::initialize(std::string_view, bool, AdInitListener* listener) {
    initialized_ = true;
    if (listener) listener->onInitializationComplete();
}

void BuiltInAdService::load(std::string_view unit, AdUnitListener* listener) {
    // The card is part of the game, so it is always ready.
    loaded_ = std::string(unit);
    if (listener) listener->onAdLoaded(unit);
}

void BuiltInAdService::show(std::string_view unit, AdUnitListener* listener) {
    if (showing_ || loaded_ != unit) {
        if (listener)
            listener->onShowFailure(unit, AdShowError::NotReady, showing_ ? "a card is already showing" : "not loaded");
        return;
    }
    // Each load serves one show: the same unit must be loaded again before the next.
    loaded_.clear();
    showing_ = true;
    unit_ = std::string(unit);
    listener_ = listener;
    if (listener_) listener_->onShowStart(unit_);
    cardShown.raise(unit_);
}

void BuiltInAdService::finish() { end(AdShowCompletion::Completed); }
void BuiltInAdService::skip() { end(AdShowCompletion::Skipped); }

void BuiltInAdService::end(AdShowCompletion how) {
    if (!showing_) return;
    showing_ = false;
    AdUnitListener* listener = listener_;
    listener_ = nullptr;
    // The state is cleared and the unit copied before the callback, because the listener may start
    // another show from inside it, which would overwrite unit_.
    const std::string unit = unit_;
    if (listener) listener->onShowComplete(unit, how);
}

} // namespace fm
