#!/usr/bin/env bash
# Compares what two builds of the payment-file reader make of the same files.
#   scripts/differential.sh OLD_BUILD_DIR NEW_BUILD_DIR MINUTES
# For MINUTES it feeds both builds' mt102_replay the same batches of files and
# compares their digests (verdict, errors, code page, payment kind, control sum
# and a hash of the journal and the report, under every reader switch). First
# the repository's payment fixtures and the fuzz seed corpus (and
# build-fuzz/corpus/fuzz_reader when there is one), then, until the time is up,
# fresh batches from random seeds: every fault in every code page, both
# layouts of ":70:", all payment kinds, now and then a file of thousands of
# entries, and edited copies of these (mt102mutate).
# At the first difference it stops, keeps the input and both builds' output
# (digests and full reports) in a folder it names, and exits 1. Both builds
# need the targets mt102_replay, mt102gen, mt102mutate and mt102_fuzz_seeds;
# the files are made by the new build's tools.
set -euo pipefail

if [[ $# -ne 3 || ! $3 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 OLD_BUILD_DIR NEW_BUILD_DIR MINUTES" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
minutes=$3
for build in "$old" "$new"; do
    if [[ ! -x $build/tools/replay/mt102_replay ]]; then
        echo "$build has no tools/replay/mt102_replay: cmake --build $build --target mt102_replay" >&2
        exit 2
    fi
done
old_replay=$old/tools/replay/mt102_replay
new_replay=$new/tools/replay/mt102_replay
generate=$new/tools/gen/mt102gen
mutate=$new/tools/gen/mt102mutate
fuzz_seeds=$new/fuzz/mt102_fuzz_seeds

work=$(mktemp -d "${TMPDIR:-/tmp}/mt102-differential.XXXXXX")
trap 'rm -rf "$work"' EXIT
inputs=0
runs=0
start=$SECONDS
deadline=$((SECONDS + minutes * 60))

# Keeps the first differing input and what both builds make of it, then stops.
report_difference() {
    local batch=$1
    local name
    name=$(diff "$work/old.txt" "$work/new.txt" | grep -m1 -E '^[<>] ' | cut -c3- | cut -f1 || true)
    local kept
    kept=$(realpath "${DIFFERENTIAL_KEEP:-.}")/differential-$(date -u +%Y%m%dT%H%M%S)
    mkdir -p "$kept"
    if [[ -z $name ]]; then
        # Same lines, other exit status: the whole batch is kept.
        cp -r "$batch" "$kept/input"
        echo "DIFFERENCE in the exit status over batch $(basename "$batch"); kept in $kept"
        return
    fi
    mkdir -p "$kept/input/$(dirname "$name")"
    cp "$batch/$name" "$kept/input/$name"
    cp "$work/old.txt" "$kept/old-digests.txt"
    cp "$work/new.txt" "$kept/new-digests.txt"
    (cd "$batch" && "$old_replay" --full "$name") > "$kept/old-full.txt" 2>&1 || true
    (cd "$batch" && "$new_replay" --full "$name") > "$kept/new-full.txt" 2>&1 || true
    diff "$kept/old-full.txt" "$kept/new-full.txt" > "$kept/full.diff" || true
    echo "DIFFERENCE in $name (batch $(basename "$batch"))"
    head -20 "$kept/full.diff"
    echo "kept in $kept (input/, old-full.txt, new-full.txt, full.diff, *-digests.txt);"
    echo "replay it there: (cd $kept/input && mt102_replay --full $name)"
}

summary() {
    echo "inputs compared: $inputs"
    echo "input x variant runs: $runs"
    echo "minutes: $(((SECONDS - start + 30) / 60)) ($((SECONDS - start)) s)"
    echo "differences: $1"
}

# Runs both builds over every file below the batch folder, side by side, and
# over the further names given (files that are not there).
compare_batch() {
    local batch=$1
    shift
    local names=()
    mapfile -t names < <(cd "$batch" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | sort)
    names+=("$@")
    [[ ${#names[@]} -gt 0 ]] || return 0
    local old_status=0 new_status=0
    (cd "$batch" && "$old_replay" "${names[@]}" > "$work/old.txt" 2> "$work/old.err") &
    local old_pid=$!
    (cd "$batch" && "$new_replay" "${names[@]}" > "$work/new.txt" 2> "$work/new.err") ||
        new_status=$?
    wait "$old_pid" || old_status=$?
    inputs=$((inputs + $(find "$batch" -type f | wc -l) + $#))
    runs=$((runs + $(wc -l < "$work/new.txt")))
    if [[ $old_status -ne $new_status ]] || ! cmp -s "$work/old.txt" "$work/new.txt"; then
        echo "exit status: old $old_status, new $new_status"
        cat "$work/old.err" "$work/new.err" | head -5
        report_difference "$batch"
        summary 1
        exit 1
    fi
}

# The fixtures, the samples, the reader's regression inputs, the fuzz inputs
# without the byte that chooses the fuzzer's switches, and a file that is not there.
fixed_batch() {
    local batch=$work/fixed
    mkdir -p "$batch/cases" "$batch/samples" "$batch/regressions" "$batch/fuzz"
    cp "$root"/tests/swift/cases/*.txt "$batch/cases/"
    cp "$root"/dist/samples/* "$batch/samples/"
    cp "$root"/tests/hostile/regressions/reader/* "$batch/regressions/"
    local corpora=()
    if [[ -x $fuzz_seeds ]]; then
        "$fuzz_seeds" "$work/seeds" > /dev/null
        corpora+=("$work/seeds/reader")
    else
        echo "no $fuzz_seeds: the fuzz seed corpus is left out" >&2
    fi
    [[ -d $root/build-fuzz/corpus/fuzz_reader ]] && corpora+=("$root/build-fuzz/corpus/fuzz_reader")
    local file
    if ((${#corpora[@]})); then
        while IFS= read -r file; do
            tail -c +2 "$file" > "$batch/fuzz/$(basename "$file")"
        done < <(find "${corpora[@]}" -type f)
    fi
    compare_batch "$batch" absent/PENS_000404.txt
    rm -rf "$batch" "$work/seeds"
}

kinds=(pens pens001 penalty001 soc pens_ip soc_ip)

# One batch of fresh files from random seeds.
random_batch() {
    local batch=$work/batch$1
    local seed=$((RANDOM * 32768 + RANDOM))
    local code_page layout
    for code_page in 866 1251 1048; do
        for layout in same own; do
            local options=(--code-page "$code_page" --seed $((seed++)))
            [[ $layout == own ]] && options+=(--field70-own-line)
            "$generate" --out "$batch/faulty-$code_page-$layout" --files 55 --faulty-percent 100 \
                --entries $((1 + RANDOM % 30)) --kind "${kinds[RANDOM % 6]}" "${options[@]}"
            "$generate" --out "$batch/valid-$code_page-$layout" --files 6 \
                --entries $((1 + RANDOM % 200)) "${options[@]}"
        done
    done
    if ((RANDOM % 4 == 0)); then
        "$generate" --out "$batch/large" --entries $((2000 + RANDOM % 4000)) --many-names \
            --faulty-percent $((RANDOM % 2 * 100)) --code-page 1048 --seed $((seed++))
    fi
    "$mutate" --out "$batch/edited" --count 300 --seed $((seed++)) "$batch"
    compare_batch "$batch"
    rm -rf "$batch"
}

fixed_batch
batch_no=1
while ((SECONDS < deadline)); do
    random_batch $batch_no
    batch_no=$((batch_no + 1))
done
summary 0
