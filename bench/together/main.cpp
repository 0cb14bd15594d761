// together_bench: a host and a guest, two processes of the shipped main scene with no drawing, found
// over loopback. join_s is the guest's time from pressing search to standing on the regenerated island
// (budget 5 s); host_rss_mb is the host's resident memory once the guest is in (budget 400 MB).
// Prints "name value unit" lines.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "townlife/museum/MuseumManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using namespace fm;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kGamePort = 47911, kDiscoveryPort = 47912;

bool runUntil(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        Engine::frame(1.0f / 60);
    }
    return done();
}

bool bootToTitle(const std::string& home) {
    Platform::setPersistentFolder(home);
    EngineConfig config;
    config.drawing = false;
    if (!Engine::init(config)) return false;
    SceneLoader::loadNow("scenes/main.json");
    Discovery::setPort(kDiscoveryPort);
    Discovery::setSearchAddress("127.0.0.1");
    if (!runUntil([] { return TitleIslandWait::islandReady() && CustomNetworkManager::manage; }, 60)) return false;
    CustomNetworkManager::manage->gamePort = kGamePort;
    return true;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) return kb / 1024;
    }
    return -1;
}

bool joined() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const GenerateMap* generator = GenerateMap::instance();
    return Network::isClientConnected() && sharer && sharer->localChar && sharer->joinFinished &&
           (!generator || !generator->generating);
}

/// A full board and fifty letters in the host's mailbox: a join sends neither, and must stay as quick.
void fillBoardAndMailbox() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    if (BulletinBoard* board = BulletinBoard::board)
        for (int i = 0; i < BulletinBoard::mostPinned; ++i) {
            PostOnBoard post;
            post.postTextId = 1000 + i;
            post.postedByNpcId = 1;
            post.templateType = BulletinBoard::craftingRequest;
            post.daysToComplete = 3;
            post.requiredItem = pockets->idOfKey("woodPlank");
            post.requireItemAmount = 3;
            post.rewardId = pockets->moneyItem;
            post.rewardAmount = 4000;
            board->appendPost(post);
        }
    for (int i = 0; i < 50; ++i) MailManager::sendNow(Letter(1, Letter::randomLetter, pockets->moneyItem, 100 + i));
}

int guest() {
    if (!bootToTitle("/tmp/fenmoor_bench_guest")) return 2;
    CustomNetworkManager::openJoinWindow();
    const auto start = Clock::now();
    MultiplayerLoadWindow::load->pressJoin();
    if (!runUntil(joined, 30)) return 3;
    std::printf("%.2f\n", std::chrono::duration<double>(Clock::now() - start).count());
    std::fflush(stdout);
    runUntil([] { return false; }, 1); // stay a moment, so the host counts us in
    Network::stop();
    return 0;
}

/// A well-filled museum on the host: `count` donations over its fish, bugs and sea creatures. A guest
/// is told them at the museum's door, never with the join.
void fillMuseum(std::size_t count) {
    for (const auto* list : {&MuseumManager::allFish, &MuseumManager::allBugs, &MuseumManager::allUnderWaterCreatures})
        for (std::size_t i = 0; i < list->size() && count > 0; ++i, --count) MuseumManager::donateItem((*list)[i]);
}

int host(const char* self) {
    if (!bootToTitle("/tmp/fenmoor_bench_host")) return 2;
    CustomNetworkManager::StartUpHost();
    if (!runUntil([] { return Network::isHost() && Discovery::advertising(); }, 10)) return 3;
    fillBoardAndMailbox();
    fillMuseum(100);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 4;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    setenv("FENMOOR_BENCH_GUEST", "1", 1);
    char* argv[] = {const_cast<char*>(self), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, &actions, nullptr, argv, environ) != 0) return 5;
    close(pipeFds[1]);
    double rss = 0;
    int status = 0;
    runUntil(
        [&] {
            if (Network::connections().size() > 1) rss = std::max(rss, residentMegabytes());
            return waitpid(child, &status, WNOHANG) == child;
        },
        60);
    char buffer[64] = {};
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer - 1);
    if (n > 0)
        std::printf("join_s %.2f s\n", std::atof(buffer));
    else
        std::printf("join_s -1 s\n");
    std::printf("host_rss_mb %.0f MB\n", rss > 0 ? rss : residentMegabytes());
    Engine::shutdown();
    return 0;
}
} // namespace

int main(int, char** argv) {
    if (std::getenv("FENMOOR_BENCH_GUEST")) return guest();
    return host("/proc/self/exe");
}
