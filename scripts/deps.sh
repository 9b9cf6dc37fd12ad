# Sourced by scripts/play, scripts/test, scripts/fuzz and scripts/web: installs the Debian packages they need, only those missing.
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
TOVAL_WEB_PACKAGES=(
    emscripten chromium
)

# Adds a source-package entry for each of the system's Debian archives, for `apt-get source`.
toval_enable_debian_sources() {
    local list=/etc/apt/sources.list.d/toval-src.sources
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$list" >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo[@]}" tee "${list%.sources}.list" >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq >/dev/null
}
