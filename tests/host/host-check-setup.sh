# Sourced by the host checks (check-host-report.sh, check-ardour-*.sh, check-stored-files.sh).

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

# copy_for_ardour DIR BUNDLE...
# Copies the bundles into DIR, a folder of Ardour's plug-in path. Ardour takes its
# scanner's index of a bundle as current only when the index is newer than the module,
# to the second: the copies are dated a minute back, so a scan made in the second the
# bundle was linked (a test started right after the build) still counts.
copy_for_ardour() {
    local dir=$1; shift
    mkdir -p "$dir"
    cp -R "$@" "$dir/"
    find "$dir" -exec touch -h -d "@$(( $(date +%s) - 60 ))" {} +
}
