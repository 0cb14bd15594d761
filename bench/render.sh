#!/usr/bin/env bash
# Frame cost of the show yard: draw calls, triangles and milliseconds at 1280x720.
exec "$(dirname "$0")/../build/bench/render/render_bench"
