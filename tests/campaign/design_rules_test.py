#!/usr/bin/env python3
"""The rules the difficulty table holds each level to, on made-up solver
answers: a level that became easier or harder than designed, and the curve."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from solve_campaign import curve_failures, design_failures  # noqa: E402


def solved(clicks, chance, shortest=True):
    return {"result": "solved", "clicks": clicks, "shortest": shortest, "randomWinChance": chance}


UNSETTLED = {"result": "unsettled", "clicks": None, "shortest": False, "randomWinChance": None}

# (what the solver says, designed clicks, designed random %, the failure expected or None)
DESIGN = [
    (solved(6, 0.004), 6, 0.4, None),
    (solved(6, 0.008), 6, 0.4, None),  # within half a point of the design
    (solved(5, 0.004), 6, 0.4, "fewer than the 6"),
    (solved(7, 0.004), 6, 0.4, "record its new design"),
    (solved(6, 0.004, shortest=False), 6, 0.4, "could not prove"),
    (solved(6, 0.020), 6, 0.4, "random play wins 2.0 %"),
    (UNSETTLED, 6, 0.4, "did not settle"),
    (UNSETTLED, None, None, None),  # no design recorded
]

# (what the solver says, the failure expected or None)
CURVE = [
    (solved(6, 0.009), None),
    (solved(5, 0.0), "won in 5 clicks"),
    (solved(9, 0.010), "wins 1.0 %"),
    (solved(9, 0.0, shortest=False), "could not prove"),
    (UNSETTLED, "could not prove"),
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
    for j, clicks, chance, wanted in DESIGN:
        problems += expect(design_failures("L", j, clicks, chance), wanted, "design %s %s %s" % (j, clicks, chance))
    for j, wanted in CURVE:
        problems += expect(curve_failures("L", j), wanted, "curve %s" % j)
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
