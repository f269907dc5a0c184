#!/usr/bin/env bash
# Builds the benchmarks (Release), runs them and prints one table of figures
# with their targets. Extra arguments go to every run of wirl_bench (for
# example --benchmark_repetitions=3).
#
#     bash bench/run.sh
#
# The build folder is build-bench, or $WIRL_BENCH_BUILD.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${WIRL_BENCH_BUILD:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DWIRL_WERROR=ON >/dev/null
cmake --build "$build" --target wirl_bench -j"$(nproc)" >/dev/null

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
run --benchmark_filter='^BM_(Game|Ref|LoadLevel|Frame)' --benchmark_out="$out/main.json" \
    --benchmark_out_format=json "$@"

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
python3 - "$out"/*.json <<'EOF'
import json, sys

runs = {}
for path in sys.argv[1:]:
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
frame = ns("BM_Frame/5000") / 1e6
segs = int(find("BM_Frame/5000")["segments"])
row(f"Frame (simulate + drawList), {segs} segments", f"{frame:.3f} ms CPU", "< 5 ms", frame < 5)
mem = find("BM_MemoryPerSegment/100000")["bytes_per_segment"]
row("Resident memory per segment, 100,000 segments", f"{mem:.0f} B", "< 4096 B", mem < 4096)

widths = [max(len(r[i]) for r in rows + [("Figure", "Measured", "Target", "Met")]) for i in range(4)]
line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
print(line(("Figure", "Measured", "Target", "Met")))
print(line(tuple("-" * w for w in widths)))
for r in rows:
    print(line(r))
EOF
