#!/usr/bin/env bash
# The Debian package as an office gets it: built from the build folder with
# cpack, checked by lintian, installed with apt-get (dependencies resolved),
# run on a program folder of its own (the samples, then `process --watch` as
# the service's user until SIGTERM), removed, and nothing of it left under
# /usr. Needs root: CI runs it on a machine of its own.
#   scripts/package-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup-debian.sh
ensure_packages "${PACKAGE_PACKAGES[@]}"

build_dir=$(realpath "${1:-${MT102_BUILD_DIR:-build}}")
now=2026-12-12T10:00:00
work=$(mktemp -d /tmp/mt102-package-XXXXXX)
# The service's user reaches its folder below.
chmod 755 "$work"
watch_pid=
cleanup() {
    [ -z "$watch_pid" ] || kill -KILL "$watch_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "package check: $*" >&2
    exit 1
}

# Waits up to 60 s for a condition given as a command.
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

step() { echo "== $*"; }

step "cpack -G DEB"
rm -f "$build_dir"/mt102_*.deb
(cd "$build_dir" && cpack -G DEB > cpack.log) || { cat "$build_dir/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build_dir"/mt102_*_amd64.deb)
echo "$deb"

step "lintian"
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
grep -v '^running with root privileges' "$work/lintian.log" || true

step "apt-get install"
export DEBIAN_FRONTEND=noninteractive
if dpkg-query -W -f='${Status}' mt102 2>/dev/null | grep -q 'ok installed'; then
    apt-get purge -y -qq mt102 > /dev/null
fi
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" > "$work/install.log" ||
    { cat "$work/install.log"; fail "apt-get install failed"; }
mt102check --version
mt102 --version
getent passwd mt102 > /dev/null || fail "no system user mt102"
if command -v systemd-analyze > /dev/null; then
    systemd-analyze verify --man=no /lib/systemd/system/mt102-process.service
fi

step "samples on a program folder laid out through MT102_HOME"
home="$work/home"
mkdir -p "$home/In"
cp /usr/share/mt102/samples/*.txt "$home/In/"
touch -d '-1 minute' "$home"/In/*.txt
MT102_HOME="$home" mt102check process --now "$now" > "$work/samples.log" ||
    { cat "$work/samples.log"; fail "processing the samples failed"; }
[ "$(ls "$home/Out")" = "$(printf 'judges_penalty_ok.txt\npension_ok.txt')" ] ||
    fail "Out holds: $(ls "$home/Out")"
[ "$(ls "$home/Error/12.12.2026")" = "$(printf 'bad_block1.txt\nutf8_refused.txt')" ] ||
    fail "Error holds: $(ls "$home/Error/12.12.2026")"
[ -z "$(ls "$home/In")" ] || fail "In still holds: $(ls "$home/In")"
[ -L "$home/kolva32.dll" ] && [ -f "$home/CONFIG/SIC.dbf" ] || fail "folder not laid out"

step "process --watch as the service's user, ended by SIGTERM"
service_home="$work/service"
install -d -o mt102 -g mt102 "$service_home"
# setpriv, unlike runuser, becomes the command itself: the signal reaches it.
setpriv --reuid=mt102 --regid=mt102 --init-groups env MT102_HOME="$service_home" \
    mt102check process --watch --now "$now" > "$work/watch.log" 2> "$work/watch.err" &
watch_pid=$!
wait_for grep -q 'Обработка папки' "$work/watch.log" ||
    { cat "$work/watch.err"; fail "watch did not start"; }
"$build_dir/tools/gen/mt102gen" --out "$work/gen" --files 1 --entries 3 --kind pens > /dev/null
chmod 644 "$work"/gen/*.txt
mv "$work"/gen/*.txt "$service_home/In/dropped.txt"
wait_for test -f "$service_home/Out/dropped.txt" ||
    { cat "$work/watch.log" "$work/watch.err"; fail "dropped file not processed"; }
kill -TERM "$watch_pid"
status=0
wait "$watch_pid" || status=$?
watch_pid=
[ "$status" -eq 0 ] || { cat "$work/watch.err"; fail "watch ended with status $status"; }
grep -q 'Обработка остановлена по сигналу.' "$work/watch.log" || fail "no stop line"

step "apt-get remove"
apt-get remove -y -qq mt102 > /dev/null
left=$(find /usr -path '*mt102*' -print 2>/dev/null || true)
[ -z "$left" ] || fail "left under /usr: $left"
apt-get purge -y -qq mt102 > /dev/null
echo "package check: passed"
