# Shared by run.sh and test.sh: installs what is missing and builds.

set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the Japanese text need (X's C binding, for the stacking
# requests to the window manager; the fonts, and Qt's own translations for the standard dialogs).
PACKAGES=(g++ cmake ninja-build qt6-base-dev libboost-context-dev libxcb1-dev libgtest-dev
          libgmock-dev libbenchmark-dev fonts-noto-cjk qt6-translations-l10n)

# What the tests need besides: a virtual X server; the window managers the programs are tried
# under (xfwm4 of Xfce, mutter of GNOME, kwin_x11 of KDE with its Breeze title bars, and metacity
# keep their settings in a service of a D-Bus session; openbox, fluxbox and icewm need none; kwin
# composites as in Plasma, with Mesa's software OpenGL on the virtual server); and X's client
# library with its test extension, to click, type and read the stacking order there, and its input
# extension, by which the tests' own window manager learns of the player's clicks.
TEST_PACKAGES=(xvfb xfwm4 mutter kwin-x11 kwin-style-breeze libgl1-mesa-dri metacity openbox
               fluxbox icewm dbus libx11-dev libxtst-dev libxi-dev)

# install_missing_packages PACKAGE...: installs those not installed yet.
install_missing_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${#missing[@]} packages and what they depend on (the first run fetches some"
    echo "hundreds of megabytes; apt prints each package as it is fetched, unpacked and set up):"
    echo "  ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Reading the package lists..."
    apt_get_waiting $sudo update -qq
    apt_get_waiting $sudo install -y -q --no-install-recommends "${missing[@]}"
}

# How long an install waits for the package manager's locks, which another install or a fresh
# machine's daily upgrade may hold for a while.
LOCK_WAIT_SECONDS=1800

# apt_get_waiting [sudo] ARGUMENTS...: apt-get, waiting while another process holds the package
# manager's locks. The install waits on dpkg's lock by itself (DPkg::Lock::Timeout); the update of
# the package lists has no such wait, so a refusal for a held lock is tried again until the lock is
# free. apt's own lines are shown as they come, so a long first install shows its progress.
apt_get_waiting() {
    local sudo=""
    if [ "${1:-}" = "sudo" ]; then
        sudo="sudo"
        shift
    fi
    local deadline=$((SECONDS + LOCK_WAIT_SECONDS))
    local output status announced=""
    output="$(mktemp)"
    while true; do
        status=0
        DEBIAN_FRONTEND=noninteractive $sudo apt-get \
            -o DPkg::Lock::Timeout="$LOCK_WAIT_SECONDS" "$@" 2>&1 | tee "$output" ||
            status=${PIPESTATUS[0]}
        if [ "$status" -eq 0 ] || ! grep -q "Could not get lock" "$output" ||
           [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$output"
            return "$status"
        fi
        if [ -z "$announced" ]; then
            echo "Waiting for another package install to end (it holds the package manager's lock)..."
            announced=yes
        fi
        sleep 3
    done
}

# build_tree DIR [cmake options...]: configures (once) and builds DIR.
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
