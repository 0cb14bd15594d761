// The loading worker and the cache of assets by address. The worker only reads files (and runs
// decoders that declare themselves thread-free); everything else finishes on the main thread, at the
// start of a frame or inside wait().
#include "engine/assets/AssetRequest.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/core/Fault.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace fm {

class AssetJob {
public:
    enum class State { Queued, Reading, Read, Done, Failed };
    std::string address;
    std::string path;
    const AssetType* type = nullptr;
    int priority = 0;
    State state = State::Queued;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<void> asset;
    std::string error;
    std::exception_ptr fault;
    /// Under a stepped clock a load counts as done only from the frame after it was asked for (or once
    /// waited for): how far the worker got within the asking frame is a matter of the machine's load.
    bool settled = false;
};

namespace {
std::mutex lock;
std::condition_variable changed;
std::vector<std::shared_ptr<AssetJob>> queue;
/// Loads asked for since the last frame began, not yet settled (stepped clock only).
std::vector<std::shared_ptr<AssetJob>> unsettled;
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<AssetJob>> cache;
bool stopping = false;
/// Files the worker has finished reading; a settle that sees it move knows the worker is not stuck.
std::uint64_t filesDone = 0;

bool finished(const AssetJob& job) {
    return job.state == AssetJob::State::Done || job.state == AssetJob::State::Failed;
}

/// Whether a load's state may be told to the game yet; called under the lock.
bool visible(const AssetJob& job) { return job.settled || !Time::stepped(); }

std::vector<AssetType>& types() {
    static std::vector<AssetType> list;
    return list;
}

/// The loading thread; stopped and joined when the engine shuts down or, at the latest, at exit.
struct Worker {
    std::thread thread;
    void stop();
    ~Worker() { stop(); }
};

/// Made on the first load, which comes after the asset types are listed, so that at exit the thread
/// is joined before the list it reads a job's type from is destroyed.
Worker& worker() {
    static Worker loader;
    return loader;
}

/// Reads (and, where allowed, decodes) a job outside the lock; the caller has marked it Reading.
void readJob(AssetJob& job) {
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<void> asset;
    std::string error;
    std::exception_ptr fault;
    try {
        bytes = files::readBytes(job.path);
        if (job.type->anyThread) asset = job.type->decode(job.address, std::move(bytes));
    } catch (const std::exception& e) {
        error = e.what();
        fault = std::current_exception();
    }
    std::lock_guard guard(lock);
    if (fault) {
        job.error = std::move(error);
        job.fault = fault;
        job.state = AssetJob::State::Failed;
    } else if (job.type->anyThread) {
        job.asset = std::move(asset);
        job.state = AssetJob::State::Done;
    } else {
        job.bytes = std::move(bytes);
        job.state = AssetJob::State::Read;
    }
    ++filesDone;
    changed.notify_all();
}

/// Runs a main-thread decoder on a read job. Called on the main thread only.
void decodeJob(AssetJob& job) {
    std::vector<std::uint8_t> bytes;
    {
        std::lock_guard guard(lock);
        if (job.state != AssetJob::State::Read) return;
        bytes = std::move(job.bytes);
    }
    std::shared_ptr<void> asset;
    std::string error;
    std::exception_ptr fault;
    try {
        asset = job.type->decode(job.address, std::move(bytes));
    } catch (const std::exception& e) {
        error = e.what();
        fault = std::current_exception();
    }
    std::lock_guard guard(lock);
    job.asset = std::move(asset);
    job.error = std::move(error);
    job.fault = fault;
    job.state = fault ? AssetJob::State::Failed : AssetJob::State::Done;
}

void workerLoop() {
    for (;;) {
        std::shared_ptr<AssetJob> job;
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [] { return stopping || !queue.empty(); });
            if (stopping) return;
            auto best = std::max_element(queue.begin(), queue.end(),
                                         [](auto& a, auto& b) { return a->priority < b->priority; });
            job = *best;
            queue.erase(best);
            job->state = AssetJob::State::Reading;
        }
        readJob(*job);
    }
}

void startWorker() {
    if (!worker().thread.joinable()) {
        stopping = false;
        worker().thread = std::thread(workerLoop);
    }
}

