#!/usr/bin/env python3
"""The rules the difficulty table holds each level to, on made-up solver
answers: a level that became easier or harder than designed, the curve of the
last chapter, and the last chapter against the one before it."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from solve_campaign import chapter_failures, chapter_means, curve_failures, design_failures  # noqa: E402


def solved(clicks, chance, shortest=True, keep=0.8):
    return {"result": "solved", "clicks": clicks, "shortest": shortest, "randomWinChance": chance,
            "keepWinnable": keep}


UNSETTLED = {"result": "unsettled", "clicks": None, "shortest": False, "randomWinChance": None,
             "keepWinnable": None}

# (what the solver says, designed clicks, designed random %, designed keep, the failure expected or None)
DESIGN = [
    (solved(6, 0.004), 6, 0.4, 0.8, None),
    (solved(6, 0.008), 6, 0.4, 0.8, None),  # within half a point of the design
    (solved(5, 0.004), 6, 0.4, 0.8, "fewer than the 6"),
    (solved(7, 0.004), 6, 0.4, 0.8, "record its new design"),
    (solved(6, 0.004, shortest=False), 6, 0.4, 0.8, "could not prove"),
    (solved(6, 0.020), 6, 0.4, 0.8, "random play wins 2.0 %"),
    (solved(6, 0.004, keep=0.81), 6, 0.4, 0.8, None),  # within two points of the design
    (solved(6, 0.004, keep=0.9), 6, 0.4, 0.8, "more forgiving"),
    (solved(6, 0.004, keep=0.5), 6, 0.4, 0.8, None),  # a more forced order is no failure
    (solved(6, 0.004, keep=0.9), 6, 0.4, None, None),  # no keep recorded
    (UNSETTLED, 6, 0.4, 0.8, "did not settle"),
    (UNSETTLED, None, None, None, None),  # no design recorded
]

# (what the solver says, the failure expected or None)
CURVE = [
    (solved(6, 0.009), None),
    (solved(5, 0.0), "won in 5 clicks"),
    (solved(9, 0.010), "wins 1.0 %"),
    (solved(9, 0.0, shortest=False), "could not prove"),
    (UNSETTLED, "could not prove"),
]

# (the last chapter's levels, the chapter before's, the failure expected or None)
CHAPTERS = [
    ([solved(9, 0.0, keep=0.9)], [solved(6, 0.01, keep=0.8)], None),  # more clicks, less luck
    ([solved(9, 0.02, keep=0.7)], [solved(6, 0.01, keep=0.8)], None),  # more clicks, more forced
    ([solved(5, 0.0, keep=0.7)], [solved(6, 0.01, keep=0.8)], None),  # less luck, more forced
    ([solved(9, 0.02, keep=0.9)], [solved(6, 0.01, keep=0.8)], "on 1 of the three"),
    ([solved(6, 0.01, keep=0.8)], [solved(6, 0.01, keep=0.8)], "on 0 of the three"),  # ties are no rise
    # an unsettled level is left out of its chapter's means
    ([solved(9, 0.0, keep=0.9), UNSETTLED], [solved(6, 0.01, keep=0.8)], None),
    ([UNSETTLED], [solved(6, 0.01, keep=0.8)], "no settled levels"),
]


def expect(found, wanted, what):
    text = " | ".join(found)
    if wanted is None and found:
        return ["%s: unexpected %s" % (what, text)]
    if wanted is not None and wanted not in text:
        return ["%s: wanted %r, got %r" % (what, wanted, text)]
    return []


def main():
    problems = []
    for j, clicks, chance, keep, wanted in DESIGN:
        problems += expect(design_failures("L", j, clicks, chance, keep), wanted,
                           "design %s %s %s %s" % (j, clicks, chance, keep))
    for j, wanted in CURVE:
        problems += expect(curve_failures("L", j), wanted, "curve %s" % j)
    for last, before, wanted in CHAPTERS:
        means = chapter_means([("Last", j) for j in last] + [("Before", j) for j in before])
        problems += expect(chapter_failures("Last", "Before", means), wanted, "chapters %s / %s" % (last, before))
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
