// The entry points of the coverage-guided fuzzer. FENMOOR_FUZZ_TARGET names the target; its world is
// built once, before the first input.
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
const fm::fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("FENMOOR_FUZZ_TARGET");
    target = name ? fm::fuzz::findTarget(name) : nullptr;
    if (!target) {
        std::fprintf(stderr, "set FENMOOR_FUZZ_TARGET to one of:");
        for (const auto& t : fm::fuzz::targets()) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    target->setUp();
    // With FENMOOR_FUZZ_SEEDS set, writes the target's seeds into that folder and stops.
    if (const char* folder = std::getenv("FENMOOR_FUZZ_SEEDS")) {
        for (const auto& seed : target->seeds()) {
            std::ofstream out(std::string(folder) + "/seed-" + seed.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                      static_cast<std::streamsize>(seed.bytes.size()));
        }
        std::_Exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t before = fm::fuzz::netFaults().size();
    target->feed(data, size);
    // Outside input that only the engine's net caught is a finding, kept like a crash.
    if (fm::fuzz::netFaults().size() > before) {
        std::fprintf(stderr, "caught by the net, not refused by a check: %s\n", fm::fuzz::netFaults().back().c_str());
        std::abort();
    }
    return 0;
}
