// The day of a festival on every peer: the guide's conversations follow the hour, the morning banner
// calls everyone to the band stand, each player may collect one gift from the guide until 14:59 when
// their peer was there by late morning, and the evening ends in fireworks (Island Day) or an aurora
// (Sky Fest, whose afternoon also fills the sky with paper lanterns that the host keeps going).
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/events/PaperLantern.h"
#include "townlife/events/TownEventManager.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>

namespace fm {

namespace {

int hour() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0; }
int minute() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentMinute : 0; }

/// The conversations and the gift of one festival's day.
struct DayPlan {
    const std::string *morning, *getGift, *giftWontFit, *noon, *afternoon, *evening;
    const std::string* giftKey;
    /// The gift is handed out from this hour.
    int giftFrom;
    const char* banner;
};

DayPlan planOf(const TownEventManager& m, TownEventManager::TownEventType type) {
    if (type == TownEventManager::TownEventType::SkyFest)
        return {&m.skyFest_MorningConvo,
                &m.skyFest_GetKiteConvo,
                &m.skyFest_KiteWontFitConvo,
                &m.skyFest_NoonConvo,
                &m.skyFest_AfterNoonConvo,
                &m.skyFest_EveningConvo,
                &m.kiteKitItem,
                11,
                "Today is Sky Fest!"};
    return {&m.islandDay_MorningConvo,
            &m.islandDay_GetSnagConvo,
            &m.islandDay_SnagWontFitConvo,
            &m.islandDay_NoonConvo,
            &m.islandDay_AfterNoonConvo,
            &m.islandDay_EveningConvo,
            &m.snagItem,
            12,
            nullptr};
}

void banner(const std::string& title, const std::string& sub, ASound* sound, float secondsToShow) {
    if (NotificationManager* notices = NotificationManager::manage)
        notices->makeTopNotification(title, sub, sound, secondsToShow);
}

ASound* soundNamed(const std::string& name) {
    const SoundManager* sounds = SoundManager::Instance;
    return sounds && !name.empty() ? sounds->find(name) : nullptr;
}

std::string islandDayTitle() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    std::string pattern = TransLoaderHalper::ToTrans("It's {0} Day!");
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos)
        pattern.replace(at, 3, sharer ? sharer->islandName.get() : std::string());
    return pattern;
}

} // namespace

Routine TownEventManager::festivalDay(TownEventType type) {
    const DayPlan plan = planOf(*this, type);
    const bool sky = type == TownEventType::SkyFest;
    // 1. The hour this peer arrived at the festival decides whether its gift is still to be had.
    arrivalHour_ = hour();
    if (isOn(type)) setGuideConvo(*plan.morning);
    // 2. The morning banner, once the day's first minutes are past.
    while (isOn(type) && hour() == 7 && minute() <= 2) co_await nextFrame();
    if (isOn(type)) {
        const std::string title = sky ? TransLoaderHalper::ToTrans(plan.banner) : islandDayTitle();
        banner(title, TransLoaderHalper::ToTrans("Everyone, please join us at the Band Stand to celebrate"),
               soundNamed(specialEventChime), 10);
        if (hostOrAloneHere() && NPCManager::manage) NPCManager::manage->clearAllActiveNPCWantToWalkIntoForBandStand();
    }
    // 3. The gift from late morning, for a peer that came by then.
    while (isOn(type) && hour() < plan.giftFrom) co_await seconds(1);
    if (isOn(type) && arrivalHour_ <= 11) snagAvaliable = true;
    // 4. The guide offers the gift while it lasts, or asks to make room for it.
    const Inventory* pockets = Inventory::instance();
    const int gift = pockets ? pockets->idOfKey(*plan.giftKey) : -1;
    while (isOn(type) && hour() <= 14 && snagAvaliable) {
        const bool fits = pockets && gift >= 0 && pockets->checkIfItemCanFit(gift, 1);
        setGuideConvo(fits ? *plan.getGift : *plan.giftWontFit);
        co_await nextFrame();
    }
    if (isOn(type)) setGuideConvo(*plan.noon);
    // 5. The afternoon; Sky Fest's lanterns take to the sky.
    while (isOn(type) && hour() < 15) co_await seconds(1);
    if (isOn(type)) {
        if (sky) {
            std::string sub = TransLoaderHalper::ToTrans("Speak to {0} to learn the rules!");
            if (const std::size_t at = sub.find("{0}"); at != std::string::npos)
                sub.replace(at, 3, NPCManager::residentName(kHostResident));
            banner(TransLoaderHalper::ToTrans("The Flying Lantern event has started!"), sub,
                   soundNamed("compWhistleSound"), 5);
        }
        setGuideConvo(*plan.afternoon);
        if (sky) startRoutine(HandleSkyFestLanterns(), "lanterns");
    }
    // 6. The evening show over the town, with the festival's music.
    while (isOn(type) && hour() < 20) co_await seconds(1);
    if (isOn(type)) {
        endShow();
        if (sky)
            startRoutine(auroraFade(), "aurora");
        else
            startShow(fireworks);
        setGuideConvo(*plan.evening);
        if (MusicManager* music = MusicManager::manage) music->playCompMusic();
    }
    // 7. Until the next day's set-up ends the festival.
    while (isOn(type)) co_await seconds(1);
    endShow();
    if (MusicManager* music = MusicManager::manage) music->stopCompMusic();
}

