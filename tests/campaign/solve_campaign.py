#!/usr/bin/env python3
"""Runs the solver over every level of the official playlist and prints the
difficulty table: number, name, the clicks of the shortest winning script
the solver found (and of the stored solution), the boards it reached, the
boards that lose, and the chance that random play of as many clicks wins.

    solve_campaign.py WIRL_LEVEL PLAYLIST_FOLDER SOLUTION_FOLDER [--max-states N] [--seconds S] [--runs N]

It fails when a script the solver found is not won by `wirl-level check`,
when the solver calls a level unwinnable that its stored solution wins, and
when a script it proved shortest takes more clicks than the stored solution.
A level the solver cannot settle within its bound is listed as such.
"""

import json
import os
import subprocess
import sys
import tempfile


def stored_clicks(path):
    """Clicks and presses of a solution script."""
    n = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] in ("click", "press"):
                n += 1
    return n


def main(argv):
    args = list(argv)
    bounds = {"--max-states": "4000", "--seconds": "60", "--runs": "200"}
    for opt in bounds:
        if opt in args:
            i = args.index(opt)
            bounds[opt] = args[i + 1]
            del args[i : i + 2]
    if len(args) != 3:
        print(__doc__)
        return 2
    tool, folder, solutions = args
    playlist = os.path.join(folder, os.path.basename(os.path.normpath(folder)) + ".playlist")
    with open(playlist, encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip()]

    env = dict(os.environ)
    env.pop("DISPLAY", None)
    failures = []
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for number, name in enumerate(names, 1):
            level = os.path.join(folder, name + ".clvl")
            script = os.path.join(tmp, "%d.script" % number)
            solved = subprocess.run(
                [tool, "solve", level, "--write-script", script] + [w for kv in bounds.items() for w in kv],
                env=env, capture_output=True, text=True)
            if solved.returncode not in (0, 1):
                failures.append("%s: the solver failed (%d): %s" % (name, solved.returncode, solved.stderr.strip()))
                continue
            j = json.loads(solved.stdout)
            stored = stored_clicks(os.path.join(solutions, name + ".solution"))
            rows.append((number, name, j, stored))
            if j["result"] == "solved":
                checked = subprocess.run([tool, "check", level, "--script", script, "--summary"],
                                         env=env, capture_output=True, text=True)
                if checked.returncode != 0:
                    failures.append("%s: check does not accept the solver's script (%s)"
                                    % (name, checked.stdout.strip().replace("\n", " ")))
                if j["shortest"] and j["clicks"] > stored:
                    failures.append("%s: the solver's shortest script takes %d clicks, the stored one %d"
                                    % (name, j["clicks"], stored))
            elif j["result"] == "unsolvable":
                failures.append("%s: the solver finds no win within %d clicks, yet the stored solution wins"
                                % (name, j["maxClicks"]))

    print("%3s  %-18s %7s %7s %8s %7s %8s  %s" % ("#", "level", "clicks", "stored", "states", "losing",
                                                 "random", "search"))
    for number, name, j, stored in rows:
        if j["result"] == "solved":
            clicks = "%d%s" % (j["clicks"], "" if j["shortest"] else "?")
            chance = "%.1f %%" % (100.0 * j["randomWinChance"])
        else:
            clicks, chance = "-", "-"
        states = "%d%s" % (j["states"], "" if j["complete"] else "+")
        note = "complete" if j["complete"] else "stopped by %s" % j["bound"]
        if j["result"] != "solved":
            note += ", " + j["result"]
        print("%3d  %-18s %7s %7d %8s %7d %8s  %s" % (number, name, clicks, stored, states, j["losingStates"],
                                                     chance, note))
    print("clicks: the shortest winning script found (? not proven shortest); stored: the level's own solution;")
    print("states: distinct boards reached (+ the search stopped at its bound); random: random play of as many clicks")
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("all %d levels solved or listed" % len(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
