#pragma once
// Http: fetching a page by GET, for texts the game shows from the web (the title screen's notes). The
// request runs on a worker; its answer reaches the callback on the main thread at the start of a later
// frame, failed or not, so game code never waits and never sees another thread.
#include <functional>
#include <string>

namespace fm {

struct HttpResponse {
    /// The HTTP status (200), or 0 when no answer came.
    int status = 0;
    std::string body;
    /// Why no answer came (no network, refused, timed out); empty otherwise.
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;
    /// Starts a GET; `done` runs on the main thread once it has an answer. Only http and https addresses.
    static void get(std::string url, Done done, int timeoutSeconds = 10);
    /// The same, waiting for the answer (tools and start-up only).
    static HttpResponse getNow(const std::string& url, int timeoutSeconds = 10);
    /// Requests started and not yet delivered.
    static int pending();
    /// Runs the callbacks of finished requests; the platform module calls it at the start of each frame.
    static void deliver();
    /// Waits for running requests to end and drops their callbacks (engine shutdown).
    static void stop();
};

} // namespace fm
