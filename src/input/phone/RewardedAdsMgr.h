#pragma once
// Rewarded adverts: a player who watches an advert to the end gets a reward. AdMgr starts the advert
// service once; RewardedAdsMgr keeps at most one advert loaded, shows it when a feature spends one
// (ShowAd with the action to run) and runs that action in the frame after the advert completed. The
// service's callbacks only record what happened; the frame step acts on it. Whatever way a showing
// ends, completed, skipped or failed, the next advert is loaded, so the offer never dries up.
// There is no advert network: the service in use is the engine's built-in card (engine/ads).
#include "engine/ads/AdService.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>

namespace fm {

class AdMgr : public Behaviour, public AdInitListener {
public:
    std::string _androidGameId = "fenmoor-android", _iOSGameId = "fenmoor-ios";
    bool _testMode = true;
    std::string _gameId;
    FIELDS(_androidGameId, _iOSGameId, _testMode)

    void onCreate() override;
    void InitializeAds();
    void onInitializationComplete() override;
    void onInitializationFailed(AdLoadError error, std::string_view message) override;
};

class RewardedAdsMgr : public Behaviour, public AdUnitListener {
public:
    static RewardedAdsMgr* Instance;
    /// An advert is on screen (the save system does not autosave then).
    static bool bShowing;

    std::string _androidAdUnitId = "Rewarded_Android", _iOSAdUnitId = "Rewarded_iOS";
    FIELDS(_androidAdUnitId, _iOSAdUnitId)
    std::string _adUnitId;
    /// An advert is loaded and not yet shown.
    bool HasRewardAd = false;
    std::function<void()> onAdComp;
    bool bHasRewardInvoke = false;
    bool bNeedLoadReward = true;

    /// Shows the loaded advert; `onComp` runs in the frame after it completes. Does nothing (and never
    /// runs the action) while no advert is loaded.
    void ShowAd(std::function<void()> onComp);

    void onAdLoaded(std::string_view unit) override;
    void onAdFailedToLoad(std::string_view unit, AdLoadError error, std::string_view message) override;
    void onShowComplete(std::string_view unit, AdShowCompletion state) override;
    void onShowFailure(std::string_view unit, AdShowError error, std::string_view message) override;

    /// One frame: a due reward runs, then a due load is asked for.
    void step();

private:
    void onCreate() override;
    void onDestroy() override;
    void onFrame() override { step(); }
};

} // namespace fm
