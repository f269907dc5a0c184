#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build for a while each.
#   scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]   (targets: level playlist run settings workshop_item)
# The seed corpus is made afresh from the official levels and playlist and
# from wirl_fuzz_seeds; what a run adds is kept in BUILD_DIR/fuzz/corpus, and
# an input that fails lands in BUILD_DIR/fuzz/artifacts. Exit status 1 when
# any target found a crash, a hang or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(level playlist run settings workshop_item)
fi

work="$build/fuzz"
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/artifacts"
"$build/tests/fuzz/wirl_fuzz_seeds" "$work/seeds"
find Assets/playlists -name '*.clvl' -exec cp {} "$work/seeds/level/" \;
find Assets/playlists -name '*.playlist' -exec cp {} "$work/seeds/playlist/" \;

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/corpus/$t" "$work/seeds/$t"
  log="$work/$t.log"
  echo "fuzz $t: ${seconds}s"
  dict=()
  if [ -f "tests/fuzz/$t.dict" ]; then
    dict=(-dict="tests/fuzz/$t.dict")
  fi
  if ! "$build/tests/fuzz/wirl_fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" "${dict[@]}" \
      "$work/corpus/$t" "$work/seeds/$t" >"$log" 2>&1; then
    echo "fuzz $t FAILED; the end of $log:"
    tail -n 60 "$log"
    status=1
  fi
  grep -aE '^#[0-9]+.*(DONE|pulse)' "$log" | tail -n 1 || true
  grep -aE 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
done
exit $status