bool TownEventManager::hostOrAloneHere() { return !Network::isActive() || Network::isHost(); }

void TownEventManager::startShow(const std::string& templateName) {
    CameraController* camera = CameraController::control;
    const Object* source = templateName.empty() ? nullptr : Scene::current().findTemplate(templateName);
    if (!source || !camera) return;
    Object* show = Scene::current().instantiate(*source, &camera->object());
    if (!show) return;
    show->setLocalPosition(vec3(0));
    eventSpecialEffect = show;
}

void TownEventManager::endShow() {
    if (Object* show = eventSpecialEffect.get()) show->destroy();
    eventSpecialEffect = {};
    stopRoutines("aurora");
    if (Object* sky = auroraObject_.get()) sky->setActive(false);
}

// The aurora fades in over 25 s.
Routine TownEventManager::auroraFade() {
    if (!auroraObject_) {
        Object* sky = Scene::current().create("Aurora");
        auto* curtain = sky->add<SkyAurora>();
        if (!Aurora.empty()) curtain->model = Aurora;
        auroraObject_ = sky;
    }
    Object* sky = auroraObject_.get();
    SkyAurora* curtain = sky ? sky->get<SkyAurora>() : nullptr;
    if (!curtain) co_return;
    sky->setActive(true);
    curtain->alpha = 0;
    for (float timer = 0; timer <= 1; timer += Time::delta() / 25.0f) {
        curtain->alpha = std::clamp(timer, 0.0f, 1.0f);
        co_await nextFrame();
    }
    curtain->alpha = 1;
}

// Host: lanterns rise around the players from the afternoon until midnight, at most 53 at a time.
Routine TownEventManager::HandleSkyFestLanterns() {
    if (!hostOrAloneHere()) co_return;
    laternsActive = true;
    while (townEventOn_ == TownEventType::SkyFest && hour() > 14) {
        co_await seconds(2);
        std::erase_if(allLanterns, [](const Ref<PaperLantern>& l) { return !l; });
        if (allLanterns.size() >= 50 || PaperLanternGo.empty()) continue;
        const int count = Random::range(0, 5);
        for (int i = 0; i < count; ++i)
            if (PaperLantern* lantern = PaperLantern::spawn(PaperLanternGo, GetRandomLanternLocation()))
                allLanterns.emplace_back(lantern);
    }
    laternsActive = false;
    while (townEventOn_ == TownEventType::SkyFest) co_await seconds(2);
    for (const Ref<PaperLantern>& lantern : allLanterns)
        if (lantern) Network::destroy(lantern->object());
    allLanterns.clear();
}

} // namespace fm
