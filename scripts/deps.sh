# Shared by the scripts: the Debian packages the project builds with, and their installation.
# shellcheck shell=bash

PELLO_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev libmbedtls-dev libsqlite3-dev libfmt-dev libcli11-dev libglm-dev libstb-dev
    libtweeny-dev libopenal-dev
    libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgbm1 fonts-dejavu-core xvfb xauth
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
        echo "Pello Paint needs these Debian packages, which are not installed:" >&2
        echo "    $missing" >&2
        echo "Install them with:  sudo apt-get install -y $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
}

pello_jobs() {
    nproc 2>/dev/null || echo 2
}
