#!/usr/bin/env bash
# The AddressSanitizer and UndefinedBehaviorSanitizer build (clang, with
# the fuzz targets) in build-san/: builds it, runs the whole test suite in
# it (display tests without leak checks: the GL driver leaks under Xvfb),
# then each fuzz target for FUZZ_SECONDS (60 unless set; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-san -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIRL_WERROR=ON \
  -DWIRL_FUZZ=ON -DWIRL_BUILD_BENCH=OFF
cmake --build build-san -j"$(nproc)"

export ALSOFT_DRIVERS=null
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ASAN_OPTIONS=detect_leaks=1 env -u DISPLAY \
  ctest --test-dir build-san --output-on-failure -j"$(nproc)" -LE display || status=1
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --test-dir build-san --output-on-failure -L display || status=1

seconds=${FUZZ_SECONDS:-60}
if [ "$seconds" -gt 0 ]; then
  bash scripts/fuzz.sh build-san "$seconds" || status=1
fi
exit $status
