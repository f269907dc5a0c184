#!/usr/bin/env bash
# Builds the benchmarks (Release), runs them and prints one table of figures
# with their targets. Extra arguments go to every benchmark run (for
# example --benchmark_repetitions=3).
#
#     bash bench/run.sh
#
# The build folder is build-bench, or $WIRL_BENCH_BUILD.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${WIRL_BENCH_BUILD:-$root/build-bench}

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DWIRL_WERROR=ON >/dev/null
cmake --build "$build" --target wirl_bench wirl_display_bench -j"$(nproc)" >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bench=$build/bench/wirl_bench
run() {
    if ! "$bench" "$@" >"$out/log" 2>&1; then
        cat "$out/log" >&2
        exit 1
    fi
}

# The memory figure comes from a process of its own, before anything else has
# used the heap; the rest run together.
run --benchmark_filter='^BM_MemoryPerSegment' --benchmark_out="$out/memory.json" \
    --benchmark_out_format=json "$@"
for size in 100000 1000000; do
    run --benchmark_filter="^BM_LoadCableChain/$size/" --benchmark_out="$out/chain$size.json" \
        --benchmark_out_format=json "$@"
done
run --benchmark_filter='^BM_(Game|Ref|LoadLevel|Frame|ReadRunFile|EditSnapshot)' --benchmark_out="$out/main.json" \
    --benchmark_out_format=json "$@"

# With a display: a virtual one of the game's size, and no sound device.
display=$build/bench/wirl_display_bench
xvfb() {
    ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
}
# Start-up, five times: from the moment the process is started to the moment
# its first frame is displayed (the program prints that moment).
xvfb bash -c 'for i in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$1" --startup 2>/dev/null | sed -n "s/^first frame displayed at //p" | { read -r shown; echo $(( (shown - start) / 1000000 )); }
    done' _ "$display" >"$out/startup.txt"
# Every texture, font, shader and sound file is loaded once: count the asset
# files a start-up opens more often than one load takes (SFML opens a sound
# file twice per load: once to choose its reader, once to read it).
xvfb strace -f -qq -e trace=openat -e signal=none -o "$out/opened.txt" "$display" --startup >/dev/null 2>&1 || true
grep -oE '"[^"]*/Assets/[^"]*\.(png|jpg|otf|ttf|frag|fs|vert|wav|ogg|flac)"' "$out/opened.txt" | sort | uniq -c |
    awk '{ n = ($NF ~ /\.(wav|ogg|flac)"$/) ? 2 : 1; if ($1 > n) more++ } END { print NR, more + 0 }' \
    >"$out/opened-counts.txt"
if ! xvfb "$display" --benchmark_out="$out/display.json" --benchmark_out_format=json "$@" >"$out/log" 2>&1; then
    cat "$out/log" >&2
    exit 1
fi

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
python3 - "$out" <<'EOF'
import glob, json, os, statistics, sys

out = sys.argv[1]
runs = {}
for path in glob.glob(os.path.join(out, "*.json")):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        runs[b["run_name"]] = b

scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def find(name):
    # Names carry the run's settings after the arguments ("/min_time:2.000").
    for key, b in runs.items():
        if key == name or key.startswith(name + "/"):
            return b
    raise KeyError(name)

def ns(name):
    b = find(name)
    return b["cpu_time"] * scale[b["time_unit"]]

def per_eval(name):
    return ns(name) / find(name)["evals"]

rows = []
def row(what, figure, target, met):
    rows.append((what, figure, target, "yes" if met else "NO" if met is not None else "-"))

for circuit, game, ref in (("NOT chain, 100,000 gates", "BM_GameNotChain", "BM_RefNotChain"),
                           ("AND tree, 65,536 leaves", "BM_GameAndTree", "BM_RefAndTree")):
    g, r = per_eval(game), per_eval(ref)
    row(f"{circuit}: game", f"{g:.2f} ns/eval", "", None)
    row(f"{circuit}: reference", f"{r:.2f} ns/eval", "", None)
    row(f"{circuit}: game / reference", f"{g / r:.2f}x", "<= 3x", g / r <= 3)
row("Cable chain in memory, 1,000,000 cables", f"{ns('BM_GameCableChain/1000000') / 1e6:.1f} ms/toggle", "",
    None)
