#!/usr/bin/env python3
"""No two levels of the puzzle chapters share a board layout.

    check_layouts.py PLAYLIST_FOLDER DESIGNED_TSV [--show N]

A level's layout is its gates: each one's kind and position (cables follow
from the gates, texts are captions). Every logic gate (AND, OR, XOR, NOR,
Equal, NOT, If Else) counts as one kind, so swapping a gate for another keeps
the layout. Two layouts overlap by the share of the larger one's gates that
stand, with their kind, where a gate of the other stands once the other is
moved as a whole (the shift that matches most gates). Levels of the puzzle
chapters (Puzzles, Circuits, Hard) that overlap by 80 % or more fail; the
teaching chapters may keep one board to compare gates on.
"""

import itertools
import os
import sys
from collections import Counter

PUZZLE_CHAPTERS = ("Puzzles", "Circuits", "Hard")
LIMIT = 0.8
LOGIC = {2, 3, 8, 9, 10, 21, 22}  # AND, OR, NOT, XOR, NOR, If Else, Equal
NOT_GATES = {1, 32, 33}  # straight and corner cables, texts


def layout(path):
    """The level's gates as (kind, x, y)."""
    gates = []
    record = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "101":
                record = {}
                gates.append(record)
            elif record is not None and words[0] in ("102", "105", "106") and len(words) == 2:
                record.setdefault(words[0], words[1])
    out = []
    for r in gates:
        code = int(r["102"])
        if code in NOT_GATES:
            continue
        kind = "logic" if code in LOGIC else code
        out.append((kind, int(float(r.get("105", 0))), int(float(r.get("106", 0)))))
    return out


def overlap(a, b):
    """The share of the larger layout that the other covers at its best shift."""
    if not a or not b:
        return 0.0
    shifts = Counter((xa - xb, ya - yb) for (ka, xa, ya) in a for (kb, xb, yb) in b if ka == kb)
    fixed = Counter(a)
    best = 0
    for (dx, dy), _ in shifts.most_common(8):
        moved = Counter((k, x + dx, y + dy) for k, x, y in b)
        best = max(best, sum((fixed & moved).values()))
    return best / max(len(a), len(b))


def chapters(designed):
    out = {}
    with open(designed, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            out[fields[0]] = fields[1]
    return out


def main(argv):
    show = 0
    if "--show" in argv:
        i = argv.index("--show")
        show = int(argv[i + 1])
        del argv[i : i + 2]
    if len(argv) != 2:
        print(__doc__)
        return 2
    folder, designed = argv
    chapter = chapters(designed)
    playlist = os.path.join(folder, os.path.basename(os.path.normpath(folder)) + ".playlist")
    with open(playlist, encoding="utf-8") as f:
        names = [n.strip() for n in f if n.strip()]
    puzzles = [n for n in names if chapter.get(n) in PUZZLE_CHAPTERS]
    layouts = {n: layout(os.path.join(folder, n + ".clvl")) for n in puzzles}
    pairs = sorted(((overlap(layouts[a], layouts[b]), a, b) for a, b in itertools.combinations(puzzles, 2)),
                   reverse=True)
    for share, a, b in pairs[:show]:
        print("%3.0f %%  %s / %s" % (100 * share, a, b))
    failures = [(s, a, b) for s, a, b in pairs if s >= LIMIT]
    for share, a, b in failures:
        print("FAIL: %s and %s share %.0f %% of their layout" % (a, b, 100 * share))
    if not failures:
        print("%d puzzle levels, no two share %.0f %% of their layout (most: %.0f %%)"
              % (len(puzzles), 100 * LIMIT, 100 * pairs[0][0] if pairs else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
