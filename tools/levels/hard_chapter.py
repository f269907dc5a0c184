"""The hard chapter of the official campaign: puzzles that combine kinds and
punish a guess. campaign.py appends HARD_LEVELS (builders, in playing order)
as its last chapter.

Each builder records, in `DESIGNED`, the figures of `wirl-level solve` it was
designed for: the fewest clicks that win, the distinct boards a player can
reach, the measured chance that random play of that many clicks wins (2,000
seeded runs) and the bound that chance must stay under. The levels are meant
to be reasoned out: every one needs at least six clicks, and a wrong click
usually costs (a bomb, or a filled memory whose breaker cuts a line for good).
tests/campaign/check_hard_chapter.py holds the levels to these figures.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from captions_de import CAPTIONS_DE  # noqa: E402
from wirlboard import Board  # noqa: E402

Board.translations = CAPTIONS_DE

# name -> the solver's figures the level was designed for
DESIGNED = {}
# name -> the switches of a lock level's solution, in order
SOLUTIONS = {
    "Tumbler": lambda a, b, c: (a, b, a, b, a, b, a, b),
    "Deadbolt": lambda a, b, c: (a, b, a, b, b, a, b, b),
    "Push to Talk": lambda a, b, c: (c, a, a, b, b, c, c, c, c, a, a, a, b, c, c),
    "Relay Race": lambda a, b, c: (c, a, a, a, a, c, c, b, a, a, a, a, b, c, c, b, a, c, c),
    "Skeleton Key": lambda a, b, c: (a, b, a, b, a, b, a, b, b),
    "Sentry": lambda a, b, c: (a, b, a, b, b, a, b, c, a),
    "Master Key": lambda a, b, c: (a, c, c, b, a, b, b, a, b, c),
    "Padlock": lambda a, b, c: (a, b, a, b, b, a, b, c, a),
    "Busy Signal": lambda a, b, c: (c, b, a, c, c, b, a, b, c),
    "Hotline": lambda a, b, c: (a, a, c, b, a, a, c, b, a, c),
    "Long Distance": lambda a, b, c: (c, b, a, a, a, a, b, b, b, c, c, a, a, a, a, b, b, b, a, c, c),
    "Signal Box": lambda s, l1, l2, l3: (l1, l2, s, l3, l1, l1, l2),
    "Wrong Number": lambda a, b, c: (b, a, c, c, a, b, c, b, a, b),
}


def designed(clicks, states, random, random_below=0.01):
    """Records the figures a level was built for: the fewest clicks that win,
    the distinct boards the solver reaches, the share of 2,000 seeded random
    games of that many clicks that won when it was measured, and the bound
    that share must stay under."""
    def mark(fn):
        fn.designed = {"clicks": clicks, "states": states, "random": random, "random_below": random_below}
        return fn
    return mark


def _source(b, x, y, on=False):
    """A battery and an on/off switch at (x, y); returns the switch."""
    bat = b.add("battery", x - 400, y)
    sw = b.add("onoff", x, y, on=on)
    b.wire(bat["out"], sw["in"])
    return sw


def _pattern_row(b, x, y, bits):
    """A dynamic receiver at (x, y) whose pattern is fixed by a battery: the
    bits 1, 2, 4 name its top, middle and bottom inputs."""
    bat = b.add("battery", x - 800, y)
    sp = b.add("split", x - 400, y)
    rx = b.add("dynreceiver", x, y)
    b.wire(bat["out"], sp["in"])
    for bit, port in ((1, "top"), (2, "mid"), (4, "bottom")):
        if bits & bit:
            b.wire(sp[port], rx[port])
    return rx


def _radio_switches(b, x, flipflops=False):
    """Three switches feeding a dynamic radio at (x, 0): top 1, middle 2,
    bottom 4; with flipflops, each through a flip-flop."""
    radio = b.add("dynradio", x, 0)
    out = []
    for y, port in ((-300, "top"), (0, "mid"), (300, "bottom")):
        if flipflops:
            sw = _source(b, x - 800, y)
            ff = b.add("flipflop", x - 400, y)
            b.wire(sw["out"], ff["in"])
            b.wire(ff["out"], radio[port])
        else:
            sw = _source(b, x - 400, y)
            b.wire(sw["out"], radio[port])
        out.append(sw)
    return out


def _radio_rows(b, rows, x=1000, gap=600):
    """Rows of dynamic receivers, top to bottom. Each row is (pattern, end,
    cuts_above): end "target" (a memory and a target) or "bomb"; a target
    row with cuts_above set cuts the line of the row above it once its
    memory fills. Returns the rows' (receiver, breaker) pairs."""
    top = -gap * (len(rows) - 1) // 2
    made = []
    for i, (bits, end, cuts_above) in enumerate(rows):
        y = top + i * gap
        rx = _pattern_row(b, x, y, bits)
        if end == "bomb":
            # a bomb the row below may disarm stands behind a breaker
            disarmed = i + 1 < len(rows) and rows[i + 1][2]
            bomb = b.add("bomb", x + 800 if disarmed else x + 400, y)
            if disarmed:
                br = b.add("breaker", x + 400, y, 2)
                b.wire(rx["out"], br["b"])
                b.wire(br["a"], bomb["in"])
                made.append((rx, br, None))
            else:
                b.wire(rx["out"], bomb["in"])
                made.append((rx, None, None))
            continue
        br = b.add("breaker", x + 400, y, 2)
        m = b.add("memory", x + 800, y)
        t = b.add("target", x + 1900, y)
        b.wire(rx["out"], br["b"])
        b.wire(br["a"], m["in"])
        if cuts_above:
            sp = b.add("split3", x + 1500, y)
            b.wire(m["out"], sp["in"])
            b.wire(sp["right"], t["in"])
            made.append((rx, br, sp))
        else:
            b.wire(m["out"], t["in"])
            made.append((rx, br, None))
    for i, (bits, end, cuts_above) in enumerate(rows):
        if cuts_above:
            y = top + i * gap
            above = made[i - 1][1]
            b.wire(made[i][2]["top"], above["trigger"], (x + 1500, y - gap // 2), (x + 400, y - gap // 2))
    return made


# ================================================================ levels


def _lock_board(name, level_id, top_gate, bottom_gate, combination, caption, attempts=3, clicks=10,
                flipflops=False):
    """Three switches A, B, C and a lock: its top lamp reads top_gate(A, B),
    its middle lamp B, its bottom lamp bottom_gate(B, C); B and C together
    wake a bomb; with flipflops, each switch acts through a flip-flop.
    Returns the board and the switches."""
    b = Board(name, level_id, attempts=attempts, clicks=clicks, time=120)
    sx = -1100 if flipflops else -900
    a = _source(b, sx, -600)
    bb = _source(b, sx, 0)
    c = _source(b, sx, 600)
    sa = b.add("split3", -500, -600)
    sb = b.add("split", -500, 0)
    sc = b.add("split3", -500, 600)
    feeds = []
    for sw in (a, bb, c):
        if flipflops:
            ff = b.add("flipflop", -750, sw.y)
            b.wire(sw["out"], ff["in"])
            feeds.append(ff)
        else:
            feeds.append(sw)
    sm = b.add("split3", -100, 0)
    g1 = b.add(top_gate, 100, -500)
    g2 = b.add(bottom_gate, 100, 500)
    band = b.add("and", 200, 1000)
    bomb = b.add("bomb", 600, 1000)
    lock = b.add("lock", 900, 0, combination=combination)
    t = b.add("target", 1300, 0)
    b.wire(feeds[0]["out"], sa["in"])
    b.wire(feeds[1]["out"], sb["in"])
    b.wire(feeds[2]["out"], sc["in"])
    b.wire(sa["right"], g1["top"])
    b.wire(sb["top"], g1["bottom"], mid=-250)
    b.wire(sb["mid"], sm["in"])
    b.wire(sm["right"], lock["i1"])
    b.wire(sb["bottom"], g2["top"], mid=-250)
    b.wire(sc["right"], g2["bottom"])
    b.wire(g1["out"], lock["i0"], mid=600)
    b.wire(g2["out"], lock["i2"], mid=600)
    b.wire(sm["bottom"], band["top"])
    b.wire(sc["bottom"], band["bottom"])
    b.wire(band["out"], bomb["in"])
    b.wire(lock["out"], t["in"])
    b.caption(caption)
    return b, (a, bb, c)


@designed(clicks=6, states=679, random=0.0020)
def gray_code():
    b, (a, bb, c) = _lock_board(
        "Gray Code", 1101, "xor", "xor",
        [(1, 0, 0), (0, 1, 1), (1, 1, 1), (0, 0, 0), (0, 0, 1), (1, 0, 1)],
        "Each lamp of the lock reads two switches: walk its tune one switch at a time.", clicks=8)
    b.solution.comment("lamps: top A xor B, middle B, bottom B xor C; B and C together wake the bomb")
    for sw in (a, bb, a, bb, c, a):
        b.solution.click(sw, pause=0.2)
    return b


@designed(clicks=8, states=836, random=0.0000)
def tumbler():
    b, (a, bb, c) = _lock_board(
        "Tumbler", 1105, "nor", "equal",
        [(0, 0, 1), (0, 1, 0), (1, 0, 1), (0, 0, 1), (0, 1, 0), (1, 0, 1)],
        "Some clicks leave every lamp as it was: the lock does not hear them.")
    b.solution.comment("lamps: top A nor B, middle B, bottom B equal C; a silent click moves the switches unheard")
    for sw in SOLUTIONS["Tumbler"](a, bb, c):
        b.solution.click(sw, pause=0.2)
    return b


@designed(clicks=8, states=903, random=0.0005)
def deadbolt():
    b, (a, bb, c) = _lock_board(
        "Deadbolt", 1106, "or", "equal",
        [(1, 0, 1), (1, 1, 0), (0, 0, 1), (1, 1, 0), (1, 0, 1), (1, 1, 0)],
        "A lamp that stays lit can hide a switch that moved.")
    b.solution.comment("lamps: top A or B, middle B, bottom B equal C")
    for sw in SOLUTIONS["Deadbolt"](a, bb, c):
        b.solution.click(sw, pause=0.2)
    return b


@designed(clicks=9, states=49, random=0.0005)
def party_line():
    b = Board("Party Line", 1103, attempts=3, clicks=11, time=90)
    a, bb, c = _radio_switches(b, -200)
    # code 3: breaker (cut by the code-6 memory), memory, target
    rx3 = _pattern_row(b, 1000, -900, 3)
    br3 = b.add("breaker", 1400, -900, 2)
    m3 = b.add("memory", 1800, -900)
    t3 = b.add("target", 2200, -900)
    b.wire(rx3["out"], br3["b"])
    b.wire(br3["a"], m3["in"])
    b.wire(m3["out"], t3["in"])
    # code 6: breaker (cut by the code-1 memory), memory, split to its target and to breaker 3
    rx6 = _pattern_row(b, 1000, -300, 6)
    br6 = b.add("breaker", 1400, -300, 2)
    m6 = b.add("memory", 1800, -300)
    s6 = b.add("split3", 2500, -300)
    t6 = b.add("target", 2900, -300)
    b.wire(rx6["out"], br6["b"])
    b.wire(br6["a"], m6["in"])
    b.wire(m6["out"], s6["in"])
    b.wire(s6["right"], t6["in"])
    b.wire(s6["top"], br3["trigger"], (2500, -600), (1400, -600))
    # code 1: memory, split to its target and to breaker 6
    rx1 = _pattern_row(b, 1000, 300, 1)
    m1 = b.add("memory", 1800, 300)
    s1 = b.add("split3", 2500, 300)
    t1 = b.add("target", 2900, 300)
    b.wire(rx1["out"], m1["in"])
    b.wire(m1["out"], s1["in"])
    b.wire(s1["right"], t1["in"])
    b.wire(s1["top"], br6["trigger"], (2500, 0), (1400, 0))
    # code 2: the bomb
    rx2 = _pattern_row(b, 1000, 900, 2)
    bomb = b.add("bomb", 1400, 900)
    b.wire(rx2["out"], bomb["in"])
    b.caption("Each receiver waits for its own pattern; a memory that fills may cut another one's line.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; fill 3, then 6, then 1, and never send 2")
    for sw in (c, a, bb, c, c, a, a, bb, c):
        b.solution.click(sw)
    return b


@designed(clicks=12, states=100, random=0.0000)
def conference_call():
    b = Board("Conference Call", 1104, attempts=3, clicks=14, time=120)
    a, bb, c = _radio_switches(b, -200)
    _radio_rows(b, [(7, "target", False), (1, "target", True), (2, "target", True), (5, "target", True),
                    (3, "bomb", False)])
    b.caption("Four memories to fill, each only before the one below it; one pattern is deadly.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; fill 7, 1, 2, 5 in that order and never send 3")
    for sw in (c, bb, a, a, bb, c, a, a, bb, bb, a, c):
        b.solution.click(sw)
    return b


@designed(clicks=11, states=78, random=0.0000)
def crossed_lines():
    b = Board("Crossed Lines", 1107, attempts=3, clicks=13, time=120)
    a, bb, c = _radio_switches(b, -200)
    _radio_rows(b, [(4, "bomb", False), (3, "target", True), (5, "target", True), (6, "target", True),
                    (1, "target", True), (7, "bomb", False)])
    b.caption("A memory can cut a bomb's line as well as a target's: find where the chain begins.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; 3 disarms 4, then 5, 6 and 1 in turn")
    for sw in (bb, a, a, bb, c, a, a, bb, bb, a, c):
        b.solution.click(sw)
    return b


@designed(clicks=15, states=379, random=0.0005)
def push_to_talk():
    b = Board("Push to Talk", 1108, attempts=3, clicks=16, time=150)
    a, bb, c = _radio_switches(b, -200, flipflops=True)
    _radio_rows(b, [(3, "target", False), (6, "target", True), (1, "target", True), (2, "bomb", False)])
    b.caption("Behind every switch a flip-flop: only turning a switch on changes what the radio sends.")
    b.solution.comment("Party Line's patterns, each bit flipped by a switch turning on")
    for sw in SOLUTIONS["Push to Talk"](a, bb, c):
        b.solution.click(sw)
    return b


@designed(clicks=19, states=561, random=0.0000)
def relay_race():
    b = Board("Relay Race", 1109, attempts=3, clicks=20, time=180)
    a, bb, c = _radio_switches(b, -200, flipflops=True)
    _radio_rows(b, [(2, "bomb", False), (5, "target", True), (3, "target", True), (6, "target", True),
                    (1, "target", True), (7, "bomb", False)])
    b.caption("Flip-flops on the air and a chain of memories: plan every pattern before the first click.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; 5 disarms 2, then 3, 6 and 1 in turn")
    for sw in SOLUTIONS["Relay Race"](a, bb, c):
        b.solution.click(sw)
    return b


@designed(clicks=10, states=95, random=0.0000)
def wrong_number():
    b = Board("Wrong Number", 1110, attempts=3, clicks=12, time=120)
    a, bb, c = _radio_switches(b, -200)
    _radio_rows(b, [(1, "bomb", False), (7, "target", True), (4, "target", True), (6, "target", True),
                    (5, "target", True)])
    b.caption("The bomb listens too, until the first memory fills: choose that memory with care.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; 7 disarms 1, then 4, 6 and 5 in turn")
    for sw in SOLUTIONS["Wrong Number"](a, bb, c):
        b.solution.click(sw)
    return b


def _lock_level(name, level_id, top_gate, bottom_gate, combination, caption, note, flipflops=False):
    b, switches = _lock_board(name, level_id, top_gate, bottom_gate, combination, caption,
                              clicks=len(SOLUTIONS[name]("a", "b", "c")) + 2, flipflops=flipflops)
    b.solution.comment(note)
    for sw in SOLUTIONS[name](*switches):
        b.solution.click(sw, pause=0.2)
    return b


@designed(clicks=9, states=2590, random=0.0000)
def skeleton_key():
    return _lock_level("Skeleton Key", 1111, "or", "nor",
                       [(1, 0, 1), (1, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 0), (0, 0, 1), (1, 1, 0)],
                       "Seven notes from three switches: the lock forgives nothing, so count before you click.",
                       "lamps: top A or B, middle B, bottom B nor C")


@designed(clicks=9, states=2402, random=0.0000)
def sentry():
    return _lock_level("Sentry", 1112, "nor", "nor",
                       [(0, 0, 1), (0, 1, 0), (1, 0, 1), (0, 1, 0), (0, 0, 1), (0, 0, 0), (1, 0, 0)],
                       "Two NOR gates keep watch: a dark lamp may mean either switch.",
                       "lamps: top A nor B, middle B, bottom B nor C")


@designed(clicks=10, states=2022, random=0.0000)
def master_key():
    return _lock_level("Master Key", 1113, "nor", "xor",
                       [(0, 0, 1), (0, 0, 0), (0, 1, 1), (1, 0, 0), (0, 1, 1), (0, 0, 0), (0, 0, 1)],
                       "Some notes ask for two switches to move while the lock hears only one change.",
                       "lamps: top A nor B, middle B, bottom B xor C")


@designed(clicks=9, states=2254, random=0.0000)
def padlock():
    return _lock_level("Padlock", 1116, "or", "or",
                       [(1, 0, 0), (1, 1, 1), (0, 0, 0), (1, 1, 1), (1, 0, 0), (1, 0, 1), (0, 0, 1)],
                       "Two OR gates share the middle switch: all lamps dark means more than it seems.",
                       "lamps: top A or B, middle B, bottom B or C")


@designed(clicks=9, states=49, random=0.0000)
def busy_signal():
    b = Board("Busy Signal", 1117, attempts=3, clicks=11, time=120)
    switches = _radio_switches(b, -200)
    _radio_rows(b, [(3, "target", False), (5, "target", True), (2, "target", True), (1, "bomb", False)])
    b.caption("The pattern you need first is the hardest to reach without a bang.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; fill 3, 5, 2 in that order and never send 1")
    for sw in SOLUTIONS["Busy Signal"](*switches):
        b.solution.click(sw)
    return b


@designed(clicks=10, states=64, random=0.0000)
def hotline():
    b = Board("Hotline", 1118, attempts=3, clicks=12, time=120)
    switches = _radio_switches(b, -200)
    _radio_rows(b, [(4, "bomb", False), (1, "target", True), (7, "target", True), (2, "target", True),
                    (5, "target", True), (3, "bomb", False)])
    b.caption("Two bombs listen: one for good, one only until a memory speaks.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; 1 disarms 4, then 7, 2 and 5 in turn; never 3")
    for sw in SOLUTIONS["Hotline"](*switches):
        b.solution.click(sw)
    return b


@designed(clicks=21, states=762, random=0.0000)
def long_distance():
    b = Board("Long Distance", 1119, attempts=3, clicks=22, time=240)
    switches = _radio_switches(b, -200, flipflops=True)
    _radio_rows(b, [(7, "target", False), (1, "target", True), (2, "target", True), (5, "target", True),
                    (3, "bomb", False)])
    b.caption("The last call: four memories in a chain, one deadly pattern, and flip-flops on every line.")
    b.solution.comment("Conference Call's chain, each bit flipped by a switch turning on")
    for sw in SOLUTIONS["Long Distance"](*switches):
        b.solution.click(sw)
    return b


@designed(clicks=7, states=98, random=0.0020)
def signal_box():
    b = Board("Signal Box", 1121, attempts=3, clicks=9, time=90)
    s = _source(b, -900, 0)
    l1 = b.add("lever", -450, 0, lane=1)
    l2 = b.add("lever", 0, -500, lane=0)
    l3 = b.add("lever", 0, 500, lane=1)
    m1 = b.add("memory", 600, -800)
    s1 = b.add("split3", 1100, -800)
    t1 = b.add("target", 1500, -800)
    br2 = b.add("breaker", 500, -200, 2)
    m2 = b.add("memory", 900, -200)
    t2 = b.add("target", 1300, -200)
    br3 = b.add("breaker", 500, 200, 2)
    m3 = b.add("memory", 900, 200)
    s3 = b.add("split3", 1200, 200)
    t3 = b.add("target", 1600, 200)
    bomb = b.add("bomb", 500, 800)
    b.wire(s["out"], l1["in"])
    b.wire(l1["top"], l2["in"])
    b.wire(l1["bottom"], l3["in"])
    b.wire(l2["top"], m1["in"], (250, -600), (250, -800))
    b.wire(m1["out"], s1["in"])
    b.wire(s1["right"], t1["in"])
    b.wire(l2["bottom"], br2["b"], (250, -400), (250, -200))
    b.wire(br2["a"], m2["in"])
    b.wire(m2["out"], t2["in"])
    b.wire(l3["top"], br3["b"], (250, 400), (250, 200))
    b.wire(br3["a"], m3["in"])
    b.wire(m3["out"], s3["in"])
    b.wire(s3["right"], t3["in"])
    b.wire(l3["bottom"], bomb["in"], (250, 600), (250, 800))
    # the lower memory cuts the middle line; the upper memory cuts the lower line
    b.wire(s3["top"], br2["trigger"], (1200, 0), (500, 0))
    b.wire(s1["top"], br3["trigger"], (1100, -1050), (2000, -1050), (2000, 450), (500, 450))
    b.caption("A filled memory cuts another line for good: find the order, and lay the track before each run.")
    b.solution.comment("fill the middle memory, then the lower one, then the upper one; set a lever before current reaches it")
    for what in SOLUTIONS["Signal Box"](s, l1, l2, l3):
        b.solution.click(what)
    return b


HARD_LEVELS = [
    gray_code,
    signal_box,
    tumbler,
    deadbolt,
    busy_signal,
    party_line,
    skeleton_key,
    sentry,
    padlock,
    hotline,
    wrong_number,
    master_key,
    crossed_lines,
    conference_call,
    push_to_talk,
    relay_race,
    long_distance,
]

DESIGNED.update({fn.__name__: fn.designed for fn in HARD_LEVELS})
