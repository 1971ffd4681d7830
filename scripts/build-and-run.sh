#!/usr/bin/env bash
# Installs what the build needs, builds both VST3 bundles, installs them under
# ~/.vst3 and shows what each offers when loaded in our test host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/configure.sh
build_dir=${VANTOR_BUILD_DIR:-build}
ninja -C "$build_dir" Pro2Vantor_VST3 Pro2VantorControl_VST3 vantor_host

mkdir -p "$HOME/.vst3"
for bundle in "Pro 2 Vantor" "Pro 2 Vantor Control"; do
    target=Pro2Vantor
    [ "$bundle" = "Pro 2 Vantor Control" ] && target=Pro2VantorControl
    src="$build_dir/${target}_artefacts/Release/VST3/$bundle.vst3"
    rm -rf "$HOME/.vst3/$bundle.vst3"
    cp -r "$src" "$HOME/.vst3/"
    echo "Installed $HOME/.vst3/$bundle.vst3"
done

for bundle in "Pro 2 Vantor" "Pro 2 Vantor Control"; do
    echo
    echo "=== $bundle ==="
    "$build_dir/tests/host/vantor_host" "$HOME/.vst3/$bundle.vst3"
done
