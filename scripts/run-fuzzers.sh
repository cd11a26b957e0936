#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan + UBSan) in build-fuzz and runs
# each for SECONDS seconds (default 12) from a seed corpus made by the
# generator. Fails when a harness finds a crash; the input is left in
# build-fuzz/artifacts.
#   scripts/run-fuzzers.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-12}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(fuzz_reader fuzz_field_table fuzz_ini fuzz_dbf)

build_dir=${MT102_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMT102_WERROR=ON -DMT102_FUZZ=ON > /dev/null
cmake --build "$build_dir" -j "$(nproc)"

seeds="$build_dir/seeds"
rm -rf "$seeds"
"$build_dir/fuzz/mt102_fuzz_seeds" "$seeds"
declare -A seed_folder=([fuzz_reader]=reader [fuzz_field_table]=fieldtable [fuzz_ini]=ini
                        [fuzz_dbf]=dbf)
mkdir -p "$build_dir/artifacts"
for harness in "${harnesses[@]}"; do
    corpus="$build_dir/corpus/$harness"
    mkdir -p "$corpus"
    log="$build_dir/$harness.log"
    if ! "$build_dir/fuzz/$harness" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build_dir/artifacts/$harness-" \
        "$corpus" "$seeds/${seed_folder[$harness]}" > "$log" 2>&1; then
        tail -n 60 "$log"
        echo "$harness: crash found (input in $build_dir/artifacts)" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$harness: $runs executions in $seconds s, no crash"
done
