# Sourced by scripts/play, scripts/test and scripts/fuzz: installs the Debian packages they need, only those missing.
toval_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq >/dev/null
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

TOVAL_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libgles-dev libglm-dev libsqlite3-dev nlohmann-json3-dev
    libspdlog-dev libfmt-dev libcli11-dev libstb-dev fonts-dejavu-core
)
TOVAL_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri glslang-tools clang-format
)
TOVAL_FUZZ_PACKAGES=(
    clang libclang-rt-14-dev
)
