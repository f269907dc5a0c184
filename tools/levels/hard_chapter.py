"""The hard chapter of the official campaign: puzzles that combine the kinds
the player knows and ask for an idea rather than a method. campaign.py
appends HARD_LEVELS (builders, in playing order) as its last chapter.

Every level asks for at least six clicks and punishes a guess; most combine
two or more mechanics, and none shares its board with another level. Each
builder records the solver's figures it was designed for with `b.design`
(see tools/levels/README.md), which the campaign's difficulty table holds it
to.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from captions_de import CAPTIONS_DE  # noqa: E402
from wirlboard import Board, BoardRandom, code_guesses, maze_moves, maze_walls  # noqa: E402

Board.translations = CAPTIONS_DE


# ================================================================ helpers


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
    b.design(9, 0.0, 0.71)
    return b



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
    for what in (l1, l2, s, l3, l1, l1, l2):
        b.solution.click(what)
    b.design(7, 0.2, 0.85)
    return b

# ================================================================ levels


def wet_paint():
    """Colour, levers, memories, a breaker and bombs that take one colour:
    each memory keeps the first colour it sees, so the box may only change
    while the current is parked on a memory that is already full; green must
    come before red, because the red memory cuts the green one's line."""
    b = Board("Wet Paint", 1122, attempts=3, clicks=11, time=120)
    bat = b.add("battery", -1200, 0)
    x = b.add("colour", -800, 0)
    l1 = b.add("lever", -400, 0, lane=1)
    l2 = b.add("lever", 0, 400, lane=0)
    br = b.add("breaker", 400, 0)
    rows = {}
    for key, y, colour in (("red", -700, 2), ("green", 0, 3), ("blue", 700, 1)):
        m = b.add("memory", 800, y)
        sp = b.add("split3", 1200, y)
        t = b.add("target", 1600, y)
        bomb = b.add("bomb", 1600, y + 300, accepts=[colour])
        b.wire(m["out"], sp["in"])
        b.wire(sp["right"], t["in"])
        b.wire(sp["bottom"], bomb["in"])
        rows[key] = (m, sp)
    b.wire(bat["out"], x["in"])
    b.wire(x["out"], l1["in"])
    b.wire(l1["top"], rows["red"][0]["in"])
    b.wire(l1["bottom"], l2["in"])
    b.wire(l2["top"], br["a"])
    b.wire(br["b"], rows["green"][0]["in"])
    b.wire(l2["bottom"], rows["blue"][0]["in"])
    b.wire(rows["red"][1]["top"], br["trigger"], (1200, -1000), (400, -1000))
    b.caption("Each memory keeps the first colour it sees, and each bomb lets only its own colour pass.")
    s = b.solution
    s.comment("blue to the lowest memory, then park there while the box turns green; green to the middle")
    s.comment("memory, then park there while the box goes round to red; red last, as it cuts the middle line")
    for what in (l2, x, x, x, l2, x, x, x, l1):
        s.click(what)
    b.design(9, 0.0, 0.73)
    return b


def quiet_hours():
    """Colour and radio: the air carries only its strongest colour and a bomb
    hears every colour but red, so a box may change colour only while the
    disruptor keeps the air quiet; green must reach its memory before the
    other box turns red."""
    b = Board("Quiet Hours", 1124, attempts=3, clicks=11, time=120)
    bx = b.add("battery", -1200, -500)
    x = b.add("colour", -800, -500)
    r1 = b.add("radio", -400, -500)
    by = b.add("battery", -1200, 100)
    y = b.add("colour", -800, 100)
    sy = b.add("split3", -400, 100)
    r2 = b.add("radio", 0, 100)
    gate = b.add("onoff", 0, 500)
    m2 = b.add("memory", 400, 500)
    sp2 = b.add("split3", 800, 500)
    t2 = b.add("target", 1200, 500)
    b2 = b.add("bomb", 1200, 850, accepts=[3])
    bd = b.add("battery", -1200, 900)
    d = b.add("onoff", -800, 900)
    dis = b.add("disruptor", -400, 900)
    rx = b.add("receiver", 400, -200)
    sr = b.add("split3", 800, -200)
    t1 = b.add("target", 1200, -200)
    b3 = b.add("bomb", 1200, -550, accepts=[2])
    b.wire(bx["out"], x["in"])
    b.wire(x["out"], r1["in"])
    b.wire(by["out"], y["in"])
    b.wire(y["out"], sy["in"])
    b.wire(sy["right"], r2["in"])
    b.wire(sy["bottom"], gate["in"])
    b.wire(gate["out"], m2["in"])
    b.wire(m2["out"], sp2["in"])
    b.wire(sp2["right"], t2["in"])
    b.wire(sp2["bottom"], b2["in"])
    b.wire(bd["out"], d["in"])
    b.wire(d["out"], dis["in"])
    b.wire(rx["out"], sr["in"])
    b.wire(sr["right"], t1["in"])
    b.wire(sr["top"], b3["in"])
    b.caption("The air carries only its strongest colour, and a disruptor keeps it quiet.")
    s = b.solution
    s.comment("quiet air; the lower box round to green and into its memory, then back to none;")
    s.comment("the upper box to red, and the air may speak again")
    for what in (d, y, y, y, gate, y, x, x, d):
        s.click(what)
    b.design(9, 0.0, 0.74)
    return b


