# Shared by the scripts: installs what is missing and builds into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

fenmoor_install_missing() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$ROOT/scripts/packages.txt" | grep -v '^\s*$')
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Installing these needs root, and this machine has no sudo. As root, run:" >&2
            echo "    apt-get update && apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

fenmoor_build() {
    local preset="${1:-dev}"
    local jobs="${FENMOOR_JOBS:-$(nproc)}"
    cmake --preset "$preset" -S "$ROOT" >/dev/null
    # FENMOOR_TARGETS narrows the build, e.g. to the one test program a sanitizer run needs.
    # shellcheck disable=SC2086
    cmake --build --preset "$preset" -j "$jobs" ${FENMOOR_TARGETS:+--target $FENMOOR_TARGETS}
}

# Runs the command in place of this script; without a display (no DISPLAY or WAYLAND_DISPLAY), inside
# a virtual X screen that xvfb-run starts on a free number and ends with the command.
fenmoor_exec_with_display() {
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec "$@"
    fi
    echo "No display here: the game runs on a virtual screen (Xvfb), 1280x720."
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24 -nolisten tcp" "$@"
}
