#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (build-test/) and
# runs every test: the headless ones directly, the GL ones under xvfb-run with Mesa's
# software OpenGL, then the fuzz targets for a bounded time. The benchmarks are built too
# but not run (scripts/bench.sh runs them on a release build).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh || exit 1
JOBS=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMOLDARIS_SANITIZE=ON \
      -DMOLDARIS_TESTS=ON -DMOLDARIS_BENCH=ON >/dev/null || exit 1
cmake --build build-test -j"$JOBS" || exit 1

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LIBGL_ALWAYS_SOFTWARE=1
export QT_QPA_PLATFORM=xcb

status=0
ctest --test-dir build-test -L headless -j"$JOBS" --output-on-failure || status=1
if ctest --test-dir build-test -L gl -N | grep -q "Total Tests: [1-9]"; then
  # -noreset: the server would otherwise restart whenever its last client leaves, refusing a
  # test that connects in that moment.
  # Suites named ...OnScreen read the X screen itself, move the X pointer over their window or
  # start X servers of their own, where tests running beside them would cover their windows or
  # race their servers: they run alone after the others.
  xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
    ctest --test-dir build-test -L gl -E 'OnScreen\.' -j"$JOBS" --output-on-failure || status=1
  if ctest --test-dir build-test -L gl -R 'OnScreen\.' -N | grep -q "Total Tests: [1-9]"; then
    xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
      ctest --test-dir build-test -L gl -R 'OnScreen\.' --output-on-failure || status=1
  fi
fi
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh || status=1
fi
if [ $status -eq 0 ]; then echo "All tests passed."; else echo "Some tests FAILED."; fi
exit $status
