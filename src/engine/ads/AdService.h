#pragma once
// AdService: the rewarded-advert service the game talks to. No advert network is reachable from the
// game, so the service is an interface: a game may be given any service that can initialise, load a
// unit, show it and report how it ended. The one shipped, BuiltInAdService, has no network at all: a
// load succeeds at once, and a show puts up a short card of the game's own that the player watches to
// the end or skips; the card's ending drives the same callbacks a real service would.
// Listeners must expect callbacks from inside any call below, and should only record what happened.
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace fm {

enum class AdShowCompletion { Completed, Skipped, Unknown };
enum class AdLoadError { Unknown, Initialisation, NoFill, Internal };
enum class AdShowError { Unknown, NotReady, VideoPlayer, NoConnection, Internal };

/// What an initialise call reports.
class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(AdLoadError, std::string_view /*message*/) {}
};

/// What loading and showing a unit report.
class AdUnitListener {
public:
    virtual ~AdUnitListener() = default;
    virtual void onAdLoaded(std::string_view /*unit*/) {}
    virtual void onAdFailedToLoad(std::string_view /*unit*/, AdLoadError, std::string_view /*message*/) {}
    virtual void onShowStart(std::string_view /*unit*/) {}
    virtual void onShowClick(std::string_view /*unit*/) {}
    virtual void onShowComplete(std::string_view /*unit*/, AdShowCompletion) {}
    virtual void onShowFailure(std::string_view /*unit*/, AdShowError, std::string_view /*message*/) {}
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual bool isInitialized() const = 0;
    virtual bool isSupported() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode, AdInitListener* listener) = 0;
    virtual void load(std::string_view unit, AdUnitListener* listener) = 0;
    virtual void show(std::string_view unit, AdUnitListener* listener) = 0;

    /// The service in use; the built-in one unless another was installed.
    static AdService& current();
    /// Installs a service (a test's, or a real network's on a device that has one); none restores the
    /// built-in one.
    static void install(std::unique_ptr<AdService> service);
};

/// The shipped service: no network, a built-in card. It loads at once; a show raises `cardShown` so
/// the game can put its card up, and the card calls finish or skip.
class BuiltInAdService : public AdService {
public:
    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return true; }
    void initialize(std::string_view gameId, bool testMode, AdInitListener* listener) override;
    void load(std::string_view unit, AdUnitListener* listener) override;
    void show(std::string_view unit, AdUnitListener* listener) override;

    /// A unit is on show: the card should appear; it ends with finish() or skip().
    Event<const std::string&> cardShown;
    bool showing() const { return showing_; }
    const std::string& unitShowing() const { return unit_; }
    /// The card was watched to the end.
    void finish();
    /// The card was closed early.
    void skip();

    /// The built-in service, or none while another is installed.
    static BuiltInAdService* builtIn();

private:
    void end(AdShowCompletion how);
    bool initialized_ = false;
    bool showing_ = false;
    std::string unit_, loaded_;
    AdUnitListener* listener_ = nullptr;
};

} // namespace fm