def dial_tone():
    """Dynamic radio and a lock: each lamp is a receiver that hears one
    pattern, so one lamp at most is lit; a dark note lasts over every
    pattern nobody hears, and the bomb hears one more."""
    b = Board("Dial Tone", 1125, attempts=3, clicks=11, time=120)
    radio = b.add("dynradio", -300, 0)
    sws = []
    for y, port in ((-300, "top"), (0, "mid"), (300, "bottom")):
        bat = b.add("battery", -1100, y)
        sw = b.add("onoff", -700, y)
        b.wire(bat["out"], sw["in"])
        b.wire(sw["out"], radio[port])
        sws.append(sw)
    a, bb, c = sws
    lock = b.add("lock", 1900, -250, combination=[(0, 0, 1), (0, 0, 0), (0, 1, 0), (1, 0, 0)])
    t = b.add("target", 2350, -250)
    b.wire(lock["out"], t["in"])
    for y, bits, port in ((-1000, 1, "i0"), (-450, 3, "i1"), (100, 7, "i2")):
        rx = _pattern_row(b, 1200, y, bits)
        b.wire(rx["out"], lock[port])
    bomb = b.add("bomb", 1650, 700)
    b.wire(_pattern_row(b, 1200, 700, 6)["out"], bomb["in"])
    b.caption("Each lamp hears one pattern on the air: a dark note can be held over many clicks.")
    b.solution.comment("patterns: top 1, middle 2, bottom 4; the lamps hear 1, 3 and 7, the bomb 6")
    b.solution.comment("0 -> 4 -> 5 -> 7 (lowest lamp), 5 (dark), 4 -> 0 -> 2 (still dark), 3 (middle), 1 (top)")
    for sw in (c, a, bb, bb, a, c, bb, a, bb):
        b.solution.click(sw, pause=0.2)
    b.design(9, 0.0, 0.86)
    return b


def keyring():
    """Two locks: the second hears the first one open as its top lamp, so
    the first lock's tune must be played twice, with the note the second
    lock needs between the two."""
    b = Board("Keyring", 1123, attempts=3, clicks=11, time=120)
    a = _source(b, -900, -700)
    bb = _source(b, -900, 0)
    c = _source(b, -900, 700)
    sb = b.add("split3", -450, 0)
    sc = b.add("split", -450, 700)
    inner = b.add("lock", 300, -400, combination=[(1, 1, 1), (0, 1, 1), (0, 0, 1)])
    outer = b.add("lock", 1100, 300, combination=[(1, 0, 1), (0, 1, 1), (1, 0, 1)])
    t = b.add("target", 1550, 300)
    b.wire(bb["out"], sb["in"])
    b.wire(c["out"], sc["in"])
    b.wire(a["out"], inner["i0"], mid=-100)
    b.wire(sb["top"], inner["i1"])
    b.wire(sc["top"], inner["i2"], mid=50)
    b.wire(inner["out"], outer["i0"], mid=600)
    b.wire(sb["right"], outer["i1"], mid=700)
    b.wire(sc["mid"], outer["i2"], mid=800)
    b.wire(outer["out"], t["in"])
    b.caption("The second lock hears the first one open: its tune asks for that twice.")
    b.solution.comment("the first lock: A, B, C, then A and B off; the second hears it open, then B on (its middle")
    b.solution.comment("note), and the first lock's tune again from all three on: A on, A off, B off")
    for w in (a, bb, c, a, bb, bb, a, a, bb):
        b.solution.click(w, pause=0.2)
    b.design(9, 0.0, 1.00)
    return b


