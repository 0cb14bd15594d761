/*
 * Turns the advert service's callbacks into flags that step() consumes once a frame.
 * bNeedLoadReward starts out true, so the first frame asks for a load; onAdLoaded then sets
 * HasRewardAd, ShowAd spends it, and the callbacks that end a showing raise bNeedLoadReward again.
 * A completed showing also raises bHasRewardInvoke, which releases the action kept in onAdComp.
 */
#include "input/phone/RewardedAdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace fm {
namespace {
const char* loadErrorName(AdLoadError e) {
    switch (e) {
    case AdLoadError::Initialisation:
        return "INITIALIZE_FAILED";
    case AdLoadError::NoFill:
        return "NO_FILL";
    case AdLoadError::Internal:
        return "INTERNAL_ERROR";
    default:
        return "UNKNOWN";
    }
}
const char* showErrorName(AdShowError e) {
    switch (e) {
    case AdShowError::NotReady:
        return "NOT_READY";
    case AdShowError::VideoPlayer:
        return "VIDEO_PLAYER_ERROR";
    case AdShowError::NoConnection:
        return "NO_CONNECTION";
    case AdShowError::Internal:
        return "INTERNAL_ERROR";
    default:
        return "UNKNOWN";
    }
}
} // namespace

REGISTER_BEHAVIOUR(AdMgr)
REGISTER_BEHAVIOUR(RewardedAdsMgr)

RewardedAdsMgr* RewardedAdsMgr::Instance = nullptr;
bool RewardedAdsMgr::bShowing = false;

void AdMgr::onCreate() { InitializeAds(); }

void AdMgr::InitializeAds() {
    _gameId = _androidGameId;
    AdService& service = AdService::current();
    // An AdMgr created once the service is initialised sets its own _gameId but starts nothing.
    if (!service.isInitialized() && service.isSupported()) service.initialize(_gameId, _testMode, this);
}

void AdMgr::onInitializationComplete() {
    log::info("Reward cards ready: they are built into the game, which contacts no advert network.");
}

void AdMgr::onInitializationFailed(AdLoadError error, std::string_view message) {
    log::info("Advert service failed to initialise: {} - {}", loadErrorName(error), message);
}

void RewardedAdsMgr::onCreate() {
    Instance = this;
    // Has to be set before the first step(), which loads by this name; the callbacks compare
    // against it too.
    _adUnitId = _androidAdUnitId;
}

void RewardedAdsMgr::onDestroy() {
    if (Instance == this) Instance = nullptr;
    bShowing = false;
}

void RewardedAdsMgr::ShowAd(std::function<void()> onComp) {
    if (!HasRewardAd) return;
    // Action and flags are in place before show(), so a callback arriving from inside that call
    // finds them and its changes are not overwritten.
    onAdComp = std::move(onComp);
    HasRewardAd = false;
    bShowing = true;
    AdService::current().show(_adUnitId, this);
}

void RewardedAdsMgr::step() {
    if (bHasRewardInvoke) {
        bHasRewardInvoke = false;
        // The action is moved out and the member emptied before the call, so an action that stores
        // a new one through ShowAd does not have it wiped afterwards.
        if (auto action = std::move(onAdComp)) {
            onAdComp = nullptr;
            action();
        }
    }
    if (bNeedLoadReward) {
        // Lowered before load(), so a failure reported from inside the call can raise it again for
        // the next frame.
        bNeedLoadReward = false;
        log::info("Loading Ad: {} (the built-in reward card; nothing is fetched)", _adUnitId);
        AdService::current().load(_adUnitId, this);
    }
}

void RewardedAdsMgr::onAdLoaded(std::string_view unit) {
    log::info("Ad Loaded: {} (the built-in reward card is ready)", unit);
    if (unit == _adUnitId) HasRewardAd = true;
}

void RewardedAdsMgr::onShowComplete(std::string_view unit, AdShowCompletion state) {
    bShowing = false;
    // Any ending is followed by a load, or a skipped advert would leave nothing to show again.
    bNeedLoadReward = true;
    if (unit == _adUnitId && state == AdShowCompletion::Completed) {
        log::info("Reward card watched to the end.");
        bHasRewardInvoke = true;
    } else {
        // A showing that earned nothing drops its action, so it cannot be run by a later one.
        onAdComp = nullptr;
    }
}

void RewardedAdsMgr::onAdFailedToLoad(std::string_view unit, AdLoadError error, std::string_view message) {
    bShowing = false;
    log::info("Error loading Ad Unit {}: {} - {}", unit, loadErrorName(error), message);
    bNeedLoadReward = true;
}

void RewardedAdsMgr::onShowFailure(std::string_view unit, AdShowError error, std::string_view message) {
    bShowing = false;
    log::info("Error showing Ad Unit {}: {} - {}", unit, showErrorName(error), message);
    onAdComp = nullptr;
    bNeedLoadReward = true;
}

} // namespace fm
