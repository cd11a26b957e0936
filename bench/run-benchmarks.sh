#!/usr/bin/env bash
# Builds in Release and runs the benchmarks of mt102check and of the main window.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${MT102_BENCH_BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT102_BUILD_TESTS=OFF
cmake --build "$build_dir" -j 2 --target mt102check mt102gen mt102_bench mt102_read_hash \
  mt102_index_bench mt102_window_bench mt102_window_memory_bench mt102_program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build_dir/bench/mt102_bench" "$build_dir/program" "$build_dir/tools/gen/mt102gen" \
  "$build_dir/bench/mt102_read_hash" "$work/bench"
"$build_dir/bench/mt102_index_bench" "$build_dir/program" "$build_dir/tools/gen/mt102gen" \
  "$work/index"
"$build_dir/bench/mt102_window_bench" "$build_dir/program" "$build_dir/tools/gen/mt102gen" \
  "$work/window"
"$build_dir/bench/mt102_window_memory_bench" "$build_dir/program" "$work/memory"