def ratchet():
    """Flip-flops that carry into each other, and a lock: a switch flips its
    own flip-flop only while the one before it is off, and a flip-flop
    turning on flips the next one as well."""
    b = Board("Ratchet", 1126, attempts=3, clicks=13, time=150)
    s1 = _source(b, -950, -600)
    s2 = _source(b, -950, 100)
    s3 = _source(b, -950, 800)
    f1 = b.add("flipflop", -500, -600)
    sp1 = b.add("split3", -150, -600)
    o2 = b.add("or", -500, 0)
    f2 = b.add("flipflop", -150, 0)
    sp2 = b.add("split3", 200, 0)
    o3 = b.add("or", 600, 700)
    f3 = b.add("flipflop", 950, 700)
    lock = b.add("lock", 1500, 0, combination=[(1, 0, 0), (0, 0, 0), (0, 0, 1), (1, 1, 0)])
    t = b.add("target", 1950, 0)
    b.wire(s1["out"], f1["in"])
    b.wire(f1["out"], sp1["in"])
    b.wire(sp1["bottom"], o2["top"], (-150, -300), (-750, -300), (-750, -100))
    b.wire(s2["out"], o2["bottom"])
    b.wire(o2["out"], f2["in"])
    b.wire(f2["out"], sp2["in"])
    b.wire(sp2["bottom"], o3["top"])
    b.wire(s3["out"], o3["bottom"])
    b.wire(o3["out"], f3["in"])
    b.wire(sp1["right"], lock["i0"], mid=1200)
    b.wire(sp2["right"], lock["i1"])
    b.wire(f3["out"], lock["i2"], mid=1250)
    b.wire(lock["out"], t["in"])
    b.caption("A flip-flop turning on flips the next one too; a switch kicks its own only while the one before is off.")
    b.solution.comment("lamps: the three flip-flops; the middle switch twice, the first twice (it carries), the last,")
    b.solution.comment("the first twice more, the last three times (a kick, then a carry it cannot stop) and the first")
    for sw in (s2, s2, s1, s1, s3, s1, s1, s3, s3, s3, s1):
        b.solution.click(sw, pause=0.2)
    b.design(11, 0.0, 1.00)
    return b


def bump():
    """The maze with a breaker: the goal's current also runs to a bomb until
    the first bump cuts that line, and the second bump wakes another bomb."""
    b = Board("Bump", 1127, attempts=3, clicks=45, time=180)
    bat = b.add("battery", -1200, -320)
    sw = b.add("onoff", -800, -320)
    maze = b.add("maze", 0, 0)
    sp = b.add("split3", 800, 320)
    t = b.add("target", 1200, 320)
    br = b.add("breaker", 800, -300)
    bomb = b.add("bomb", 1200, -300)
    second = b.add("bomb", 300, 700)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], maze["power"])
    b.wire(maze["goal"], sp["in"])
    b.wire(sp["right"], t["in"])
    b.wire(sp["top"], br["a"], (800, -100), (600, -100), (600, -300))
    b.wire(br["b"], bomb["in"])
    b.wire(maze["strike1"], br["trigger"], (-290, 900), (1500, 900), (1500, -550), (800, -550))
    b.wire(maze["strike2"], second["in"])
    b.caption("One bump opens the way, a second one is the end.")
    moves = maze_moves(maze_walls(BoardRandom()))
    b.solution.click(sw)
    b.solution.comment("the tool's maze (seed 1): one bump against the wall above the start, then %d moves" % len(moves))
    b.solution.maze(maze, "U")
    b.solution.maze(maze, moves)
    b.design(40, 0.0, 0.88)
    return b


