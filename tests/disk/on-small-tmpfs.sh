#!/usr/bin/env bash
# Runs a test program's full-disk tests on a small tmpfs of their own, mounted in a
# private mount namespace (so nothing outside sees it, and no root is needed where user
# namespaces are allowed). Exits 77 (skipped) where no such mount can be made.
#
#   on-small-tmpfs.sh TEST_PROGRAM
set -uo pipefail
program=$1

if ! unshare -rm true 2> /dev/null; then
    echo "SKIP: no private mount namespace can be made here"
    exit 77
fi

exec unshare -rm bash -c '
    disk=$(mktemp -d) || exit 1
    if ! mount -t tmpfs -o size=4m vantor-full-disk "$disk"; then
        rmdir "$disk"
        echo "SKIP: no tmpfs can be mounted here"
        exit 77
    fi
    VANTOR_FULL_DISK_DIR=$disk "$1" --gtest_filter="FullDisk.*"
    status=$?
    umount "$disk"
    rmdir "$disk"
    exit $status' on-small-tmpfs "$program"
