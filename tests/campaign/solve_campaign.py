#!/usr/bin/env python3
"""Runs the solver over every level of the official playlist and prints the
difficulty table: number, chapter, name, the clicks of the shortest winning
script the solver found (and of the stored solution and of the level's
design), the boards it reached, the boards that lose, the chance that random
play of as many clicks wins (measured, and the most its design allows), and
how forced the order is: the share of the clicks at each winnable board that
keep the level winnable (measured, and the most its design allows).

    solve_campaign.py WIRL_LEVEL PLAYLIST_FOLDER SOLUTION_FOLDER [--max-states N] [--seconds S]
                      [--runs N] [--jobs N] [--curve]

It fails when a script the solver found is not won by `wirl-level check`,
when the solver calls a level unwinnable that its stored solution wins, when a
script it proved shortest takes more clicks than the stored solution, and when
a level's figures leave its design (SOLUTION_FOLDER/designed.tsv, written by
tools/levels/campaign.py): fewer or more clicks than designed, random play
winning more often than designed (by more than half a point), or more of its
clicks keeping it winnable than designed (by more than two points). With
--curve, each level of the last chapter that records a design must take at
least 6 clicks, proven shortest, random play of that many clicks must win
under 1 % of the time, and the last chapter must be harder than the one
before it on at least two of the three figures (more clicks, a smaller
random chance, fewer clicks that keep the level winnable; chapter means).
A level recorded without a design (the search cannot settle it) is searched
to a smaller bound (500 boards, 100 random runs) and listed with the clicks
its search rules out and random play of its stored solution's length.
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
KEEP_SLACK = 0.02  # how far the share of clicks that keep a level winnable may rise above its design
UNDESIGNED_STATES = 500  # the search bound for a level recorded without a design
UNDESIGNED_RUNS = 100  # and its random runs (as long as its stored solution: long games)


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
    """level name -> (chapter, clicks or None, random per cent or None, keep share or None)."""
    out = {}
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            name, chapter, clicks, chance = fields[:4]
            keep = fields[4] if len(fields) > 4 else "-"
            out[name] = (chapter, None if clicks == "-" else int(clicks),
                         None if chance == "-" else float(chance), None if keep == "-" else float(keep))
    return out


def design_failures(name, j, clicks, chance, keep=None):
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
    share = j.get("keepWinnable")
    if keep is not None and share is not None and share > keep + KEEP_SLACK:
        out.append("%s: %.2f of its clicks keep it winnable, designed for at most %.2f: its order became more "
                   "forgiving" % (name, share, keep))
    return out


def curve_failures(name, j):
    if j["result"] != "solved" or not j["shortest"]:
        return ["%s: the solver could not prove its shortest solution, so the curve cannot be checked" % name]
    out = []
    if j["clicks"] < CURVE_CLICKS:
        out.append("%s: in the last chapter, yet won in %d clicks (at least %d wanted)" % (name, j["clicks"], CURVE_CLICKS))
    if j["randomWinChance"] >= CURVE_CHANCE:
        out.append("%s: in the last chapter, yet random play wins %.1f %% of the time (under %.0f %% wanted)"
                   % (name, 100.0 * j["randomWinChance"], 100.0 * CURVE_CHANCE))
    return out


def chapter_means(rows):
    """chapter -> (mean clicks, mean random chance, mean keep share) over its
    levels the solver settled; None where no level gives the figure."""
    out = {}
    for chapter, j in rows:
        if j["result"] != "solved":
            continue
        entry = out.setdefault(chapter, ([], [], []))
        entry[0].append(j["clicks"])
        entry[1].append(j["randomWinChance"])
        if j.get("keepWinnable") is not None:
            entry[2].append(j["keepWinnable"])
    return {c: tuple(sum(v) / len(v) if v else None for v in lists) for c, lists in out.items()}


def chapter_failures(last, before, means):
    """The last chapter must be harder than the one before on two figures of three."""
    a, b = means.get(last), means.get(before)
    if not a or not b:
        return ["the chapters %s and %s have no settled levels to compare" % (before, last)]
    harder = [a[0] is not None and b[0] is not None and a[0] > b[0],
              a[1] is not None and b[1] is not None and a[1] < b[1],
              a[2] is not None and b[2] is not None and a[2] < b[2]]
    if sum(harder) >= 2:
        return []
    return ["the %s chapter is harder than the %s chapter on %d of the three figures (two wanted): clicks "
            "%.1f vs %.1f, random %.2f %% vs %.2f %%, keep %s vs %s"
            % (last, before, sum(harder), a[0], b[0], 100 * a[1], 100 * b[1],
               "-" if a[2] is None else "%.2f" % a[2], "-" if b[2] is None else "%.2f" % b[2])]


def main(argv):
    args = list(argv)
    bounds = {"--max-states": "4000", "--seconds": "600", "--runs": "1000"}
    own = {"--jobs": "2"}
    curve = "--curve" in args
    if curve:
        args.remove("--curve")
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
    chapters = []
    for name in names:
        chapter = designed.get(name, ("",))[0]
        if not chapters or chapters[-1] != chapter:
            chapters.append(chapter)
    last = chapters[-1] if chapters else ""

    env = dict(os.environ)
    env.pop("DISPLAY", None)

    def measure(number, name, tmp):
        """The solver's JSON for one level and the failures it shows."""
        level = os.path.join(folder, name + ".clvl")
        script = os.path.join(tmp, "%d.script" % number)
        chapter, clicks, chance, keep = designed.get(name, ("", None, None, None))
        stored = stored_clicks(os.path.join(solutions, name + ".solution"))
        run_bounds = dict(bounds)
        if clicks is None:
            run_bounds["--max-states"] = str(min(int(bounds["--max-states"]), UNDESIGNED_STATES))
            run_bounds["--runs"] = str(min(int(bounds["--runs"]), UNDESIGNED_RUNS))
        solved = subprocess.run(
            [tool, "solve", level, "--write-script", script, "--random-clicks", str(stored)]
            + [w for kv in run_bounds.items() for w in kv],
            env=env, capture_output=True, text=True)
        if solved.returncode not in (0, 1):
            return None, ["%s: the solver failed (%d): %s" % (name, solved.returncode, solved.stderr.strip())]
        j = json.loads(solved.stdout)
        fails = []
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
        if j.get("randomRunsCut"):
            fails.append("%s: the random runs were cut by the seconds: give the table more time" % name)
        fails += design_failures(name, j, clicks, chance, keep)
        if curve and chapter == last and clicks is not None:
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

    print("%3s  %-15s %-18s %6s %6s %6s %7s %6s %8s %8s %5s %5s  %s" % (
        "#", "chapter", "level", "clicks", "stored", "design", "states", "losing", "random", "design", "keep",
        "design", "search"))
    for number, name, j, stored in rows:
        chapter, d_clicks, d_chance, d_keep = designed.get(name, ("", None, None, None))
        if j["result"] == "solved":
            clicks = "%d%s" % (j["clicks"], "" if j["shortest"] else "?")
        elif "clicksAtLeast" in j:
            clicks = ">=%d" % j["clicksAtLeast"]
        else:
            clicks = "-"
        chance = "-" if j["randomWinChance"] is None else "%.1f %%" % (100.0 * j["randomWinChance"])
        keep = "-" if j.get("keepWinnable") is None else "%.2f" % j["keepWinnable"]
        states = "%d%s" % (j["states"], "" if j["complete"] else "+")
        note = "complete" if j["complete"] else "stopped by %s" % j["bound"]
        if j["result"] != "solved":
            note += ", " + j["result"]
        if curve and chapter == last and d_clicks is not None:
            note += ", curve"
        print("%3d  %-15s %-18s %6s %6d %6s %7s %6d %8s %8s %5s %5s  %s" % (
            number, chapter[:15], name, clicks, stored, "-" if d_clicks is None else d_clicks, states,
            j["losingStates"], chance, "-" if d_chance is None else "%.1f %%" % d_chance, keep,
            "-" if d_keep is None else "%.2f" % d_keep, note))
    print("clicks: the shortest winning script found (? not proven shortest, >= what an unsettled search rules")
    print("out); stored: the level's own solution; design: what the level was designed for; states: distinct")
    print("boards reached (+ the search stopped at its bound); random: random play of as many clicks (%s seeded"
          % bounds["--runs"])
    print("runs; of the stored solution's clicks where no win was found); keep: the share of the clicks at each")
    print("winnable board that keep the level winnable (lower: a more forced order)")
    means = chapter_means([(designed.get(name, ("",))[0], j) for _, name, j, _ in rows])
    print("chapter means (settled levels): clicks, random, keep")
    for chapter in chapters:
        if chapter in means:
            m = means[chapter]
            print("  %-16s %5.1f  %6.2f %%  %s" % (chapter, m[0], 100 * m[1], "-" if m[2] is None else "%.2f" % m[2]))
    if curve and len(chapters) >= 2:
        print("curve: each level of the %s chapter with a design takes at least %d clicks and random play wins under"
              " %.0f %%; the chapter is harder than %s on two figures of three"
              % (last, CURVE_CLICKS, 100 * CURVE_CHANCE, chapters[-2]))
        failures += chapter_failures(last, chapters[-2], means)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("all %d levels solved or listed" % len(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