def last_light():
    """Every mechanic of the campaign on one board, in six parts that each
    light a memory powering the next: a lock read through gates; a pattern
    on the air that needs a switch and a lever set before the lock opens; a
    colour sent on the quiet air; a press on the right beat of an automatic
    lever; the maze; and the code, against a clock that stops once the beat
    is caught."""
    b = Board("Last Light", 1129, attempts=5, clicks=10, time=600)
    # ---- 1: logic and the lock (top left)
    a = _source(b, -3000, -1500)
    bb = _source(b, -3000, -900)
    sa = b.add("split3", -2600, -1500)
    sb = b.add("split", -2600, -900)
    x = b.add("xor", -2100, -1600)
    o = b.add("or", -2100, -1000)
    ie = b.add("ifelse", -1700, -1000)
    ff = b.add("flipflop", -2100, -500)
    lock = b.add("lock", -1200, -1100, combination=[(1, 0, 0), (0, 1, 0), (1, 0, 1)])
    m1 = b.add("memory", -800, -1100)
    sm1 = b.add("split3", -450, -1100)
    b.wire(a["out"], sa["in"])
    b.wire(bb["out"], sb["in"])
    b.wire(sa["right"], x["top"], mid=-2350)
    b.wire(sb["top"], x["bottom"], mid=-2350)
    b.wire(sa["bottom"], o["top"], mid=-2450)
    b.wire(sb["mid"], o["bottom"], mid=-2300)
    b.wire(o["out"], ie["in"])
    b.wire(sb["bottom"], ff["in"], mid=-2350)
    b.wire(x["out"], lock["i0"], mid=-1500)
    b.wire(ie["red"], lock["i1"])
    b.wire(ff["out"], lock["i2"], mid=-1500)
    b.wire(lock["out"], m1["in"])
    b.wire(m1["out"], sm1["in"])
    # ---- 2: the air with patterns (top middle)
    c = _source(b, -300, -600)
    dr = b.add("dynradio", 200, -1100)
    b.wire(sm1["right"], dr["mid"])
    b.wire(c["out"], dr["bottom"])
    pb = b.add("battery", 400, -1500)
    psp = b.add("split", 800, -1500)
    rx1 = b.add("dynreceiver", 1200, -1500)
    b.wire(pb["out"], psp["in"])
    b.wire(psp["mid"], rx1["mid"])
    b.wire(psp["bottom"], rx1["bottom"])
    pb2 = b.add("battery", 800, -700)
    rx2 = b.add("dynreceiver", 1200, -700)
    b.wire(pb2["out"], rx2["mid"])
    lever = b.add("lever", 1700, -1500, lane=0)
    bomb2 = b.add("bomb", 2150, -1600)
    m2 = b.add("memory", 2150, -1200)
    sm2 = b.add("split3", 2550, -1200)
    br2 = b.add("breaker", 1650, -700)
    bomb3 = b.add("bomb", 2050, -700)
    b.wire(rx1["out"], lever["in"])
    b.wire(lever["top"], bomb2["in"])
    b.wire(lever["bottom"], m2["in"])
    b.wire(m2["out"], sm2["in"])
    b.wire(rx2["out"], br2["a"])
    b.wire(br2["b"], bomb3["in"])
    b.wire(sm2["bottom"], br2["trigger"], (2550, -950), (1650, -950))
    # ---- 3: colour on the quiet air (top right)
    bxb = b.add("battery", 3000, -1200)
    bx = b.add("colour", 3400, -1200)
    radio = b.add("radio", 3800, -1200)
    b.wire(bxb["out"], bx["in"])
    b.wire(bx["out"], radio["in"])
    d = _source(b, 3400, -600)
    dis = b.add("disruptor", 3800, -600)
    b.wire(d["out"], dis["in"])
    rx3 = b.add("receiver", 3000, 0)
    sr3 = b.add("split3", 3400, 0)
    bomb4 = b.add("bomb", 3800, -300, accepts=[3])
    m3 = b.add("memory", 3800, 0)
    both = b.add("and", 4300, 100)
    b.wire(rx3["out"], sr3["in"])
    b.wire(sr3["top"], bomb4["in"])
    b.wire(sr3["right"], m3["in"])
    b.wire(m3["out"], both["bottom"], mid=4000)
    b.wire(sm2["right"], both["top"], (2800, -1200), (2800, -900), (4100, -900), (4100, 0))
    # ---- 4: the beat (bottom left), fed along the line between the rows
    timer = b.add("timer", -3100, 1000)
    flip = b.add("flipswitch", -2700, 1000)
    taps = b.add("split3", -2250, 1000, rot=3)
    and1 = b.add("and", -1800, 600)
    and2 = b.add("and", -1800, 1400)
    plate_bat = b.add("battery", -2950, 1700)
    plate = b.add("plate", -2550, 1700)
    m4 = b.add("memory", -1400, 600)
    bomb5 = b.add("bomb", -1400, 1400)
    sm4 = b.add("split3", -1050, 600)
    clock = b.add("defuse", -800, 1000, seconds=300)
    b.wire(both["out"], timer["in"], (4550, 100), (4550, 350), (-3500, 350), (-3500, 1000))
    b.wire(timer["out"], flip["in"])
    b.wire(flip["top"], and1["top"], mid=-2500)
    b.wire(flip["bottom"], and2["bottom"], mid=-2500)
    b.wire(plate_bat["out"], plate["in"])
    b.wire(plate["out"], taps["in"])
    b.wire(taps["right"], and1["bottom"])
    b.wire(taps["bottom"], and2["top"], mid=-2030)
    b.wire(and1["out"], m4["in"])
    b.wire(and2["out"], bomb5["in"])
    b.wire(m4["out"], sm4["in"])
    b.wire(sm4["bottom"], clock["in"])
    # ---- 5: the maze (bottom middle)
    maze = b.add("maze", 100, 1250)
    m5 = b.add("memory", 900, 1190)
    bomb6 = b.add("bomb", 300, 1850)
    b.wire(sm4["right"], maze["power"], mid=-600)
    b.wire(maze["goal"], m5["in"], mid=650)
    b.wire(maze["strike3"], bomb6["in"])
    # ---- 6: the code (bottom right)
    gate = b.add("codegate", 2100, 1100)
    boxes = []
    for port, x, y, rot in (("c1", 1600, 1550, 0), ("c2", 1600, 1800, 0), ("c3", 2600, 1800, 2),
                            ("c4", 2600, 1550, 2)):
        bat = b.add("battery", 1200 if x < 2100 else 3000, y, rot)
        box = b.add("colour", x, y, rot)
        b.wire(bat["out"], box["in"])
        b.wire(box["out"], gate[port])
        boxes.append(box)
    plate2 = b.add("plate", 1600, 1190)
    bomb7 = b.add("bomb", 2600, 1190)
    chooser = b.add("chooser", 2600, 700, lane=1)
    t = b.add("target", 3100, 700)
    b.wire(m5["out"], plate2["in"])
    b.wire(plate2["out"], gate["submit"])
    b.wire(gate["fail"], bomb7["in"])
    b.wire(gate["ok"], chooser["top"])
    b.wire(chooser["out"], t["in"])
    v = locals()
    b.caption("Everything you have learned, in one machine: each part you light powers the next.")
    s = b.solution
    s.comment("the lowest switch of the air and the lever first, then the lock's tune (A, A, B): lamps XOR, NOR, a flip-flop")
    for w in (v["c"], v["lever"], v["a"], v["a"], v["bb"]):
        s.click(w, pause=0.2)
    s.comment("quiet air while the box turns green; the chooser to the code; press on the upper lane's beat")
    for w in (v["d"], v["bx"], v["bx"], v["bx"], v["d"]):
        s.click(w, pause=0.1)
    s.click(v["chooser"], pause=0.1)
    s.wait(0.8)
    s.press(v["plate"])
    s.wait(0.1)
    s.release(v["plate"])
    s.wait(0.2)
    rng = BoardRandom()  # the maze draws first: it comes first in the file
    moves = maze_moves(maze_walls(rng))
    code = [rng.below(4) for _ in range(4)]
    guesses = code_guesses(code)
    s.comment("the tool's maze and code (seed 1): %d moves; code %s, %d guesses" % (len(moves), code, len(guesses)))
    s.maze(v["maze"], moves)
    colours = [0, 0, 0, 0]
    for g in guesses:
        for i, box in enumerate(v["boxes"]):
            s.click(box, times=(g[i] - colours[i]) % 4, pause=0.05)
            colours[i] = g[i]
        s.press(v["plate2"])
        s.wait(0.1)
        s.release(v["plate2"])
        s.wait(0.1)
    return b


HARD_LEVELS = [
    signal_box,
    wet_paint,
    quiet_hours,
    party_line,
    keyring,
    dial_tone,
    ratchet,
    bump,
    last_light,
]
