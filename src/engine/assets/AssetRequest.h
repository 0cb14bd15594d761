#pragma once
// Loading assets by address. Each asset type registers one decoder (REGISTER_ASSET_TYPE) that turns
// a file's bytes into the asset: meshes and materials by the renderer, clips by the sound module, texts
// and JSON documents here. A load reads the file on the engine's loading worker, decodes on the main
// thread (or on the worker when the decoder allows it) and is cached, so every caller of an address gets
// the same shared instance. `wait` blocks; `done` and `progress` let a frame poll instead.
#include "engine/core/Fault.h"
#include "engine/core/ForEach.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace fm {

struct AssetType {
    std::type_index type;
    std::string name;
    std::function<std::shared_ptr<void>(const std::string& address, std::vector<std::uint8_t> bytes)> decode;
    /// The decoder touches no engine state (no GL, no scene) and may run on the loading worker.
    bool anyThread = false;
};

class AssetTypes {
public:
    static void add(AssetType type);
    static const AssetType* find(std::type_index type);
};

class AssetJob;

/// One load by address, shared by every caller that asked for the same asset.
class AssetRequestBase {
public:
    AssetRequestBase() = default;
    explicit AssetRequestBase(std::shared_ptr<AssetJob> job) : job_(std::move(job)) {}
    bool valid() const { return job_ != nullptr; }
    bool done() const;
    /// 0 when queued, 0.5 once read, 1 when done (loaded or failed).
    float progress() const;
    bool failed() const;
    std::string error() const;
    const std::string& address() const;
    /// Blocks until the load is done; a failed load throws its fault.
    void wait() const;

protected:
    std::shared_ptr<void> erased() const;
    std::shared_ptr<AssetJob> job_;
};

template <class T> class AssetRequest : public AssetRequestBase {
public:
    using AssetRequestBase::AssetRequestBase;
    /// The asset, waiting for it when needed; throws when the load failed.
    std::shared_ptr<T> get() const { return std::static_pointer_cast<T>(erased()); }
};

namespace detail {
std::shared_ptr<AssetJob> requestAsset(std::type_index type, std::string_view address, int priority);
/// Drops every cached asset (the data folder changed).
void forgetAllAssets();
template <class T, class F> bool registerAssetType(const char* name, F decode, bool anyThread) {
    AssetTypes::add(AssetType{typeid(T), name,
                              [decode](const std::string& address, std::vector<std::uint8_t> bytes) {
                                  return std::static_pointer_cast<void>(decode(address, std::move(bytes)));
                              },
                              anyThread});
    return true;
}
} // namespace detail

/// A text file as loaded by address.
struct TextAsset {
    std::string text;
};

} // namespace fm

/// Registers the decoder of an asset type: `decode(address, bytes) -> std::shared_ptr<Type>`.
#define REGISTER_ASSET_TYPE(Type, decode, anyThread)                                                                   \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool FM_PP_CAT(registeredAsset_,                                                            \
                                          __LINE__) = ::fm::detail::registerAssetType<Type>(#Type, decode, anyThread); \
    }
