/*
 * Runs real HTTP requests against a small server thread on loopback, so no outside network is
 * needed. Http::get() hands its answer to a callback during Engine::frame(), so that test keeps
 * running frames until it arrives. Http::getNow() returns the answer directly and is used for the
 * failure cases without starting the engine.
 */
#include "engine/platform/Http.h"
#include "engine/core/Engine.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fm {
namespace {

/// A one-answer web server on loopback: it reads one request and sends `reply` back.
class OneAnswerServer {
public:
    explicit OneAnswerServer(std::string reply) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one at bind(); getsockname() then reads
        // back the number that url() needs.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        listen(fd_, 1);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
        port_ = ntohs(at.sin_port);
        // The socket already listens here, so a client that connects before accept() runs simply
        // waits in the queue. The reply is captured by copy because the parameter ends with the
        // constructor.
        thread_ = std::thread([this, reply] {
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            ssize_t n = read(client, buffer, sizeof buffer);
            if (n > 0) request_.assign(buffer, static_cast<std::size_t>(n));
            [[maybe_unused]] ssize_t sent = write(client, reply.data(), reply.size());
            close(client);
        });
    }
    // If no client ever came, the thread is still blocked in accept(). Shutting the socket down
    // wakes it with an error, and without that join() would wait forever.
    ~OneAnswerServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The server thread fills this before it sends the reply and there is no lock, so read it only
    // once the answer has arrived.
    const std::string& request() const { return request_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

TEST(Http, AnswersArriveOnTheMainThreadAtTheStartOfAFrame) {
    test::FaultWatch faults;
    EngineConfig config;
    config.drawing = false;
    ASSERT_TRUE(Engine::init(config));
    OneAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nnew bridges");
    std::vector<HttpResponse> answers;
    const auto mainThread = std::this_thread::get_id();
    Http::get(server.url("/notes.txt"), [&](const HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        answers.push_back(r);
    });
    // The sleep of 1 ms between frames gives the request at least ten seconds before the test
    // gives up.
    for (int i = 0; i < 10000 && answers.empty(); ++i) {
        Engine::frame(1.0f / 60);
        if (answers.empty()) usleep(1000);
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok()) << answers[0].error;
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "new bridges");
    EXPECT_NE(server.request().find("GET /notes.txt HTTP/1.1"), std::string::npos);
    EXPECT_EQ(Http::pending(), 0);
    Engine::shutdown();
}

TEST(Http, FailuresStillAnswer) {
    int closedPort = 0;
    {
        // The inner scope destroys the server at its end, leaving a port number on which nothing
        // listens for the refused request below.
        OneAnswerServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        HttpResponse missing = Http::getNow(server.url("/gone"));
        EXPECT_EQ(missing.status, 404);
        EXPECT_FALSE(missing.ok());
        closedPort = std::stoi(server.url("").substr(17));
    }
    HttpResponse refused = Http::getNow("http://127.0.0.1:" + std::to_string(closedPort) + "/", 2);
    // Status 0 means that no HTTP answer came at all, unlike the 404 above, where the server did
    // reply.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(Http::getNow("file:///etc/hostname").ok());
}

} // namespace
} // namespace fm
