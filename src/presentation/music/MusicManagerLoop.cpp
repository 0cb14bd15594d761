// The music of play: the fades of each channel, and the loop that follows danger, doors, silence
// between songs and the sunset, frame by frame, while the game runs.
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/music/MusicManager.h"

namespace fm {

namespace {
/// Silence between two outside songs, drawn anew after each: 240..359 s spent outside.
int drawSilence(RandomSource& random) { return random.range(240, 360); }
/// Waits on the music's clock, which runs on while the game is paused.
Routine wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += Time::unscaledDelta()) co_await nextFrame();
}
} // namespace

Routine MusicManager::fade(MusicSource* source, bool in, float seconds) {
    // The seconds are for the whole range from 0 to 1, so a 3 s fade-in that starts at 0.5 takes
    // 1.5 s. Zero seconds gives a rate so high that one ordinary frame finishes the fade.
    const float rate = seconds > 0 ? 1 / seconds : 1e9f;
    if (in) {
        source->pause(false);
        while (source->localVolume < 1) {
            co_await nextFrame();
            source->adjustLocalVolume(Time::unscaledDelta() * rate);
        }
        source->setLocalVolume(1);
    } else {
        while (source->localVolume > 0) {
            co_await nextFrame();
            source->adjustLocalVolume(-Time::unscaledDelta() * rate);
        }
        source->setLocalVolume(0);
        // A faded-out channel ends paused, which isPlaying() still reports as playing.
        source->pause(true);
    }
    source->runningFade = {};
}

Routine MusicManager::musicLoop() {
    co_await wait(1);
    m_insideMusic.changeMusicClip(pathInsideSong);
    m_outsideMusic.changeMusicClip(getOutsideMusic(currentMoment()));
    m_outsideMusic.play();
    m_insideMusic.play();
    // Started and then paused, so that a later fade-in has only to resume it.
    m_insideMusic.pause(true);
    m_dangerMusic.play();
    m_dangerMusic.pause(true);
    MusicSource& idle = inside ? m_outsideMusic : m_insideMusic;
    idle.setLocalVolume(0);
    idle.pause(true);
    current().setLocalVolume(0);
    current().fadeIn(3);
    // A loop begun while a player is already hunted (after a faint, say) takes up the danger theme at once.
    bool wasInside = inside, wasInDanger = false;
    float timer = 0;
    int silence = drawSilence(random);
    co_await nextFrame();
    while (true) {
        if (inDanger != wasInDanger) {
            wasInDanger = inDanger;
            if (inDanger) {
                current().fadeOut(1);
                m_dangerMusic.fadeIn(1);
                // The loop rests here while danger lasts, so the door, silence and sunset steps
                // rest with it.
                co_await until([this] { return !inDanger; });
                // The change happened during the wait above; left true, the next pass would call
                // leaveDanger a second time.
                wasInDanger = false;
            }
            co_await leaveDanger();
        }
        stepInsideOutside(wasInside);
        stepSilence(timer, silence);
        const MusicMoment moment = currentMoment();
        stepSunset(moment);
        const bool hourAfterSunset = moment.hour == moment.sunsetHour + 1 && moment.minute == 0;
        if (hourAfterSunset && !inside && m_outsideMusic.isPaused) {
            // Stop() leaves isPaused alone, so it is cleared by hand and the channel no longer
            // counts as playing. A timer of 500 is beyond the longest silence, 359, so stepSilence
            // starts a night song on the next pass outside.
            m_outsideMusic.Stop();
            m_outsideMusic.isPaused = false;
            timer = 500;
        }
        if (!(hourAfterSunset && inside) && !inside && m_outsideMusic.isPlaying() && !m_outsideMusic.isPaused)
            m_outsideMusic.checkForLastSecondsFade();
        co_await nextFrame();
    }
}

Routine MusicManager::leaveDanger() {
    // The usual music waits for the flourish to end; with no victory player there is no wait.
    co_await until([this] { return !dangerMusicVictory || !dangerMusicVictory->isPlaying(); });
    current().fadeIn(2);
    m_dangerMusic.fadeOut(1);
}

Routine MusicManager::dangerWatcher() {
    while (true) {
        inDanger = NetworkNavMesh::isPlayerInDangerNearCamera();
        co_await wait(1);
    }
}

bool MusicManager::stepInsideOutside(bool& wasInside) {
    // wasInside belongs to the loop, so a door passed during danger is still noticed when the loop
    // resumes.
    if (inside == wasInside) return false;
    wasInside = inside;
    MusicSource& leaving = inside ? m_outsideMusic : m_insideMusic;
    leaving.fadeOut(3);
    current().fadeIn(3);
    return true;
}

void MusicManager::stepSilence(float& timer, int& silence) {
    // A paused song counts as playing, so time is added just while outside with no song on. Going
    // indoors holds the timer; it does not reset it.
    if (inside || m_outsideMusic.isPlaying()) return;
    if (timer > float(silence)) {
        startOutsideSong(15);
        timer = 0;
        silence = drawSilence(random);
    } else {
        timer += Time::unscaledDelta();
    }
}

void MusicManager::stepSunset(const MusicMoment& moment) {
    // With sunset at 18 this covers 18:56 to 18:59. The fade leaves the channel paused, which the
    // loop looks for at 19:00 to bring in the night song.
    const bool lastMinutes = moment.hour == moment.sunsetHour && moment.minute >= 56;
    if (!lastMinutes) {
        sunsetFadeStarted_ = false;
        return;
    }
    if (inside || !m_outsideMusic.isPlaying() || sunsetFadeStarted_) return;
    // The flag stays unset here, so the sunset fade is tried again once the other fade has ended.
    if (m_outsideMusic.runningFade.running()) return;
    sunsetFadeStarted_ = true;
    m_outsideMusic.fadeOut(10);
}

} // namespace fm
