#pragma once
// Authored content lives under data/ and is named by its address: the path below data/, with its
// extension ("sounds/click.json"). Reading faults throw a Fault that names the file.
// Typed assets (texts, JSON documents, meshes, clips...) load by address through load and loadAsync.
#include "engine/assets/AssetRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Assets {
public:
    /// Uses this folder for data; empty finds data/ beside the program, above it, or in the source tree.
    static void setDataFolder(std::string folder);
    static const std::string& dataFolder();
    /// True when a data folder was found.
    static bool found();
    static std::string pathOf(std::string_view address);
    static bool exists(std::string_view address);
    static std::string readText(std::string_view address);
    static std::vector<unsigned char> readBytes(std::string_view address);
    /// Addresses of the files directly in `folder` (or below it, when recursive) ending in `extension`, sorted.
    static std::vector<std::string> list(std::string_view folder, std::string_view extension, bool recursive = false);

    /// Loads an asset by address and waits for it; throws a Fault naming the address when it fails.
    template <class T> static std::shared_ptr<T> load(std::string_view address) { return loadAsync<T>(address).get(); }
    /// Starts loading; higher priority is read first. Asking again for a cached address is immediate.
    template <class T> static AssetRequest<T> loadAsync(std::string_view address, int priority = 0) {
        return AssetRequest<T>(detail::requestAsset(typeid(T), address, priority));
    }
    /// Forgets cached assets that nobody holds any more.
    static void releaseUnused();
    /// Waits until the loading worker has nothing queued or being read; false when `milliseconds` went by
    /// without the worker finishing a single file (a stuck worker). Returns at once when it is idle.
    /// Each stepped frame begins with it.
    static bool settle(int milliseconds);
};

} // namespace fm
