#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-bench/) and runs them. GL benchmarks run
# under xvfb-run. Extra arguments go to every benchmark (for example --benchmark_filter=...).
# Every benchmark program runs, whatever the others do; the exit status says whether all of
# them succeeded.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOLDARIS_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
failed=()
for b in build-bench/bench/bench_*; do
  # Only programs: the build also leaves folders named bench_*_autogen here.
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    bench_gl_*) xvfb-run -a -s "-screen 0 1600x1000x24" "$b" "$@" || failed+=("$(basename "$b")") ;;
    *) "$b" "$@" || failed+=("$(basename "$b")") ;;
  esac
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
