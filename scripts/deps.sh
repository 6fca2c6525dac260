# Shared by the scripts: the Debian packages the project builds with, and their installation.
# shellcheck shell=bash

PELLO_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev libsqlite3-dev libfmt-dev libcli11-dev libglm-dev libstb-dev
    libtweeny-dev libopenal-dev
    libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgbm1 fonts-dejavu-core xvfb xauth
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
