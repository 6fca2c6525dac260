# Shared by the scripts: the Debian packages the project builds with, and their installation.
# shellcheck shell=bash

PELLO_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev libmbedtls-dev libsqlite3-dev libfmt-dev libcli11-dev libglm-dev libstb-dev
    libtweeny-dev libopenal-dev
    libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgbm1 xvfb xauth
    clang-format clang-tidy
)

pello_missing_packages() {
    local missing=()
    for package in "${PELLO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

pello_install_dependencies() {
    local missing
    missing=$(pello_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        # A minimal Debian has no sudo; su asks for root's password. Recommends would double the download.
        local install="apt-get update && apt-get install -y --no-install-recommends $missing"
        echo "Pello Paint needs these Debian packages, which are not installed:" >&2
        echo "    $missing" >&2
        echo "Install them as root, then run this script again:" >&2
        echo "    su -c '$install'" >&2
        echo "or, in a root shell:" >&2
        echo "    $install" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
}

# Parallel jobs for builds and tests: PELLO_JOBS when set; else one per core, but no more than the free
# memory holds (the heaviest sanitizer units take about 1 GB each, other builds about half). Pass the
# preset's name.
pello_jobs() {
    if [ -n "${PELLO_JOBS:-}" ]; then
        case "$PELLO_JOBS" in
        *[!0-9]* | 0*)
            echo "PELLO_JOBS must be a whole number of jobs from 1 up, not '$PELLO_JOBS'" >&2
            exit 1
            ;;
        esac
        echo "$PELLO_JOBS"
        return
    fi
    local cores per_job_mb=512 free_mb by_memory
    cores=$(nproc 2>/dev/null || echo 2)
    [ "${1:-}" = asan ] && per_job_mb=1024
    free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)
    by_memory=$(( ${free_mb:-0} / per_job_mb ))
    [ "$by_memory" -lt 1 ] && by_memory=1
    [ -z "$free_mb" ] && by_memory=$cores
    echo $(( cores < by_memory ? cores : by_memory ))
}

# The page build: emscripten and its JavaScript parser, Chromium for the browser tests, brotli for the
# size report, and dpkg-dev to unpack Debian's mbed TLS source.
# Node.js and npm count as there when their commands are, whichever package brought them.
PELLO_WEB_PACKAGES=(emscripten node-acorn chromium brotli dpkg-dev python3 optipng)

pello_install_web_dependencies() {
    local native=("${PELLO_PACKAGES[@]}")
    PELLO_PACKAGES=("${PELLO_WEB_PACKAGES[@]}")
    command -v node >/dev/null 2>&1 || PELLO_PACKAGES+=(nodejs)
    command -v npm >/dev/null 2>&1 || PELLO_PACKAGES+=(npm)
    pello_install_dependencies
    PELLO_PACKAGES=("${native[@]}")
}

# Prints the folder of Debian's mbed TLS source, fetching and unpacking it below $1 once. The source
# lists are private to that folder, so nothing in /etc/apt changes.
pello_mbedtls_source() {
    local root=$1
    local tree
    tree=$(find "$root" -maxdepth 1 -type d -name 'mbedtls-*' 2>/dev/null | head -n 1)
    if [ -z "$tree" ]; then
        mkdir -p "$root/lists/partial"
        local release
        release=$(. /etc/os-release && echo "$VERSION_CODENAME")
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $release main" \
            > "$root/sources.list"
        local options=(-o "Dir::Etc::SourceList=$root/sources.list" -o Dir::Etc::SourceParts=/dev/null
                       -o "Dir::State::Lists=$root/lists" -o APT::Sandbox::User=root)
        apt-get "${options[@]}" update -qq >&2
        (cd "$root" && apt-get "${options[@]}" source -qq mbedtls >&2)
        tree=$(find "$root" -maxdepth 1 -type d -name 'mbedtls-*' | head -n 1)
    fi
    [ -n "$tree" ] || { echo "could not fetch Debian's mbedtls source package" >&2; return 1; }
    echo "$tree"
}
