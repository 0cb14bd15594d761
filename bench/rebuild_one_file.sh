#!/usr/bin/env bash
# rebuild_one_file_s: touch one game source, then build and link the game again.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
file=$(cd "$ROOT" && git ls-files 'src/*.cpp' | grep -v '^src/engine/' | grep -v '^src/app/' | head -1 || true)
[ -z "$file" ] && file=$(cd "$ROOT" && git ls-files 'src/engine/*.cpp' | head -1)
touch "$ROOT/$file"
start=$(date +%s.%N)
cmake --build "$ROOT/build" --target fenmoor >/dev/null
end=$(date +%s.%N)
echo "rebuild_one_file_s $(echo "$end - $start" | bc -l | xargs printf '%.2f') s"