load = ns("BM_LoadLevel/100000") / 1e6
row("Load + start, 100,000 segments", f"{load:.0f} ms", "< 500 ms", load < 500)
small = ns("BM_LoadCableChain/100000") / 1e6
big = ns("BM_LoadCableChain/1000000") / 1e6
row("Load + start, one chain of 100,000 cables", f"{small:.0f} ms", "", None)
row("Load + start, one chain of 1,000,000 cables", f"{big:.0f} ms", "no crash", True)
row("  growth for 10x the cables", f"{big / small:.1f}x", "<= 12x", big / small <= 12)
small = ns("BM_ReadRunFile/20000") / 1e6
big = ns("BM_ReadRunFile/200000") / 1e6
row("Read a run file of 200,000 lines", f"{big:.0f} ms", "", None)
row("  growth for 10x the lines", f"{big / small:.1f}x", "<= 12x", big / small <= 12)
edit = find("BM_EditSnapshot/5000")
ms = ns("BM_EditSnapshot/5000") / 1e6
row(f"Undo step after an edit, {int(edit['segments'])} segments (board text {edit['textBytes'] / 1e6:.1f} MB)",
    f"{ms:.1f} ms, {edit['stepBytes']:.0f} B kept", "< 16 ms", ms < 16)
official = find("BM_FrameOfficial")
frame = ns("BM_FrameOfficial") / 1e6
row(f"Level tick without drawing, largest official level ({official.get('label', '?')}, "
    f"{int(official['segments'])} segments)", f"{frame:.4f} ms CPU", "< 1 ms", frame < 1)
frame = ns("BM_Frame/5000") / 1e6
segs = int(find("BM_Frame/5000")["segments"])
row(f"Level tick without drawing, {segs} segments", f"{frame:.3f} ms CPU", "< 5 ms", frame < 5)

def real_ms(name):
    b = find(name)
    return b["real_time"] * scale[b["time_unit"]] / 1e6

ms = real_ms("BM_DisplayFrameOfficial")
row("Whole frame under Xvfb, largest official level", f"{ms:.2f} ms ({1000 / ms:.0f} FPS)", "", None)
ms = real_ms("BM_DisplayFrame/5000")
segs = int(find("BM_DisplayFrame/5000")["segments"])
row(f"Whole frame under Xvfb, {segs} segments", f"{ms:.2f} ms ({1000 / ms:.0f} FPS)", ">= 60 FPS", ms <= 1000 / 60)
ms = real_ms("BM_DisplayFrameMarks/5000")
row("  the same with colour marks on", f"{ms:.2f} ms ({1000 / ms:.0f} FPS)", ">= 60 FPS", ms <= 1000 / 60)
ms = real_ms("BM_DisplayFrameZoomedIn/5000")
row("  the same board at scale 1 (part of it in view)", f"{ms:.2f} ms ({1000 / ms:.0f} FPS)", "", None)
small = real_ms("BM_LevelsPage/2000")
ms = real_ms("BM_LevelsPage/20000")
row("Levels page of a 20,000-level playlist: open, one frame, close", f"{ms:.1f} ms", "< 250 ms", ms < 250)
row("  growth for 10x the levels", f"{ms / small:.1f}x", "<= 12x", ms / small <= 12)
starts = [int(x) for x in open(os.path.join(out, "startup.txt")).read().split()]
start = statistics.median(starts)
row("Start-up to the first displayed frame under Xvfb (median of 5)", f"{start:.0f} ms", "< 1500 ms", start < 1500)
assets, reloaded = (int(x) for x in open(os.path.join(out, "opened-counts.txt")).read().split())
row(f"Asset files loaded more than once at start-up (of {assets} opened)", f"{reloaded}", "0",
    reloaded == 0 and assets > 0)
mem = find("BM_MemoryPerSegment/100000")["bytes_per_segment"]
row("Resident memory per segment without a display, 100,000 segments", f"{mem:.0f} B", "<= 500 B", mem <= 500)

widths = [max(len(r[i]) for r in rows + [("Figure", "Measured", "Target", "Met")]) for i in range(4)]
line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
print(line(("Figure", "Measured", "Target", "Met")))
print(line(tuple("-" * w for w in widths)))
for r in rows:
    print(line(r))
EOF
