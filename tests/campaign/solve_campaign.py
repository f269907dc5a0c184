#!/usr/bin/env python3
"""Runs the solver over every level of the official playlist and prints the
difficulty table: number, chapter, name, the clicks of the shortest winning
script the solver found (and of the stored solution and of the level's
design), the boards it reached, the boards that lose, and the chance that
random play of as many clicks wins (measured, and the most its design allows).

    solve_campaign.py WIRL_LEVEL PLAYLIST_FOLDER SOLUTION_FOLDER [--max-states N] [--seconds S]
                      [--runs N] [--jobs N] [--curve N]

It fails when a script the solver found is not won by `wirl-level check`,
when the solver calls a level unwinnable that its stored solution wins, when a
script it proved shortest takes more clicks than the stored solution, and when
a level's figures leave its design (SOLUTION_FOLDER/designed.tsv, written by
tools/levels/campaign.py): fewer or more clicks than designed, or random play
winning more often than designed (by more than half a point). With --curve N,
each of the last N levels must take at least 6 clicks, proven shortest, and
random play of that many clicks must win under 1 % of the time.
A level the solver cannot settle within its bound is listed as such.
"""

import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

CURVE_CLICKS = 6
CURVE_CHANCE = 0.01
RANDOM_SLACK = 0.5  # percentage points a level's random figure may rise above its design


def stored_clicks(path):
    """Clicks and presses of a solution script."""
    n = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] in ("click", "press"):
                n += 1
    return n


def read_designed(path):
    """level name -> (chapter, clicks or None, random per cent or None)."""
    out = {}
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, chapter, clicks, chance = line.rstrip("\n").split("\t")
            out[name] = (chapter, None if clicks == "-" else int(clicks),
                         None if chance == "-" else float(chance))
    return out


def design_failures(name, j, clicks, chance):
    """What leaves the level's design."""
    if clicks is None:
        return []
    if j["result"] != "solved":
        return ["%s: designed for %d clicks, but the solver did not settle it" % (name, clicks)]
    out = []
    if j["clicks"] < clicks:
        out.append("%s: won in %d clicks, fewer than the %d it was designed for: make the level harder again"
                   % (name, j["clicks"], clicks))
    elif j["shortest"] and j["clicks"] > clicks:
        out.append("%s: needs %d clicks, more than the %d recorded: record its new design" % (name, j["clicks"], clicks))
    elif not j["shortest"]:
        out.append("%s: the solver found %d clicks but could not prove them shortest" % (name, j["clicks"]))
    measured = 100.0 * j["randomWinChance"]
    if chance is not None and measured > chance + RANDOM_SLACK:
        out.append("%s: random play wins %.1f %% of the time, designed for at most %.1f %%" % (name, measured, chance))
    return out


def curve_failures(name, j):
    if j["result"] != "solved" or not j["shortest"]:
        return ["%s: the solver could not prove its shortest solution, so the curve cannot be checked" % name]
    out = []
    if j["clicks"] < CURVE_CLICKS:
        out.append("%s: among the last levels, yet won in %d clicks (at least %d wanted)" % (name, j["clicks"], CURVE_CLICKS))
    if j["randomWinChance"] >= CURVE_CHANCE:
        out.append("%s: among the last levels, yet random play wins %.1f %% of the time (under %.0f %% wanted)"
                   % (name, 100.0 * j["randomWinChance"], 100.0 * CURVE_CHANCE))
    return out


