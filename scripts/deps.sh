#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the test hosts need (clang
# and its sanitizer and libFuzzer runtime for scripts/robustness.sh).
# Does nothing when they are all present already.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config ccache python3
    juce-modules-source juce-tools
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils
    ardour xdotool imagemagick
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
