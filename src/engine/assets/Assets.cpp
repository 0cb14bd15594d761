/*
 * Finds the data folder and turns addresses into file paths under it. The folder is looked up on
 * first use and kept in two file-level variables that every path, read and listing goes through
 * dataFolder() to reach. Setting another folder drops the cached assets too, so nothing from the
 * old one is handed out again.
 */
#include "engine/assets/Assets.h"
#include "engine/core/SourceDir.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fm {
namespace fs = std::filesystem;
namespace {
std::string folder;
bool searched = false;

std::string search() {
    // The environment variable wins without a look at the disk; found() is what tests that the
    // folder exists.
    if (const char* env = std::getenv("FENMOOR_DATA"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the program's folder: for /opt/game/bin/app it tries /opt/game/bin/data,
        // then /opt/game/data, and so on up.
        for (fs::path at = exe.parent_path(); !at.empty(); at = at.parent_path()) {
            if (fs::is_directory(at / "data" / "scenes", ec) || fs::is_directory(at / "data" / "sounds", ec))
                return (at / "data").string();
            // The parent of the root is the root itself, so without this the loop would never end.
            if (at == at.root_path()) break;
        }
    }
#ifdef FENMOOR_SOURCE_DIR
    if (fs::is_directory(fs::path(FENMOOR_SOURCE_DIR) / "data", ec))
        return (fs::path(FENMOOR_SOURCE_DIR) / "data").string();
#endif
    return {};
}
} // namespace

void Assets::setDataFolder(std::string f) {
    folder = std::move(f);
    // An empty folder leaves this false, so the next dataFolder() searches again.
    searched = !folder.empty();
    detail::forgetAllAssets(); // cached assets belong to the old folder
}

const std::string& Assets::dataFolder() {
    if (!searched) {
        folder = search();
        // Set even when nothing was found, so a failed search is not repeated on each call.
        searched = true;
    }
    return folder;
}

bool Assets::found() {
    std::error_code ec;
    return !dataFolder().empty() && fs::is_directory(dataFolder(), ec);
}

std::string Assets::pathOf(std::string_view address) {
    if (address.find("..") != std::string_view::npos) fail("asset address '{}' leaves the data folder", address);
    return (fs::path(dataFolder()) / fs::path(std::string(address))).string();
}

bool Assets::exists(std::string_view address) {
    std::error_code ec;
    return fs::is_regular_file(pathOf(address), ec);
}

std::string Assets::readText(std::string_view address) {
    std::ifstream in(pathOf(address), std::ios::binary);
    if (!in) fail("cannot read data file {}", pathOf(address));
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<unsigned char> Assets::readBytes(std::string_view address) {
    std::string text = readText(address);
    return {text.begin(), text.end()};
}

std::vector<std::string> Assets::list(std::string_view sub, std::string_view extension, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path base(dataFolder());
    fs::path dir = base / fs::path(std::string(sub));
    if (!fs::is_directory(dir, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        auto p = e.path();
        if (!extension.empty() && p.extension().string() != extension) return;
        // Relative to the data folder rather than to `sub`, with forward slashes, so each result
        // can be used as an address.
        out.push_back(fs::relative(p, base, ec).generic_string());
    };
    if (recursive)
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    else
        for (auto& e : fs::directory_iterator(dir, ec)) take(e);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace fm