void Worker::stop() {
    {
        std::lock_guard guard(lock);
        stopping = true;
        queue.clear();
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

void stopWorker() { worker().stop(); }

/// Finishes main-thread decoding of read assets at the start of each frame, and stops the worker.
class AssetModule final : public EngineModule {
public:
    std::string_view name() const override { return "assets"; }
    int order() const override { return -150; }
    void beginFrame() override {
        // Under a stepped clock every file asked for in one frame is read by the next, however busy
        // the machine: the wait is capped only to catch a stuck worker.
        if (Time::stepped() && !Assets::settle(kSettleCapMs))
            reportFault("loading assets",
                        fmt::format("the loading worker was still busy after {} s", kSettleCapMs / 1000));
        std::vector<std::shared_ptr<AssetJob>> ready;
        {
            std::lock_guard guard(lock);
            for (auto& [key, job] : cache)
                if (job->state == AssetJob::State::Read) ready.push_back(job);
        }
        for (auto& job : ready) decodeJob(*job);
        std::lock_guard guard(lock);
        for (auto& job : unsettled) job->settled = finished(*job);
        std::erase_if(unsettled, [](auto& job) { return job->settled; });
    }
    void shutdown() override {
        stopWorker();
        std::lock_guard guard(lock);
        cache.clear();
        unsettled.clear();
    }

private:
    // A fault detector, not a pace: the worker finishing no file at all for this long is stuck.
    static constexpr int kSettleCapMs = 30000;
};
REGISTER_ENGINE_MODULE(AssetModule)
} // namespace

void AssetTypes::add(AssetType type) { types().push_back(std::move(type)); }

const AssetType* AssetTypes::find(std::type_index type) {
    for (auto& t : types())
        if (t.type == type) return &t;
    return nullptr;
}

std::shared_ptr<AssetJob> detail::requestAsset(std::type_index type, std::string_view address, int priority) {
    const AssetType* kind = AssetTypes::find(type);
    if (!kind) fail("no loader is registered for the asset type of '{}'", address);
    std::string path = Assets::pathOf(address); // resolves the data folder here, on the main thread
    std::lock_guard guard(lock);
    auto& slot = cache[{type, std::string(address)}];
    if (slot && slot->state != AssetJob::State::Failed) return slot;
    slot = std::make_shared<AssetJob>();
    slot->address = address;
    slot->path = std::move(path);
    slot->type = kind;
    slot->priority = priority;
    queue.push_back(slot);
    if (Time::stepped()) unsettled.push_back(slot);
    startWorker();
    changed.notify_all();
    return slot;
}

void detail::forgetAllAssets() {
    std::lock_guard guard(lock);
    queue.clear();
    cache.clear();
    unsettled.clear();
}

bool Assets::settle(int milliseconds) {
    std::unique_lock guard(lock);
    const auto idle = [] {
        if (!queue.empty()) return false;
        return std::none_of(cache.begin(), cache.end(),
                            [](auto& entry) { return entry.second->state == AssetJob::State::Reading; });
    };
    // The limit counts from the last file finished, not from the call: a long queue on a busy machine
    // is slow, not stuck, and a stepped frame must wait for all of it whatever the machine is doing.
    for (;;) {
        const std::uint64_t seen = filesDone;
        if (changed.wait_for(guard, std::chrono::milliseconds(milliseconds),
                             [&] { return idle() || filesDone != seen; })) {
            if (idle()) return true;
            continue;
        }
        return false;
    }
}

void Assets::releaseUnused() {
    std::lock_guard guard(lock);
    std::erase_if(cache, [](auto& entry) {
        auto& job = entry.second;
        return job.use_count() == 1 && (job->state == AssetJob::State::Failed ||
                                        (job->state == AssetJob::State::Done && job->asset.use_count() <= 1));
    });
}

// --- Requests

bool AssetRequestBase::done() const {
    std::lock_guard guard(lock);
    return job_ && visible(*job_) && finished(*job_);
}

float AssetRequestBase::progress() const {
    std::lock_guard guard(lock);
    if (!job_ || !visible(*job_)) return 0;
    switch (job_->state) {
    case AssetJob::State::Queued:
    case AssetJob::State::Reading:
        return 0;
    case AssetJob::State::Read:
        return 0.5f;
    default:
        return 1;
    }
}

bool AssetRequestBase::failed() const {
    std::lock_guard guard(lock);
    return job_ && visible(*job_) && job_->state == AssetJob::State::Failed;
}

std::string AssetRequestBase::error() const {
    std::lock_guard guard(lock);
    return job_ ? job_->error : std::string("no load was asked for");
}

const std::string& AssetRequestBase::address() const {
    static const std::string none;
    return job_ ? job_->address : none;
}

void AssetRequestBase::wait() const {
    if (!job_) fail("waiting on an asset that was never asked for");
    bool readHere = false;
    {
        std::unique_lock guard(lock);
        if (job_->state == AssetJob::State::Queued) {
            // Not started yet: read it on this thread rather than wait behind the queue.
            std::erase(queue, job_);
            job_->state = AssetJob::State::Reading;
            readHere = true;
        } else {
            changed.wait(guard, [&] { return job_->state != AssetJob::State::Reading; });
        }
    }
    if (readHere) readJob(*job_);
    decodeJob(*job_);
    std::exception_ptr fault;
    {
        std::lock_guard guard(lock);
        job_->settled = true;
        if (job_->state == AssetJob::State::Failed) fault = job_->fault;
    }
    // The original fault, so a data error keeps its file, line and entry.
    if (fault) std::rethrow_exception(fault);
}

std::shared_ptr<void> AssetRequestBase::erased() const {
    wait();
    std::lock_guard guard(lock);
    return job_->asset;
}

// --- Built-in asset types: texts and JSON documents, both safe to decode on the worker.

REGISTER_ASSET_TYPE(
    TextAsset,
    [](const std::string&, std::vector<std::uint8_t> bytes) {
        return std::make_shared<TextAsset>(TextAsset{std::string(bytes.begin(), bytes.end())});
    },
    true)

REGISTER_ASSET_TYPE(
    Json,
    [](const std::string& address, std::vector<std::uint8_t> bytes) {
        return std::make_shared<Json>(
            Json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), address));
    },
    true)

} // namespace fm
