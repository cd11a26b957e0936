#!/usr/bin/env bash
# What the installed package promises beyond running: desktop entry and
# AppStream metainfo valid, manual pages in English and Russian, hardened and
# stripped binaries, the service confined, the window program's line without a
# display, a check that leaves no trace, each program's own options, the bash
# completion. Called by scripts/package-check.sh once the package is in.
#   scripts/check-installed-package.sh WORK_DIR
set -euo pipefail
work=$1
unit=/lib/systemd/system/mt102-process.service

fail() {
    echo "package check: $*" >&2
    exit 1
}

step() { echo "== $*"; }

step "desktop entry and AppStream metainfo"
desktop=/usr/share/applications/mt102.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for key in Name GenericName Comment; do
    grep -q "^$key=[ -~]*$" "$desktop" || fail "no English $key"
    grep -q "^$key\[ru\]=" "$desktop" || fail "no $key[ru]"
done
metainfo=/usr/share/metainfo/example.velar.mt102.metainfo.xml
(cd "$work" && appstreamcli validate --no-net --pedantic "$metainfo") || fail "appstreamcli validate"
version=$(dpkg-query -W -f='${Version}' mt102)
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"
for binary in mt102 mt102check; do
    grep -q "<binary>$binary</binary>" "$metainfo" || fail "metainfo provides no $binary"
done

step "manual pages"
# A Russian session finds the Russian pages; where its locale is not
# generated, man is asked for Russian pages outright.
russian=(-L ru)
! locale -a | grep -qx 'ru_RU.utf8' || russian=()
for page in mt102 mt102check; do
    [ "$(LANG=C man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "no English page $page"
    [ "$(LANG=ru_RU.UTF-8 man "${russian[@]}" -w "$page")" = "/usr/share/man/ru/man1/$page.1.gz" ] ||
        fail "no Russian page $page"
done
LANG=C MANWIDTH=80 man mt102check 2> /dev/null | grep -q '^SYNOPSIS' || fail "English page not shown"

step "hardened, stripped binaries"
for binary in /usr/bin/mt102 /usr/bin/mt102check /usr/lib/mt102/kolva32.dll; do
    dynamic=$(readelf -d "$binary")
    grep -q 'BIND_NOW' <<< "$dynamic" || fail "$binary: no bindnow"
    readelf -lW "$binary" | grep -q 'GNU_RELRO' || fail "$binary: no relro"
    ! readelf -SW "$binary" | grep -qE '\.(symtab|comment)\b' || fail "$binary: not stripped"
    [ "${binary##*.}" = dll ] && continue
    grep -q 'Flags:.*PIE' <<< "$dynamic" || fail "$binary: not PIE"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q '__stack_chk_fail' <<< "$symbols" || fail "$binary: no stack protector"
    grep -qE '__[a-z_]+_chk@' <<< "$symbols" || fail "$binary: no fortified functions"
done
readelf -d /usr/lib/mt102/kolva32.dll | grep -q 'NEEDED.*libc\.so' || fail "kolva32.dll names no libc"

step "the service unit"
systemd-analyze verify "$unit" || fail "systemd-analyze verify"
grep -q '^UMask=0002$' "$unit" || fail "the unit lost UMask=0002"
systemd-analyze security --offline=yes --threshold=20 "$unit" | tail -1
systemd-analyze security --offline=yes --threshold=20 "$unit" > /dev/null ||
    fail "the service is exposed above 2.0"
if [ -d /run/systemd/system ]; then
    # The service's command once, under the unit's own confinement, on a folder
    # inside the one it may write (its /tmp is a private one).
    confined=$(mktemp -d /var/lib/mt102/package-check-XXXXXX)
    chown mt102:mt102 "$confined"
    mapfile -t properties < <(sed -n '/^\[Service\]/,/^\[/{/^\(ExecStart\|Environment\|Restart\|Type\)/d;/^[A-Z]/p}' "$unit")
    status=0
    systemd-run --quiet --wait --pipe --collect "${properties[@]/#/--property=}" \
        --setenv=MT102_HOME="$confined" /usr/bin/mt102check process --once \
        > "$work/confined.log" 2>&1 || status=$?
    laid_out=$(test -d "$confined/In" && echo yes || true)
    rm -rf "$confined"
    [ "$status" -eq 0 ] || { cat "$work/confined.log"; fail "the confined command ended with $status"; }
    [ -n "$laid_out" ] || fail "the confined command laid nothing out"
else
    echo "systemd does not run here: the unit file alone was checked"
fi

step "mt102 without a display"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM mt102 > "$work/nodisplay.out" 2> "$work/nodisplay.err" ||
    status=$?
[ "$status" -eq 2 ] || fail "mt102 without a display ended with $status"
[ "$(wc -l < "$work/nodisplay.err")" -eq 1 ] && grep -q '^Нет графического дисплея: .*mt102check process' "$work/nodisplay.err" ||
    fail "mt102 without a display said: $(cat "$work/nodisplay.err")"

step "check leaves no trace"
check_home="$work/check-home"
mkdir "$check_home"
samples=/usr/share/mt102/samples
before=$(ls -l --time-style=full-iso "$samples")
status=0
env -u MT102_HOME -u XDG_DATA_HOME HOME="$check_home" mt102check check "$samples/pension_ok.txt" \
    "$samples/bad_block1.txt" > "$work/check.log" || status=$?
[ "$status" -eq 1 ] || { cat "$work/check.log"; fail "check of the samples ended with $status"; }
[ -z "$(ls -A "$check_home")" ] || fail "check left: $(find "$check_home" -mindepth 1)"
[ "$(ls -l --time-style=full-iso "$samples")" = "$before" ] || fail "check changed the samples"

step "each program's own options, and the completion of mt102check"
mt102 --help | grep -q -- '--program-dir' || fail "mt102 --help lacks --program-dir"
! mt102 --help | grep -qE -- '--(json|watch|once|now|cp1251|fix)' || fail "mt102 --help lists others' options"
options=$(mt102check --help | grep -oE '^  --[a-z0-9-]+' | tr -d ' ' | sort)
complete_words() {
    bash -c 'source /usr/share/bash-completion/bash_completion
        source /usr/share/bash-completion/completions/mt102check
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _mt102check mt102check "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
        printf "%s\n" "${COMPREPLY[@]}"' complete "$@"
}
[ "$(complete_words mt102check '' | sort | tr '\n' ' ')" = "check find folders index process requeue " ] ||
    fail "completion of the commands: $(complete_words mt102check '')"
completed=$( (for command in check process folders find index; do complete_words mt102check $command --; done) |
    sort -u)
[ "$completed" = "$options" ] || fail "completion offers $(echo $completed), --help lists $(echo $options)"
! complete_words mt102check check -- | grep -q -- --watch || fail "completion offers --watch to check"
! complete_words mt102check folders -- | grep -q -- --now || fail "completion offers --now to folders"
! complete_words mt102check index -- | grep -q -- --iin || fail "completion offers --iin to index"
! complete_words mt102check find -- | grep -qE -- '--(now|update)' || fail "completion offers --now or --update to find"
echo "installed package: checked"
