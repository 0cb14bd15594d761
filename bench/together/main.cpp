// together_bench: a host and a guest, two processes of the shipped main scene with no drawing, found
// over loopback. join_s is the guest's time from pressing search to standing on the regenerated island
// (budget 5 s); host_rss_mb is the host's resident memory once the guest is in (budget 400 MB).
// Prints "name value unit" lines.
#include "../TwoPeers.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "townlife/museum/MuseumManager.h"

#include <cstdio>
#include <fstream>

namespace {
using namespace fm;
using bench::runUntil;
using Clock = std::chrono::steady_clock;

constexpr bench::PeerPorts kPorts{47911, 47912};

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) return kb / 1024;
    }
    return -1;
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
    if (!bench::bootToTitle("/tmp/fenmoor_bench_guest", kPorts)) return 2;
    CustomNetworkManager::openJoinWindow();
    const auto start = Clock::now();
    MultiplayerLoadWindow::load->pressJoin();
    if (!runUntil(bench::joined, 30)) return 3;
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
    if (!bench::bootToTitle("/tmp/fenmoor_bench_host", kPorts)) return 2;
    CustomNetworkManager::StartUpHost();
    if (!runUntil([] { return Network::isHost() && Discovery::advertising(); }, 10)) return 3;
    fillBoardAndMailbox();
    fillMuseum(100);
    bench::GuestProcess peer;
    if (!peer.start(self)) return 5;
    double rss = 0;
    runUntil(
        [&] {
            if (Network::connections().size() > 1) rss = std::max(rss, residentMegabytes());
            return peer.ended();
        },
        60);
    const std::string& said = peer.heard();
    if (!said.empty())
        std::printf("join_s %.2f s\n", std::atof(said.c_str()));
    else
        std::printf("join_s -1 s\n");
    std::printf("host_rss_mb %.0f MB\n", rss > 0 ? rss : residentMegabytes());
    Engine::shutdown();
    return 0;
}
} // namespace

int main(int, char**) {
    if (std::getenv("FENMOOR_BENCH_GUEST")) return guest();
    return host("/proc/self/exe");
}