def main(argv):
    args = list(argv)
    bounds = {"--max-states": "4000", "--seconds": "60", "--runs": "1000"}
    own = {"--jobs": "2", "--curve": "0"}
    for table in (bounds, own):
        for opt in table:
            if opt in args:
                i = args.index(opt)
                table[opt] = args[i + 1]
                del args[i : i + 2]
    if len(args) != 3:
        print(__doc__)
        return 2
    tool, folder, solutions = args
    playlist = os.path.join(folder, os.path.basename(os.path.normpath(folder)) + ".playlist")
    with open(playlist, encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip()]
    designed = read_designed(os.path.join(solutions, "designed.tsv"))
    curve = int(own["--curve"])

    env = dict(os.environ)
    env.pop("DISPLAY", None)

    def measure(number, name, tmp):
        """The solver's JSON for one level and the failures it shows."""
        level = os.path.join(folder, name + ".clvl")
        script = os.path.join(tmp, "%d.script" % number)
        solved = subprocess.run(
            [tool, "solve", level, "--write-script", script] + [w for kv in bounds.items() for w in kv],
            env=env, capture_output=True, text=True)
        if solved.returncode not in (0, 1):
            return None, ["%s: the solver failed (%d): %s" % (name, solved.returncode, solved.stderr.strip())]
        j = json.loads(solved.stdout)
        fails = []
        stored = stored_clicks(os.path.join(solutions, name + ".solution"))
        if j["result"] == "solved":
            checked = subprocess.run([tool, "check", level, "--script", script, "--summary"],
                                     env=env, capture_output=True, text=True)
            if checked.returncode != 0:
                fails.append("%s: check does not accept the solver's script (%s)"
                             % (name, checked.stdout.strip().replace("\n", " ")))
            if j["shortest"] and j["clicks"] > stored:
                fails.append("%s: the solver's shortest script takes %d clicks, the stored one %d"
                             % (name, j["clicks"], stored))
        elif j["result"] == "unsolvable":
            fails.append("%s: the solver finds no win within %d clicks, yet the stored solution wins"
                         % (name, j["maxClicks"]))
        _, clicks, chance = designed.get(name, ("", None, None))
        fails += design_failures(name, j, clicks, chance)
        if curve and number > len(names) - curve:
            fails += curve_failures(name, j)
        return (j, stored), fails

    failures = []
    rows = []
    with tempfile.TemporaryDirectory() as tmp, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, int(own["--jobs"]))) as pool:
        futures = [pool.submit(measure, number, name, tmp) for number, name in enumerate(names, 1)]
        for number, (name, fut) in enumerate(zip(names, futures), 1):
            row, fails = fut.result()
            failures += fails
            if row:
                rows.append((number, name) + row)

    print("%3s  %-15s %-18s %6s %6s %6s %7s %6s %8s %8s  %s" % (
        "#", "chapter", "level", "clicks", "stored", "design", "states", "losing", "random", "design", "search"))
    for number, name, j, stored in rows:
        chapter, d_clicks, d_chance = designed.get(name, ("", None, None))
        if j["result"] == "solved":
            clicks = "%d%s" % (j["clicks"], "" if j["shortest"] else "?")
            chance = "%.1f %%" % (100.0 * j["randomWinChance"])
        else:
            clicks, chance = "-", "-"
        states = "%d%s" % (j["states"], "" if j["complete"] else "+")
        note = "complete" if j["complete"] else "stopped by %s" % j["bound"]
        if j["result"] != "solved":
            note += ", " + j["result"]
        if curve and number > len(names) - curve:
            note += ", curve"
        print("%3d  %-15s %-18s %6s %6d %6s %7s %6d %8s %8s  %s" % (
            number, chapter[:15], name, clicks, stored, "-" if d_clicks is None else d_clicks, states,
            j["losingStates"], chance, "-" if d_chance is None else "%.1f %%" % d_chance, note))
    print("clicks: the shortest winning script found (? not proven shortest); stored: the level's own solution;")
    print("design: what the level was designed for; states: distinct boards reached (+ the search stopped at its")
    print("bound); random: random play of as many clicks (%s seeded runs)" % bounds["--runs"])
    if curve:
        print("curve: each of the last %d levels takes at least %d clicks and random play wins under %.0f %%"
              % (curve, CURVE_CLICKS, 100 * CURVE_CHANCE))
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("all %d levels solved or listed" % len(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
