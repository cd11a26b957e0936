#!/usr/bin/env bash
# The Debian package as an office gets it: built from the build folder with
# cpack, checked by lintian (no error, no warning), its desktop entry,
# AppStream metainfo, manual pages, binaries, unit and completion checked,
# installed with apt-get (dependencies resolved), run on a program folder of
# its own (the samples, then `process --watch` as the service's user until
# SIGTERM), removed and purged, nothing of it left under /usr and the data
# folder kept. Needs root: CI runs it on a machine of its own.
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
lintian --fail-on error,warning --tag-display-limit 0 -I "$deb" > "$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian found errors or warnings"; }
grep -v '^running with root privileges' "$work/lintian.log" || true
# Hardened and stripped binaries: lintian tells these as information only.
! grep -E 'hardening-no-|binary-has-unneeded-section|unstripped-binary' "$work/lintian.log" ||
    fail "binaries not hardened or not stripped"

step "apt-get install"
export DEBIAN_FRONTEND=noninteractive
if dpkg-query -W -f='${Status}' mt102 2>/dev/null | grep -q 'ok installed'; then
    apt-get purge -y -qq mt102 > /dev/null
fi
user_is_new=
getent passwd mt102 > /dev/null || user_is_new=yes
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install failed"; }
mt102check --version
mt102 --version
! grep -E 'chfn|non-ASCII' "$work/install.log" || fail "install complains"
if [ -n "$user_is_new" ]; then
    gecos=$(getent passwd mt102 | cut -d: -f5)
    printf '%s' "$gecos" | LC_ALL=C grep -q '^[ -~]*$' || fail "full name of mt102 not ASCII: $gecos"
fi
getent passwd mt102 > /dev/null || fail "no system user mt102"
scripts/check-installed-package.sh "$work"

step "samples on a program folder laid out through MT102_HOME"
home="$work/home"
MT102_HOME="$home" mt102check process --now "$now" > /dev/null 2> "$work/layout.err" ||
    { cat "$work/layout.err"; fail "laying out the program folder failed"; }
[ "$(cat "$work/layout.err")" = "Создана папка программы $home: входящие файлы кладите в $home/In" ] ||
    fail "no single line on the new program folder: $(cat "$work/layout.err")"
cp /usr/share/mt102/samples/*.txt "$home/In/"
touch -d '-1 minute' "$home"/In/*.txt
MT102_HOME="$home" mt102check process --now "$now" > "$work/samples.log" 2> "$work/samples.err" ||
    { cat "$work/samples.log" "$work/samples.err"; fail "processing the samples failed"; }
[ ! -s "$work/samples.err" ] || fail "a second start complains: $(cat "$work/samples.err")"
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

step "apt-get remove and purge"
apt-get remove -y -qq mt102 > /dev/null
left=$(find /usr -path '*mt102*' -print 2>/dev/null || true)
[ -z "$left" ] || fail "left under /usr: $left"
apt-get purge -y -qq mt102 > /dev/null
[ -d /var/lib/mt102 ] || fail "purge took the data folder /var/lib/mt102"
getent passwd mt102 > /dev/null || fail "purge took the system user"
echo "package check: passed"
