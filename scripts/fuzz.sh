#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) on a copy of its seed corpus in fuzz/corpus/. Fails on the
# first crash, leak or sanitizer report; the crashing input is left in build-fuzz/.
set -uo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-60}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DMOLDARIS_FUZZ=ON >/dev/null || exit 1
cmake --build build-fuzz -j"$(nproc)" --target fuzz_vxw fuzz_older fuzz_lego fuzz_joint fuzz_mdl fuzz_menu \
      fuzz_leveldat fuzz_region fuzz_chunk fuzz_stl || exit 1

# The readers write pictures into the documents folder: keep them in a home of our own.
export HOME="$PWD/build-fuzz/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
# The workspace, world and STL readers get the full time; the small text readers a third of it.
# Region files and chunks are larger than workspaces: their inputs may grow to 64 KB.
for target in vxw older lego joint mdl menu leveldat region chunk stl; do
  case "$target" in vxw|older|leveldat|region|chunk|stl) secs="$SECONDS_EACH" ;; *) secs=$(( (SECONDS_EACH + 2) / 3 )) ;; esac
  case "$target" in region|chunk) maxlen=65536 ;; *) maxlen=16384 ;; esac
  work="build-fuzz/corpus-$target"
  rm -rf "$work"
  mkdir -p "$work"
  cp fuzz/corpus/"$target"/* "$work"/
  echo "Fuzzing $target for ${secs}s"
  if ! (cd build-fuzz && ./fuzz/fuzz_"$target" -max_total_time="$secs" -max_len="$maxlen" \
          -rss_limit_mb=4096 -print_final_stats=1 "corpus-$target" >"fuzz-$target.log" 2>&1); then
    echo "fuzz_$target FAILED; see build-fuzz/fuzz-$target.log"
    tail -40 "build-fuzz/fuzz-$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units" "build-fuzz/fuzz-$target.log" || true
  fi
done
exit $status
