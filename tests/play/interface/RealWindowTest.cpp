// The shipped program in a real X window: a private X server is started, the game boots in it, and
// the title menu is driven the way a player would, with pointer clicks and key presses sent by
// xdotool: the options open, Escape closes them, and Quit ends the program. Skips with a message
// when no X server, xdotool or the program is at hand.
#include "engine/core/SourceDir.h"
#include "engine/storage/Files.h"
#include "engine/ui/Rect.h"
#include "support/Game.h"
#include "support/TempFolder.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fm {
namespace {

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

bool have(const char* program) { return run(std::string("command -v ") + program).size() > 0; }

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    execvp(argv[0], argv.data());
    _exit(127);
}

/// The colour of one pixel of the X screen as "r,g,b".
std::string pixel(const std::string& display, glm::ivec2 at) {
    const std::string out = run(
        fmt::format("DISPLAY={} import -window root -crop 1x1+{}+{} -depth 8 txt:- 2>/dev/null", display, at.x, at.y));
    const auto open = out.find("0,0: ("), close = out.find(')', open);
    return open == std::string::npos ? "" : out.substr(open + 6, close - open - 6);
}

/// Where an element of the title lies in a 1280 x 720 window, in X's top-down pixels.
glm::ivec2 windowSpot(const char* name) {
    test::Game game({.scene = "scenes/main.json"});
    game.step(3);
    if (!TitleMenu::menu) return {-1, -1};
    TitleMenu::menu->object().setActive(true);
    game.step(2);
    Object* o = game.find(name);
    UiRect* rect = o ? o->get<UiRect>() : nullptr;
    if (!rect) return {-1, -1};
    const auto corners = rect->worldCorners();
    const glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    return {int(middle.x), 720 - int(middle.y)};
}

bool waitUntil(const std::function<bool()>& condition, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return condition();
}

/// Processor seconds a process has used so far, all its threads together; -1 once it is gone.
double cpuSeconds(pid_t pid) {
    FILE* stat = std::fopen(fmt::format("/proc/{}/stat", pid).c_str(), "r");
    if (!stat) return -1;
    char text[1024] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    // The command name may hold spaces: the fields counted here start after its closing bracket.
    const char* after = std::strrchr(text, ')');
    if (!n || !after) return -1;
    char state = 0;
    unsigned long long user = 0, system = 0;
    // A process whose first thread has ended shows as a zombie while its others wind down: still there.
    if (std::sscanf(after + 2, "%c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &state, &user, &system) != 3)
        return -1;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

/// Waits for `condition` while the game works toward it: the cap counts the game's own processor time,
/// not the clock on the wall, so a busy machine that runs the game slowly gives it as long as it
/// needs. The wall clock caps only a game that has stopped working altogether.
bool waitOnGame(pid_t game, const std::function<bool()>& condition, double cpuCap) {
    const double start = cpuSeconds(game);
    const auto stalledAfter = std::chrono::minutes(10);
    auto lastProgress = std::chrono::steady_clock::now();
    double lastCpu = start;
    for (;;) {
        if (condition()) return true;
        const double used = cpuSeconds(game);
        if (used < 0 || used - start > cpuCap) return condition();
        const auto now = std::chrono::steady_clock::now();
        if (used > lastCpu) {
            lastCpu = used;
            lastProgress = now;
        } else if (now - lastProgress > stalledAfter) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

TEST(RealWindow, TheTitleMenuAnswersClicksAndKeys) {
    const std::string program = files::join(FENMOOR_SOURCE_DIR, "build/fenmoor");
    if (!have("Xvfb") || !have("xdotool") || !have("import")) GTEST_SKIP() << "Xvfb, xdotool or import is missing";
    if (!files::exists(program)) GTEST_SKIP() << program << " is not built";
    const glm::ivec2 options = windowSpot("OpenOptions"), quit = windowSpot("QuitGame");
    ASSERT_GT(options.x, 0);

    const std::string display = fmt::format(":{}", 90 + getpid() % 400);
    const pid_t server = spawn({"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {});
    const bool serverUp =
        waitUntil([&] { return run("DISPLAY=" + display + " xdotool getdisplaygeometry 2>/dev/null").size() > 0; }, 10);
    if (!serverUp) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        GTEST_SKIP() << "no X server could be started on " << display;
    }
    test::TempFolder home;
    const pid_t game = spawn({program}, {"DISPLAY=" + display, "FENMOOR_HOME=" + home.path(), "SDL_AUDIODRIVER=dummy",
                                         "ALSOFT_DRIVERS=null", "SDL_VIDEODRIVER=x11"});
    auto xdo = [&](const std::string& what) { run("DISPLAY=" + display + " xdotool " + what + " 2>/dev/null"); };
    auto clickAt = [&](glm::ivec2 at) { xdo(fmt::format("mousemove {} {} click 1", at.x, at.y)); };
    // The options' Back button is the only coral at its spot; the title island lies there otherwise.
    const glm::ivec2 back = {932, 600};
    const std::string coral = "242,114,101";

    // The menu shows once the island is ready; until then clicks fall on the loading screen.
    const bool opened = waitOnGame(
        game,
        [&] {
            clickAt(options);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return pixel(display, back) == coral;
        },
        240);
    EXPECT_TRUE(opened) << "the options show after a click on Options";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    xdo("key Escape");
    EXPECT_TRUE(waitOnGame(
        game, [&] { return pixel(display, back) != coral; }, 30))
        << "Escape closes the options";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A click that lands while the options are still sliding away is not the menu's: click again, as a
    // player would, until the program has gone.
    int status = 0;
    int clicks = 0;
    const bool ended = waitOnGame(
        game,
        [&] {
            if (waitpid(game, &status, WNOHANG) == game) return true;
            if (clicks++ % 8 == 0) clickAt(quit);
            return false;
        },
        60);
    EXPECT_TRUE(ended) << "Quit ends the program";
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

} // namespace
} // namespace fm
