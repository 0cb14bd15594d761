// The file worker: safe writes queued by the game run here, in order, so syncing to disk never holds up a
// frame. Faults are kept for the main thread, which reports them at the start of the next frame.
#include "engine/core/Fault.h"
#include "engine/core/Module.h"
#include "engine/storage/BackgroundWrite.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace fm::files {
namespace {
struct Job {
    std::string path;
    std::vector<std::uint8_t> bytes;
    /// Makes the bytes on the worker; empty once they are made (or for plain writes).
    std::function<std::vector<std::uint8_t>()> make;
};

std::mutex lock;
std::condition_variable changed;
std::deque<Job> queue;
std::vector<std::string> faults;
bool stopping = false;

void run() {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            // The job stays queued while it is written, so reads meanwhile still see its bytes; growing
            // the queue at the back leaves it in place.
            job = &queue.front();
        }
        std::string fault;
        if (job->make) {
            std::vector<std::uint8_t> made;
            try {
                made = job->make();
            } catch (const std::exception& e) {
                fault = e.what();
            }
            std::lock_guard guard(lock);
            job->bytes = std::move(made);
            job->make = nullptr;
            changed.notify_all();
        }
        try {
            if (fault.empty()) writeBytes(job->path, job->bytes);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        std::lock_guard guard(lock);
        queue.pop_front();
        if (!fault.empty()) faults.push_back(std::move(fault));
        changed.notify_all();
    }
}

/// The worker thread; it finishes the queue before the program ends.
struct Worker {
    std::thread thread;
    ~Worker() {
        {
            std::lock_guard guard(lock);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }
} worker;

/// Reports failed background writes on the main thread.
class FileWriterModule final : public EngineModule {
public:
    std::string_view name() const override { return "file writer"; }
    void beginFrame() override {
        for (auto& fault : takeFaults()) reportFault("saving a file", fault);
    }
    void shutdown() override {
        for (auto& fault : finishWrites()) reportFault("saving a file", fault);
    }
    static std::vector<std::string> takeFaults() {
        std::lock_guard guard(lock);
        return std::exchange(faults, {});
    }
};
REGISTER_ENGINE_MODULE(FileWriterModule)
} // namespace

void writeInBackground(const std::string& path, std::vector<std::uint8_t> bytes) {
    std::lock_guard guard(lock);
    queue.push_back({path, std::move(bytes), nullptr});
    if (!worker.thread.joinable()) worker.thread = std::thread(run);
    changed.notify_all();
}

std::vector<std::string> finishWrites() {
    std::unique_lock guard(lock);
    changed.wait(guard, [] { return queue.empty(); });
    return std::exchange(faults, {});
}

void encodeAndWriteInBackground(const std::string& path, std::function<std::vector<std::uint8_t>()> make) {
    std::lock_guard guard(lock);
    queue.push_back({path, {}, std::move(make)});
    if (!worker.thread.joinable()) worker.thread = std::thread(run);
    changed.notify_all();
}

bool queued(const std::string& path, std::vector<std::uint8_t>& latest) {
    std::unique_lock guard(lock);
    for (;;) {
        auto it = std::find_if(queue.rbegin(), queue.rend(), [&](const Job& job) { return job.path == path; });
        if (it == queue.rend()) return false;
        if (!it->make) {
            latest = it->bytes;
            return true;
        }
        changed.wait(guard); // its bytes are still being made on the worker
    }
}

} // namespace fm::files
