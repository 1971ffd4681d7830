# Sourced by the host checks (check-host-report.sh, check-ardour-scan.sh).

# begin_host_check BUNDLE OUT_DIR
# Fails unless the bundle is built; then points HOME and the XDG folders at a fresh
# temporary folder ($home, removed on exit), since hosts write caches and the plug-ins
# keep settings under the user's folders, and makes OUT_DIR.
begin_host_check() {
    if [ ! -d "$1" ]; then
        echo "FAIL: no bundle at '$1' (build it first: ninja -C <build dir>)" >&2
        exit 1
    fi

    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"

    mkdir -p "$2"
}
