/*
 * Fetches web addresses on worker threads and hands the answers back on the thread that calls
 * deliver(). Each get() starts one worker, which fetches without the lock and then takes it to
 * publish its response. deliver() moves finished requests out of the shared list, joins their
 * workers and runs their callbacks. getNow() skips all this and blocks its caller.
 */
#include "engine/platform/Http.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fm {
namespace {
// Owned by the list, then by deliver() or stop(), which must join the worker before freeing it,
// because the worker holds a raw pointer here. `response` and `finished` are written under the
// lock.
struct Request {
    std::string url;
    int timeout = 10;
    Http::Done done;
    HttpResponse response;
    bool finished = false;
    std::thread worker;
};

std::mutex lock;
std::vector<std::unique_ptr<Request>> requests;
/// Requests still running when the program ends are waited for, never torn down mid-flight.
struct StopAtExit {
    // Declared after the lock and the list, so it's destroyed before them and workers can still
    // use the lock while being joined.
    ~StopAtExit() { Http::stop(); }
} stopAtExit;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    // The size is checked before appending, so a body may pass 8 MiB by one chunk. Returning 0 for
    // a chunk with data makes curl abort, and fetch() then reports an error beside the part
    // received.
    auto* body = static_cast<std::string*>(out);
    // Pages the game shows are small; anything huge is cut rather than exhausting memory.
    if (body->size() > (8u << 20)) return 0;
    body->append(data, size * count);
    return size * count;
}

HttpResponse fetch(const std::string& url, int timeoutSeconds) {
    HttpResponse response;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        response.error = "only http and https addresses are fetched";
        return response;
    }
    // A function-local static, so workers arriving together initialise curl just once.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = ready ? curl_easy_init() : nullptr;
    if (!curl) {
        response.error = "no HTTP client could be started";
        return response;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    // Keeps curl from using signals for timeouts, which isn't safe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Only transfer failures set the error. A 404 that arrives whole has status 404 and an empty
    // error.
    if (result != CURLE_OK) response.error = curl_easy_strerror(result);
    curl_easy_cleanup(curl);
    return response;
}
} // namespace

void Http::get(std::string url, Done done, int timeoutSeconds) {
    auto request = std::make_unique<Request>();
    request->url = std::move(url);
    request->timeout = timeoutSeconds;
    request->done = std::move(done);
    Request* raw = request.get();
    // Held until the request is listed, so a quick worker can't mark it finished before its thread
    // handle is stored.
    std::lock_guard guard(lock);
    raw->worker = std::thread([raw] {
        HttpResponse response = fetch(raw->url, raw->timeout);
        std::lock_guard inner(lock);
        raw->response = std::move(response);
        raw->finished = true;
    });
    requests.push_back(std::move(request));
}

HttpResponse Http::getNow(const std::string& url, int timeoutSeconds) { return fetch(url, timeoutSeconds); }

int Http::pending() {
    std::lock_guard guard(lock);
    // Counts finished requests too, until deliver() takes them.
    return static_cast<int>(requests.size());
}

void Http::deliver() {
    // Under a stepped clock an answer reaches the frame after its request, however slow the machine:
    // the requests still running are waited for here (each ends by its own timeout at the latest).
    if (Time::stepped())
        for (;;) {
            {
                std::lock_guard guard(lock);
                if (std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->finished; })) break;
            }
            // Sleeps with the lock released, or no worker could publish its answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    std::vector<std::unique_ptr<Request>> finished;
    {
        std::lock_guard guard(lock);
        for (auto& r : requests)
            if (r->finished) finished.push_back(std::move(r));
        // Moving a finished request out left a null pointer in its slot.
        std::erase(requests, nullptr);
    }
    // The lock is free here, so a callback may call get() or pending(). Answers come in the order
    // of the requests, not of their finishing.
    for (auto& r : finished) {
        r->worker.join();
        if (r->done) guarded("http answer", [&] { r->done(r->response); });
    }
}

void Http::stop() {
    std::vector<std::unique_ptr<Request>> running;
    {
        std::lock_guard guard(lock);
        running = std::move(requests);
        requests.clear();
    }
    // Joined without the lock, which each worker needs to finish. No callbacks run for these
    // requests.
    for (auto& r : running) r->worker.join();
}

} // namespace fm
