// The title's patch notes come from a page served on loopback: the box shows the page from its first
// "Patch" on; an error status, a refused connection, a page without notes or no address at all leave
// the box's own text in place. The version line reads the world's version numbers.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/TempFolder.h"
#include "ui/title/TitleExtras.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fm {
namespace {

/// Answers one request on loopback with `status` and `body`, then stops.
class OnePageServer {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns, even if accept has not been reached; the connection waits in the
    // queue.
    OnePageServer(int status, std::string body) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system choose a free one; getsockname then reads
        // back the number that url() needs.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t size = sizeof at;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
        port_ = ntohs(at.sin_port);
        listen(fd_, 1);
        // status and body are captured by copy because the constructor's parameters are gone by
        // the time a request comes.
        thread_ = std::thread([this, status, body] {
            const int client = accept(fd_, nullptr, nullptr);
            // This is the way out when the server is destroyed without having had a visitor.
            if (client < 0) return;
            char request[2048];
            (void)recv(client, request, sizeof request, 0);
            // The content length has to match the body exactly, since it tells the client where
            // the page ends.
            const std::string answer = "HTTP/1.1 " + std::to_string(status) +
                                       " X\r\nContent-Length: " + std::to_string(body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body;
            (void)send(client, answer.data(), answer.size(), 0);
            close(client);
        });
    }
    ~OnePageServer() {
        // On Linux this wakes a thread still blocked in accept. The join must follow, because
        // destroying a joinable std::thread ends the program.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/notes"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Holds a text box with words of its own and the notes component that may replace them. The
// request runs elsewhere, and its answer reaches the box only when Http::deliver is called, which
// fetch does in a loop.
class PatchNotes : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Platform::setPersistentFolder(home.path());
        Preferences::reload();
        Object* o = Scene::current().create("Notes");
        box = o->add<Text>();
        box->setText("Our own words");
        notes = o->add<GetPathNotes>();
        notes->textBox = Ref<Text>(box);
    }
    void TearDown() override {
        Scene::current().clear();
        Preferences::reload();
    }
    /// Fetches and delivers the answer, waiting for the worker at most a few seconds.
    void fetch() {
        notes->GetText();
        // The deadline keeps a request that is never answered from hanging the test run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Http::pending() > 0 && std::chrono::steady_clock::now() < until) {
            Http::deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Takes in an answer that came after the loop's last delivery.
        Http::deliver();
    }
    test::TempFolder home;
    Text* box = nullptr;
    GetPathNotes* notes = nullptr;
};

TEST_F(PatchNotes, ShowsThePageFromItsFirstPatch) {
    test::FaultWatch faults;
    struct Case {
        const char* page;
        const char* shown;
    };
    // The heading before the first "Patch" is cut off. The second page has the word at position 0,
    // which must count as found.
    for (const Case& c : {Case{"<h1>News</h1>Patch 4.2: boats float.", "Patch 4.2: boats float."},
                          Case{"Patch notes first", "Patch notes first"}}) {
        // A server answers a single request, so each page needs a new one, with a new port and
        // address.
        OnePageServer server(200, c.page);
        notes->address = server.url();
        box->setText("Our own words");
        fetch();
        EXPECT_EQ(box->text, c.shown);
    }
}

TEST_F(PatchNotes, FailuresKeepTheBoxText) {
    test::FaultWatch faults;
    {
        OnePageServer server(200, "no notes in here");
        notes->address = server.url();
        fetch();
        EXPECT_EQ(box->text, "Our own words") << "a page without notes";
    }
    {
        // The body does contain "Patch", so it is the 503 alone that keeps it out of the box.
        OnePageServer server(503, "Patch that should not show");
        notes->address = server.url();
        fetch();
        EXPECT_EQ(box->text, "Our own words") << "an error status";
    }
    const int closedPort = test::freeLoopbackPort();
    notes->address = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    fetch();
    EXPECT_EQ(box->text, "Our own words") << "nobody listening";
    notes->address = "";
    fetch();
    EXPECT_EQ(Http::pending(), 0) << "no address, no request";
}

TEST_F(PatchNotes, TheStoredAddressComesFirst) {
    test::FaultWatch faults;
    OnePageServer server(200, "Patch from the setting");
    // Nothing should be asked of this address; if it were used, the box would keep its own words
    // and the check below would fail.
    notes->address = "http://127.0.0.1:9/unused";
    Preferences::setString("patchNotesAddress", server.url());
    fetch();
    EXPECT_EQ(box->text, "Patch from the setting");
    EXPECT_EQ(showVersionNumber::versionText(), "v.0.4.1");
}

} // namespace
} // namespace fm
