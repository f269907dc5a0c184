#!/usr/bin/env python3
"""Holds the hard chapter to the figures it was designed for: for each of its
levels `wirl-level solve` must prove the designed number of clicks shortest
(at least six), and random play of that many clicks must win less often than
the level's bound.

    check_hard_chapter.py WIRL_LEVEL PLAYLIST_FOLDER [--runs N]
"""

import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "levels"))

from hard_chapter import HARD_LEVELS  # noqa: E402

MIN_CLICKS = 6


def main(argv):
    runs = "1000"
    if "--runs" in argv:
        i = argv.index("--runs")
        runs = argv[i + 1]
        del argv[i : i + 2]
    if len(argv) != 2:
        print(__doc__)
        return 2
    tool, folder = argv
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    failures = []
    for build in HARD_LEVELS:
        want = build.designed
        name = build().name
        solved = subprocess.run([tool, "solve", os.path.join(folder, name + ".clvl"), "--max-states", "4000",
                                 "--seconds", "60", "--runs", runs], env=env, capture_output=True, text=True)
        if solved.returncode not in (0, 1):
            failures.append("%s: the solver failed: %s" % (name, solved.stderr.strip()))
            continue
        j = json.loads(solved.stdout)
        print("%-18s clicks %s (designed %d), states %d, random %s (bound %.1f %%)"
              % (name, j["clicks"], want["clicks"], j["states"],
                 "-" if j["randomWinChance"] is None else "%.2f %%" % (100 * j["randomWinChance"]),
                 100 * want["random_below"]))
        if j["result"] != "solved" or not j["shortest"]:
            failures.append("%s: not settled (%s, stopped by %s)" % (name, j["result"], j["bound"]))
            continue
        if j["clicks"] != want["clicks"] or j["clicks"] < MIN_CLICKS:
            failures.append("%s: the shortest win takes %d clicks, designed for %d (at least %d)"
                            % (name, j["clicks"], want["clicks"], MIN_CLICKS))
        if j["randomWinChance"] >= want["random_below"]:
            failures.append("%s: random play wins %.2f %% of the time, the bound is %.1f %%"
                            % (name, 100 * j["randomWinChance"], 100 * want["random_below"]))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
