// fenmoor_check [data folder]: prints every problem of the data, one per line, and exits 1 when there
// is any. CI runs it as the test "content_check".
#include "ContentCheck.h"
#include "engine/assets/Assets.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc > 1) fm::Assets::setDataFolder(argv[1]);
    if (!fm::Assets::found()) {
        std::fprintf(stderr, "no data folder at '%s'\n", fm::Assets::dataFolder().c_str());
        return 2;
    }
    fm::check::Summary summary = fm::check::checkAll();
    for (auto& problem : summary.report.problems()) std::printf("%s\n", problem.what());
    // Items nobody can come by in play are listed for the authors; they do not fail the check.
    for (const auto& item : summary.unobtainable)
        std::printf("cannot be obtained in play: %s (%s)\n", item.key.c_str(), item.file.c_str());
    std::printf("content check: %d files, %zu problems, %zu items cannot be obtained in play\n", summary.files,
                summary.report.problems().size(), summary.unobtainable.size());
    return summary.report.empty() ? 0 : 1;
}
