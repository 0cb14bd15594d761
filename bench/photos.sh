#!/usr/bin/env bash
# What a photo costs the frame it is taken in, and how long a framed photo takes to reach a guest.
exec "$(dirname "$0")/../build/bench/photos/photos_bench"
