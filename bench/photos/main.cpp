// photos_bench: a host drawing its island at 1280x720 and a guest without drawing, two processes of the
// shipped main scene found over loopback. photo_extra_frame_ms is the worst frame while a photo is taken
// and saved less the median of the 60 frames before it, so what the photo itself costs (budget 16 ms; the
// median of three shots);
// photo_transfer_s is the time from the host hanging a photo to the guest showing it (budget 2 s).
// Prints "name value unit" lines.
#include "../TwoPeers.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "presentation/photos/PhotoFiles.h"
#include "presentation/photos/PhotoManager.h"
#include "townlife/museum/MuseumManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using namespace fm;
using bench::runUntil;
using Clock = std::chrono::steady_clock;

constexpr bench::PeerPorts kPorts{47921, 47922};

double secondsNow() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

double frameMs() {
    const auto start = Clock::now();
    Engine::frame(1.0f / 60);
    Renderer::finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The worst frame of a shot and its save, above the median frame of the view before it; the median
/// of three shots, so that a machine busy with other work does not decide the figure.
double photoExtraFrameMs() {
    PhotoManager::openViewfinder(nullptr, false);
    for (int i = 0; i < 30; ++i) frameMs();
    std::vector<double> extras;
    for (int shot = 0; shot < 3; ++shot) {
        std::vector<double> before;
        for (int i = 0; i < 60; ++i) before.push_back(frameMs());
        std::sort(before.begin(), before.end());
        const double median = before[before.size() / 2];
        Input::simulate("<Keyboard>/o", 1);
        double worst = frameMs();
        Input::simulate("<Keyboard>/o", 0);
        for (int i = 0; i < 90; ++i) worst = std::max(worst, frameMs());
        extras.push_back(worst - median);
    }
    PhotoManager::closeViewfinder();
    std::sort(extras.begin(), extras.end());
    return PhotoManager::savedPhotoCount() == 3 ? extras[1] : -1;
}

int guest() {
    if (!bench::bootToTitle("/tmp/fenmoor_photos_bench_guest", kPorts)) return 2;
    CustomNetworkManager::openJoinWindow();
    MultiplayerLoadWindow::load->pressJoin();
    if (!runUntil(bench::joined, 30)) return 3;
    std::printf("joined\n");
    std::fflush(stdout);
    if (!runUntil([] { return MuseumManager::paintingsOnDisplay[0] != nullptr; }, 20)) return 4;
    std::printf("%.6f\n", secondsNow());
    std::fflush(stdout);
    runUntil([] { return false; }, 0.5);
    Network::stop();
    return 0;
}

bool startHosting(bool drawing) {
    if (!bench::bootToTitle(drawing ? "/tmp/fenmoor_photos_bench_frame" : "/tmp/fenmoor_photos_bench_host", kPorts,
                            drawing))
        return false;
    CustomNetworkManager::StartUpHost();
    return runUntil(
        [] {
            return Network::isHost() && Discovery::advertising() && NetworkMapSharer::Instance &&
                   NetworkMapSharer::Instance->localChar;
        },
        20);
}

/// The frame figure, on a host that draws its island.
int frames() {
    if (!startHosting(true)) return 2;
    runUntil([] { return false; }, 2);
    std::printf("photo_extra_frame_ms %.1f ms\n", photoExtraFrameMs());
    std::fflush(stdout);
    Engine::shutdown();
    return 0;
}

/// The transfer figure, on a host that does not draw: a photo of the island's size in its album, hung
/// once the guest stands on the island.
int host(const char* self) {
    if (!startHosting(false)) return 3;
    {
        Image picture(640, 512);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.set(x, y,
                            {static_cast<std::uint8_t>(x * 255 / 640), static_cast<std::uint8_t>(y * 255 / 512),
                             static_cast<std::uint8_t>((x ^ y) & 255), 255});
        const std::string name = "1.1.1.1.9.0";
        files::writeBytes(photofiles::folder(PhotoManager::slotFolder()) + "/" + name + ".png", encodeJpeg(picture));
        PhotoManager::manage->addToAlbum(PhotoDetails(name, {}, vec3(0)));
    }

    bench::GuestProcess peer;
    if (!peer.start(self)) return 5;
    // The guest's words arrive on the pipe while the host keeps drawing its frames.
    const bool guestIn = runUntil([&] { return peer.heard().find("joined\n") != std::string::npos; }, 40);
    double sentAt = 0;
    if (guestIn && PhotoManager::savedPhotoCount() == 1) {
        sentAt = secondsNow();
        MuseumManager::donatePhoto(0, 0);
    }
    runUntil([&] { return peer.ended(); }, 40);
    const std::string& heard = peer.heard();
    double arrived = 0;
    if (const std::size_t at = heard.find("joined\n"); at != std::string::npos)
        arrived = std::atof(heard.c_str() + at + 7);
    std::printf("photo_transfer_s %.2f s\n", arrived > 0 && sentAt > 0 ? arrived - sentAt : -1.0);
    Engine::shutdown();
    return 0;
}
} // namespace

int main(int, char**) {
    if (std::getenv("FENMOOR_BENCH_GUEST")) return guest();
    if (std::getenv("FENMOOR_BENCH_HOST")) return host("/proc/self/exe");
    // The frame figure here; the transfer between two fresh processes that do not draw.
    const int drawn = frames();
    std::fflush(stdout);
    setenv("FENMOOR_BENCH_HOST", "1", 1);
    char* argv[] = {const_cast<char*>("/proc/self/exe"), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return 5;
    int status = 0;
    waitpid(child, &status, 0);
    return drawn;
}
