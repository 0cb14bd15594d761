#!/usr/bin/env bash
# A host and a guest on one machine: the guest's join time and the host's memory.
exec "$(dirname "$0")/../build/bench/together/together_bench"
