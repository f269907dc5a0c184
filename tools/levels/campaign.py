#!/usr/bin/env python3
"""Writes the official campaign "Wirl - Official": its level files, its
playlist and one solution script per level (tests/campaign/NAME.solution).

    python3 tools/levels/campaign.py          # write the files
    python3 tools/levels/campaign.py --check  # fail when a file differs from what it writes

Each level is a function that builds a Board and writes its solution; the
list LEVELS gives the playing order. Level ids are fixed per level and never
reused, so a player's records stay with their level when the order changes.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from captions_de import CAPTIONS_DE  # noqa: E402
from wirlboard import Board, LevelError  # noqa: E402

Board.translations = CAPTIONS_DE

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PLAYLIST = "Wirl - Official"
LEVEL_FOLDER = os.path.join(ROOT, "Assets", "playlists", PLAYLIST)
SOLUTION_FOLDER = os.path.join(ROOT, "tests", "campaign")

# ================================================================ basics


def first_light():
    b = Board("First Light", 1001, attempts=1, clicks=3, time=20)
    bat = b.add("battery", -500, 0)
    sw = b.add("onoff", -100, 0)
    t = b.add("target", 300, 0)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], t["in"])
    b.caption("Click the switch to send the current to the target.")
    b.solution.click(sw)
    b.design(1, 100.0, 1.00)
    return b


def around_the_bend():
    b = Board("Around the Bend", 1002, attempts=1, clicks=4, time=20)
    bat = b.add("battery", -700, -200)
    s1 = b.add("onoff", -200, 150)
    s2 = b.add("onoff", 200, 150)
    t = b.add("target", 700, -200)
    b.wire(bat["out"], s1["in"])
    b.wire(s1["out"], s2["in"])
    b.wire(s2["out"], t["in"])
    b.caption("Cables may bend, but every switch on the way must be on.")
    b.solution.click(s1)
    b.solution.click(s2)
    b.design(2, 50.0, 1.00)
    return b


def branches():
    b = Board("Branches", 1003, attempts=1, clicks=5, time=20)
    bat = b.add("battery", -800, 0)
    d = b.add("split", -400, 0)
    b.wire(bat["out"], d["in"])
    for port, y in (("top", -300), ("mid", 0), ("bottom", 300)):
        sw = b.add("onoff", 100, y)
        t = b.add("target", 500, y)
        b.wire(d[port], sw["in"])
        b.wire(sw["out"], t["in"])
        b.solution.click(sw)
    b.caption("A splitter feeds every lane, and all targets must glow at once.")
    b.design(3, 21.2, 1.00)
    return b


def hot_wire():
    b = Board("Hot Wire", 1004, attempts=2, clicks=3, time=20)
    bat = b.add("battery", -800, 0)
    d = b.add("split", -400, 0)
    b.wire(bat["out"], d["in"])
    ends = {"top": "target", "mid": "bomb", "bottom": "target"}
    for port, y in (("top", -300), ("mid", 0), ("bottom", 300)):
        sw = b.add("onoff", 100, y)
        end = b.add(ends[port], 500, y)
        b.wire(d[port], sw["in"])
        b.wire(sw["out"], end["in"])
        if ends[port] == "target":
            b.solution.click(sw)
    b.caption("Never let current reach a bomb.")
    b.design(2, 23.5, 0.67)
    return b


def the_lever():
    b = Board("The Lever", 1005, attempts=2, clicks=3, time=20)
    bat = b.add("battery", -800, 0)
    sw = b.add("onoff", -400, 0)
    lever = b.add("lever", 0, 0)
    bomb = b.add("bomb", 450, -300)
    t = b.add("target", 450, 300)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], lever["in"])
    b.wire(lever["top"], bomb["in"])
    b.wire(lever["bottom"], t["in"])
    b.caption("Click a lever to send the current down its other lane.")
    b.solution.click(lever)
    b.solution.click(sw)
    b.design(2, 23.8, 0.75)
    return b


def pick_a_source():
    b = Board("Pick a Source", 1006, attempts=2, clicks=3, time=20)
    bat = b.add("battery", -800, 0)
    d1 = b.add("split", -400, 0)
    sw = b.add("onoff", 0, -100)
    d2 = b.add("split", 400, -100)
    bomb = b.add("bomb", 800, -200)
    chooser = b.add("chooser", 800, 300)
    t = b.add("target", 1200, 300)
    b.wire(bat["out"], d1["in"])
    b.wire(d1["top"], sw["in"])
    b.wire(sw["out"], d2["in"])
    b.wire(d2["top"], bomb["in"])
    b.wire(d2["bottom"], chooser["top"])
    b.wire(d1["bottom"], chooser["bottom"], (-200, 100), (-200, 400))
    b.wire(chooser["out"], t["in"])
    b.caption("This lever picks which of its two inputs reaches its output.")
    b.solution.click(chooser)
    b.design(1, 48.8, 0.50)
    return b


def upside_down():
    b = Board("Upside Down", 1007, attempts=1, clicks=3, time=20)
    bat = b.add("battery", -600, 0)
    sw = b.add("onoff", -200, 0, on=True)
    n = b.add("not", 200, 0)
    t = b.add("target", 600, 0)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], n["in"])
    b.wire(n["out"], t["in"])
    b.caption("NOT turns current into nothing, and nothing into current.")
    b.solution.click(sw)
    b.design(1, 100.0, 1.00)
    return b


def _diamond(b, gate, on=(False, False)):
    """A battery, a splitter and two switches feeding the two inputs of a gate."""
    bat = b.add("battery", -800, 0)
    d = b.add("split", -400, 0)
    s1 = b.add("onoff", 0, -300, on=on[0])
    s2 = b.add("onoff", 0, 300, on=on[1])
    g = b.add(gate, 400, 0)
    t = b.add("target", 800, 0)
    b.wire(bat["out"], d["in"])
    b.wire(d["top"], s1["in"])
    b.wire(d["bottom"], s2["in"])
    b.wire(s1["out"], g["top"])
    b.wire(s2["out"], g["bottom"])
    b.wire(g["out"], t["in"])
    return s1, s2, d


def both_hands():
    b = Board("Both Hands", 1008, attempts=1, clicks=4, time=20)
    s1, s2, _ = _diamond(b, "and")
    b.caption("AND gives current only when both of its inputs have it.")
    b.solution.click(s1)
    b.solution.click(s2)
    b.design(2, 50.0, 1.00)
    return b


def any_will_do():
    b = Board("Any Will Do", 1009, attempts=1, clicks=3, time=20)
    _, s2, _ = _diamond(b, "or")
    b.caption("OR gives current when at least one of its inputs has it.")
    b.solution.click(s2)
    b.design(1, 100.0, 1.00)
    return b


def odd_one_out():
    b = Board("Odd One Out", 1010, attempts=1, clicks=3, time=20)
    s1, _, _ = _diamond(b, "xor", on=(True, True))
    b.caption("XOR gives current when exactly one of its inputs has it.")
    b.solution.click(s1)
    b.design(1, 100.0, 1.00)
    return b


def neither():
    b = Board("Neither", 1011, attempts=1, clicks=4, time=20)
    s1, s2, _ = _diamond(b, "nor", on=(True, True))
    b.caption("NOR gives current only when neither of its inputs has it.")
    b.solution.click(s1)
    b.solution.click(s2)
    b.design(2, 50.0, 1.00)
    return b


def twins():
    b = Board("Twins", 1012, attempts=1, clicks=3, time=20)
    _, s2, _ = _diamond(b, "equal", on=(True, False))
    b.caption("Equal gives current when both of its inputs are the same.")
    b.solution.click(s2)
    b.design(1, 100.0, 1.00)
    return b


def fork():
    b = Board("Fork in the Road", 1013, attempts=2, clicks=3, time=20)
    bat = b.add("battery", -800, 0)
    s1 = b.add("onoff", -400, 0)
    ie = b.add("ifelse", 0, 0)
    bomb = b.add("bomb", 400, -300)
    s2 = b.add("onoff", 400, 300)
    t = b.add("target", 800, 300)
    b.wire(bat["out"], s1["in"])
    b.wire(s1["out"], ie["in"])
    b.wire(ie["green"], bomb["in"])
    b.wire(ie["red"], s2["in"])
    b.wire(s2["out"], t["in"])
    b.caption("If Else: current in lights the green lane, no current lights the red one.")
    b.solution.click(s2)
    b.design(1, 48.8, 0.50)
    return b


def three_ways():
    b = Board("Three Ways", 1014, attempts=2, clicks=3, time=20)
    bat = b.add("battery", -600, 0)
    sp = b.add("split3", -200, 0)
    b.wire(bat["out"], sp["in"])
    for port, y, end in (("top", -300, "target"), ("right", 0, "bomb"), ("bottom", 300, "target")):
        sw = b.add("onoff", 200, y)
        e = b.add(end, 600, y)
        b.wire(sp[port], sw["in"])
        b.wire(sw["out"], e["in"])
        if end == "target":
            b.solution.click(sw)
    b.caption("This small splitter sends current three ways at once.")
    b.design(2, 23.5, 0.67)
    return b


# ================================================================ state and time


def hold_down():
    b = Board("Hold Down", 1015, attempts=1, clicks=2, time=20)
    bat = b.add("battery", -500, 0)
    plate = b.add("plate", -100, 0)
    t = b.add("target", 300, 0)
    b.wire(bat["out"], plate["in"])
    b.wire(plate["out"], t["in"])
    b.caption("Press a plate and hold it: it passes current only while held down.")
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.design(1, 100.0, 1.00)
    return b


def keep_it():
    b = Board("Keep It", 1016, attempts=2, clicks=4, time=20)
    bat = b.add("battery", -800, 0)
    sw = b.add("onoff", -400, 0)
    lever = b.add("lever", 0, 0)
    mem = b.add("memory", 400, -300)
    t1 = b.add("target", 800, -300)
    t2 = b.add("target", 800, 300)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], lever["in"])
    b.wire(lever["top"], mem["in"])
    b.wire(mem["out"], t1["in"])
    b.wire(lever["bottom"], t2["in"])
    b.caption("A memory keeps its output on for good once current has reached it.")
    b.solution.click(sw)
    b.solution.click(lever)
    b.design(2, 26.2, 1.00)
    return b


def flip_flop():
    b = Board("Flip Flop", 1017, attempts=1, clicks=4, time=20)
    bat = b.add("battery", -800, 0)
    sw = b.add("onoff", -400, 0)
    d = b.add("split", 0, 0)
    ff = b.add("flipflop", 400, -300)
    n = b.add("not", 400, 300)
    t1 = b.add("target", 800, -300)
    t2 = b.add("target", 800, 300)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], d["in"])
    b.wire(d["top"], ff["in"])
    b.wire(d["bottom"], n["in"])
    b.wire(ff["out"], t1["in"])
    b.wire(n["out"], t2["in"])
    b.caption("A flip-flop turns its output on or off each time its input turns on.")
    b.solution.click(sw, times=2)
    b.design(2, 100.0, 1.00)
    return b


def automatic_lever():
    b = Board("Automatic Lever", 1018, attempts=1, clicks=5, time=20)
    bat = b.add("battery", -800, 0)
    sw = b.add("onoff", -400, 0)
    fs = b.add("flipswitch", 0, 0, lane=0)
    mem = b.add("memory", 400, 300)
    t1 = b.add("target", 800, -300)
    t2 = b.add("target", 800, 300)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], fs["in"])
    b.wire(fs["top"], t1["in"])
    b.wire(fs["bottom"], mem["in"])
    b.wire(mem["out"], t2["in"])
    b.caption("This lever moves by itself, each time its input turns on.")
    b.solution.click(sw, times=3)
    b.design(3, 13.4, 1.00)
    return b


def pulse():
    b = Board("Pulse", 1019, attempts=1, clicks=2, time=20)
    bat = b.add("battery", -800, 0)
    sw = b.add("onoff", -400, 0)
    tm = b.add("timer", 0, 0)
    t = b.add("target", 400, 0)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], tm["in"])
    b.wire(tm["out"], t["in"])
    b.caption("A timer blinks its output on and off while its input has current.")
    b.solution.click(sw)
    b.solution.wait(1)
    b.design(1, 100.0, 1.00)
    return b


def no_way_back():
    b = Board("No Way Back", 1020, attempts=2, clicks=4, time=20)
    b1 = b.add("battery", -800, 0)
    s1 = b.add("onoff", -400, 0)
    d = b.add("split", 0, 0)
    br = b.add("breaker", 400, -300)
    bomb = b.add("bomb", 800, -300)
    t = b.add("target", 400, 300)
    b2 = b.add("battery", -400, -500)
    s2 = b.add("onoff", 0, -500)
    b.wire(b1["out"], s1["in"])
    b.wire(s1["out"], d["in"])
    b.wire(d["top"], br["a"])
    b.wire(br["b"], bomb["in"])
    b.wire(d["bottom"], t["in"])
    b.wire(b2["out"], s2["in"])
    b.wire(s2["out"], br["trigger"])
    b.caption("A breaker cuts its line for good once its top input gets current.")
    b.solution.click(s2)
    b.solution.click(s1)
    b.design(2, 23.8, 0.83)
    return b


# ================================================================ radio


def on_the_air():
    b = Board("On the Air", 1021, attempts=1, clicks=3, time=20)
    bat = b.add("battery", -800, -150)
    sw = b.add("onoff", -400, -150)
    radio = b.add("radio", 0, -150)
    rx = b.add("receiver", 400, 150)
    t = b.add("target", 800, 150)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], radio["in"])
    b.wire(rx["out"], t["in"])
    b.caption("A radio sends its current to every receiver, without a cable.")
    b.solution.click(sw)
    b.design(1, 100.0, 1.00)
    return b


def static():
    b = Board("Static", 1022, attempts=1, clicks=3, time=20)
    bat = b.add("battery", -800, 0)
    d = b.add("split", -400, 0)
    radio = b.add("radio", 0, -300)
    sw = b.add("onoff", 0, 300, on=True)
    dis = b.add("disruptor", 400, 300)
    rx = b.add("receiver", 500, -300)
    t = b.add("target", 900, -300)
    b.wire(bat["out"], d["in"])
    b.wire(d["top"], radio["in"])
    b.wire(d["bottom"], sw["in"])
    b.wire(sw["out"], dis["in"])
    b.wire(rx["out"], t["in"])
    b.caption("While a disruptor has current, no receiver hears any radio.")
    b.solution.click(sw)
    b.design(1, 100.0, 1.00)
    return b


def secret_handshake():
    b = Board("Secret Handshake", 1023, attempts=2, clicks=4, time=30)
    radio = b.add("dynradio", -200, 0)
    switches = []
    for y, port in ((-300, "top"), (0, "mid"), (300, "bottom")):
        bat = b.add("battery", -1000, y)
        sw = b.add("onoff", -600, y)
        b.wire(bat["out"], sw["in"])
        b.wire(sw["out"], radio[port])
        switches.append(sw)
    b2 = b.add("battery", 300, 0)
    d = b.add("split", 700, 0)
    rx = b.add("dynreceiver", 1100, 0)
    t = b.add("target", 1500, 0)
    b.wire(b2["out"], d["in"])
    b.wire(d["top"], rx["top"])
    b.wire(d["bottom"], rx["bottom"])
    b.wire(rx["out"], t["in"])
    b.caption("A dynamic receiver hears a dynamic radio whose powered inputs match its own.")
    b.solution.click(switches[0])
    b.solution.click(switches[2])
    b.design(2, 23.5, 1.00)
    return b


# ================================================================ puzzle gates


def paint():
    b = Board("Paint", 1024, attempts=1, clicks=2, time=20)
    bat = b.add("battery", -800, 0)
    d = b.add("split", -400, 0)
    c1 = b.add("colour", 0, -300)
    c2 = b.add("colour", 0, 300)
    sp = b.add("split3", 400, -300)
    eq = b.add("equal", 800, 200)
    t1 = b.add("target", 800, -300)
    t2 = b.add("target", 1200, 200)
    b.wire(bat["out"], d["in"])
    b.wire(d["top"], c1["in"])
    b.wire(d["bottom"], c2["in"])
    b.wire(c1["out"], sp["in"])
    b.wire(sp["right"], t1["in"])
    b.wire(sp["bottom"], eq["top"])
    b.wire(c2["out"], eq["bottom"])
    b.wire(eq["out"], t2["in"])
    b.caption("Click a colour box to change its colour; Equal compares colours exactly.")
    b.solution.click(c1)
    b.solution.click(c2)
    b.design(2, 50.0, 1.00)
    return b


def countdown():
    b = Board("Countdown", 1025, attempts=2, clicks=3, time=10)
    bat = b.add("battery", -800, 0)
    s1 = b.add("onoff", -400, 0)
    d = b.add("split", 0, 0)
    bomb = b.add("defuse", 400, -300, seconds=10)
    s2 = b.add("onoff", 400, 300)
    t = b.add("target", 800, 300)
    b.wire(bat["out"], s1["in"])
    b.wire(s1["out"], d["in"])
    b.wire(d["top"], bomb["in"])
    b.wire(d["bottom"], s2["in"])
    b.wire(s2["out"], t["in"])
    b.caption("Give the timed bomb current before its countdown runs out.")
    b.solution.click(s1)
    b.solution.click(s2)
    b.design(2, 50.0, 1.00)
    return b


def _three_switches(b, x, ys=(-300, 0, 300), on=(False, False, False)):
    """A battery, a splitter and three switches in a column at x."""
    bat = b.add("battery", x - 800, 0)
    d = b.add("split", x - 400, 0)
    b.wire(bat["out"], d["in"])
    out = []
    for port, y, o in zip(("top", "mid", "bottom"), ys, on):
        sw = b.add("onoff", x, y, on=o)
        b.wire(d[port], sw["in"])
        out.append(sw)
    return out


def lockpick():
    b = Board("Lockpick", 1026, attempts=2, clicks=4, time=30)
    s = _three_switches(b, -300)
    lock = b.add("lock", 200, 0, combination=[(1, 0, 0), (1, 1, 0)])
    t = b.add("target", 700, 0)
    for sw, port in zip(s, ("i0", "i1", "i2")):
        b.wire(sw["out"], lock[port])
    b.wire(lock["out"], t["in"])
    b.caption("The lock shows its lamps in turn: light its inputs in that order.")
    b.solution.click(s[0], pause=0.2)
    b.solution.click(s[1], pause=0.2)
    b.design(2, 10.1, 1.00)
    return b


def labyrinth():
    from wirlboard import BoardRandom, maze_walls, maze_moves
    b = Board("Labyrinth", 1027, attempts=2, clicks=3, time=120)
    bat = b.add("battery", -1200, -320)
    sw = b.add("onoff", -800, -320)
    maze = b.add("maze", 0, 0)
    t = b.add("target", 800, 320)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], maze["power"])
    b.wire(maze["goal"], t["in"])
    b.caption("Walk the green square to the far corner with the arrows, and click the maze to see more of its paths.")
    moves = maze_moves(maze_walls(BoardRandom()))
    b.solution.click(sw)
    b.solution.comment("the tool's maze (seed 1): %d moves" % len(moves))
    b.solution.maze(maze, moves)
    b.design(39, 0.0, 1.00)
    return b


def code_breaker():
    from wirlboard import BoardRandom, code_guesses
    b = Board("Code Breaker", 1028, attempts=3, clicks=2, time=300)
    gate = b.add("codegate", 0, 0)
    boxes = []
    for port, x, y, rot in (("c1", -500, 450, 0), ("c2", -500, 700, 0), ("c3", 500, 700, 2),
                            ("c4", 500, 450, 2)):
        bx = -900 if x < 0 else 900
        bat = b.add("battery", bx, y, rot)
        box = b.add("colour", x, y, rot)
        b.wire(bat["out"], box["in"])
        b.wire(box["out"], gate[port])
        boxes.append(box)
    b5 = b.add("battery", -900, 90)
    plate = b.add("plate", -500, 90)
    t = b.add("target", 400, -450)
    b.wire(b5["out"], plate["in"])
    b.wire(plate["out"], gate["submit"])
    b.wire(gate["ok"], t["in"])
    b.caption("Set four colours and press the plate: black marks a right colour in its place, white one out of place.")
    rng = BoardRandom()
    code = [rng.below(4) for _ in range(4)]
    guesses = code_guesses(code)
    b.solution.comment("the tool's code (seed 1) is %s; %d guesses" % (code, len(guesses)))
    colours = [0, 0, 0, 0]
    for g in guesses:
        for i, box in enumerate(boxes):
            b.solution.click(box, times=(g[i] - colours[i]) % 4, pause=0.05)
            colours[i] = g[i]
        b.solution.press(plate)
        b.solution.wait(0.1)
        b.solution.release(plate)
        b.solution.wait(0.1)
    # The figures hold for the tools' code (seed 1): the solver knows the code,
    # so its count is what a player who guessed right at once would need.
    b.design(5, 0.2, 1.00)
    return b


# ================================================================ combinations


def logic_lesson():
    b = Board("Logic Lesson", 1029, attempts=2, clicks=5, time=40)
    sws = []
    for y, on in ((-500, False), (0, True), (500, False)):
        bat = b.add("battery", -1000, y)
        sw = b.add("onoff", -600, y, on=on)
        b.wire(bat["out"], sw["in"])
        sws.append(sw)
    a, bb, c = sws
    sp = b.add("split3", -200, 0)
    g1 = b.add("xor", 200, -400)
    n = b.add("not", 200, 0)
    g2 = b.add("or", 200, 400)
    b.wire(bb["out"], sp["in"])
    b.wire(a["out"], g1["top"])
    b.wire(sp["top"], g1["bottom"])
    b.wire(sp["right"], n["in"])
    b.wire(sp["bottom"], g2["top"])
    b.wire(c["out"], g2["bottom"])
    for g, y in ((g1, -400), (n, 0), (g2, 400)):
        t = b.add("target", 600, y)
        b.wire(g["out"], t["in"])
    b.caption("Read every gate before you click: all three targets must glow together.")
    b.solution.click(bb)
    b.solution.click(a)
    b.solution.click(c)
    b.design(3, 21.2, 1.00)
    return b


def relay():
    b = Board("Relay", 1030, attempts=2, clicks=3, time=30)
    b1 = b.add("battery", -900, -300)
    plate = b.add("plate", -500, -300)
    radio = b.add("radio", -100, -300)
    b2 = b.add("battery", -900, 200)
    sw = b.add("onoff", -500, 200, on=True)
    dis = b.add("disruptor", -100, 200)
    rx = b.add("receiver", 300, 0)
    sp = b.add("split3", 700, 0)
    mem = b.add("memory", 1100, -300)
    n = b.add("not", 1100, 300)
    t1 = b.add("target", 1500, -300)
    t2 = b.add("target", 1500, 300)
    b.wire(b1["out"], plate["in"])
    b.wire(plate["out"], radio["in"])
    b.wire(b2["out"], sw["in"])
    b.wire(sw["out"], dis["in"])
    b.wire(rx["out"], sp["in"])
    b.wire(sp["top"], mem["in"])
    b.wire(sp["bottom"], n["in"])
    b.wire(mem["out"], t1["in"])
    b.wire(n["out"], t2["in"])
    b.caption("Send one message through the air, then let it go.")
    b.solution.click(sw)
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.solution.wait(0.1)
    b.design(2, 23.8, 1.00)
    return b


# ================================================================ puzzles


def switchboard():
    b = Board("Switchboard", 1031, attempts=3, clicks=5, time=60)
    sws = []
    for y, on in ((-500, False), (0, True), (500, False)):
        bat = b.add("battery", -1000, y)
        sw = b.add("onoff", -600, y, on=on)
        b.wire(bat["out"], sw["in"])
        sws.append(sw)
    a, bb, c = sws
    sp = b.add("split3", -200, 0)
    g1 = b.add("xor", 200, -400)
    n = b.add("not", 200, 0)
    g2 = b.add("and", 200, 400)
    t = b.add("target", 600, 0)
    g3 = b.add("nor", 1000, 0)
    bomb = b.add("bomb", 1400, 0)
    b.wire(bb["out"], sp["in"])
    b.wire(a["out"], g1["top"])
    b.wire(sp["top"], g1["bottom"])
    b.wire(sp["right"], n["in"])
    b.wire(sp["bottom"], g2["top"])
    b.wire(c["out"], g2["bottom"])
    b.wire(n["out"], t["in"])
    b.wire(g1["out"], g3["top"], mid=750)
    b.wire(g2["out"], g3["bottom"], mid=750)
    b.wire(g3["out"], bomb["in"])
    b.caption("Think before you click: only one order of moves keeps the bomb quiet.")
    # The bomb fires while neither XOR(A, B) nor AND(B, C) holds.
    b.solution.comment("C first keeps AND(B, C) up, then A keeps XOR up once B goes off")
    b.solution.click(c)
    b.solution.click(a)
    b.solution.click(bb)
    b.design(3, 4.1, 0.56)
    return b


def minefield():
    b = Board("Minefield", 1032, attempts=3, clicks=6, time=60)
    bat = b.add("battery", -1200, 0)
    sw = b.add("onoff", -800, 0)
    l1 = b.add("lever", -400, 0, lane=0)
    l2 = b.add("lever", 0, -450, lane=1)
    l3 = b.add("lever", 0, 450, lane=0)
    m1 = b.add("memory", 400, -550)
    bomb1 = b.add("bomb", 400, -150)
    bomb2 = b.add("bomb", 400, 150)
    m2 = b.add("memory", 400, 550)
    t1 = b.add("target", 800, -550)
    t2 = b.add("target", 800, 550)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], l1["in"])
    b.wire(l1["top"], l2["in"])
    b.wire(l1["bottom"], l3["in"])
    b.wire(l2["top"], m1["in"])
    b.wire(l2["bottom"], bomb1["in"])
    b.wire(l3["top"], bomb2["in"])
    b.wire(l3["bottom"], m2["in"])
    b.wire(m1["out"], t1["in"])
    b.wire(m2["out"], t2["in"])
    b.caption("Current runs the moment a path opens, so set every lever before it arrives.")
    b.solution.click(l2)
    b.solution.click(sw)
    b.solution.click(l3)
    b.solution.click(l1)
    b.design(4, 0.7, 0.84)
    return b


def colour_lanes():
    b = Board("Colour Lanes", 1033, attempts=2, clicks=2, time=60)
    bx = b.add("battery", -1000, -300)
    x = b.add("colour", -600, -300)
    sx = b.add("split3", -200, -300)
    by = b.add("battery", -1000, 300)
    y = b.add("colour", -600, 300)
    sy = b.add("split3", -200, 300)
    t3 = b.add("target", -200, -600, 3)
    r1 = b.add("radio", 200, -300)
    r2 = b.add("radio", 200, 300)
    e1 = b.add("equal", 200, 0)
    n = b.add("not", 600, 0)
    t1 = b.add("target", 1000, 0)
    rx = b.add("receiver", 600, 400)
    e2 = b.add("equal", 1000, 500)
    t2 = b.add("target", 1400, 500)
    b.wire(bx["out"], x["in"])
    b.wire(x["out"], sx["in"])
    b.wire(by["out"], y["in"])
    b.wire(y["out"], sy["in"])
    b.wire(sx["top"], t3["in"])
    b.wire(sx["right"], r1["in"])
    b.wire(sx["bottom"], e1["top"])
    b.wire(sy["top"], e1["bottom"])
    b.wire(sy["right"], r2["in"])
    b.wire(sy["bottom"], e2["bottom"])
    b.wire(e1["out"], n["in"])
    b.wire(n["out"], t1["in"])
    b.wire(rx["out"], e2["top"])
    b.wire(e2["out"], t2["in"])
    b.caption("A receiver passes the strongest colour it hears: green beats red, red beats blue.")
    b.solution.comment("the upper box blue, the lower one red: different, both lit, and the lower is the strongest")
    b.solution.click(x)
    b.solution.click(y, times=2)
    b.design(3, 38.3, 1.00)
    return b


def binary():
    b = Board("Binary", 1034, attempts=3, clicks=5, time=60)
    b1 = b.add("battery", -1200, -400)
    s1 = b.add("onoff", -900, -400)
    ff1 = b.add("flipflop", -600, -400)
    sp1 = b.add("split3", -300, -400)
    t1 = b.add("target", 100, -400)
    b2 = b.add("battery", -900, 300)
    s2 = b.add("onoff", -500, 300)
    orr = b.add("or", 100, 0)
    ff2 = b.add("flipflop", 400, 0)
    sp2 = b.add("split3", 700, 0)
    n = b.add("not", 1000, 0)
    t2 = b.add("target", 1300, 0)
    ff3 = b.add("flipflop", 1000, 400)
    t3 = b.add("target", 1300, 400)
    band = b.add("and", 1100, -600)
    bomb = b.add("bomb", 1400, -600)
    b.wire(b1["out"], s1["in"])
    b.wire(s1["out"], ff1["in"])
    b.wire(ff1["out"], sp1["in"])
    b.wire(sp1["right"], t1["in"])
    b.wire(sp1["bottom"], orr["top"])
    b.wire(sp1["top"], band["top"])
    b.wire(b2["out"], s2["in"])
    b.wire(s2["out"], orr["bottom"])
    b.wire(orr["out"], ff2["in"])
    b.wire(ff2["out"], sp2["in"])
    b.wire(sp2["right"], n["in"])
    b.wire(n["out"], t2["in"])
    b.wire(sp2["top"], band["bottom"])
    b.wire(sp2["bottom"], ff3["in"])
    b.wire(ff3["out"], t3["in"])
    b.wire(band["out"], bomb["in"])
    b.caption("A flip-flop flips each time its input turns on: light all three targets without waking the bomb.")
    b.solution.comment("the lower switch flips the second and third flip-flops; then the upper one flips the first")
    b.solution.comment("and, with the lower switch off, the second one back")
    b.solution.click(s2, times=2)
    b.solution.click(s1)
    b.design(3, 12.2, 0.90)
    return b


def safe_cracker():
    b = Board("Safe Cracker", 1035, attempts=2, clicks=6, time=90)
    ba = b.add("battery", -1000, -300)
    sa = b.add("onoff", -600, -300)
    spa = b.add("split3", -200, -300)
    bb = b.add("battery", -1000, 300)
    sb = b.add("onoff", -600, 300)
    bc = b.add("battery", -1000, 700)
    sc = b.add("onoff", -600, 700)
    x = b.add("xor", 200, 0)
    n = b.add("not", 100, 700)
    lock = b.add("lock", 600, 0, combination=[(1, 1, 1), (0, 0, 1), (0, 0, 0), (0, 1, 0)])
    t = b.add("target", 1000, 0)
    b.wire(ba["out"], sa["in"])
    b.wire(sa["out"], spa["in"])
    b.wire(spa["right"], lock["i0"], mid=340)
    b.wire(spa["bottom"], x["top"])
    b.wire(bb["out"], sb["in"])
    b.wire(sb["out"], x["bottom"])
    b.wire(x["out"], lock["i1"])
    b.wire(bc["out"], sc["in"])
    b.wire(sc["out"], n["in"])
    b.wire(n["out"], lock["i2"], mid=335)
    b.wire(lock["out"], t["in"])
    b.caption("Work out which switches light each lamp of the lock, then play its tune.")
    b.solution.comment("lamps: top = A, middle = A xor B, bottom = not C")
    for sw in (sa, sa, sc, sb):
        b.solution.click(sw, pause=0.2)
    b.design(4, 1.3, 1.00)
    return b


def crosstalk():
    b = Board("Crosstalk", 1036, attempts=3, clicks=6, time=60)
    radio = b.add("dynradio", -200, 0)
    sws = []
    for y, port in ((-300, "top"), (0, "mid"), (300, "bottom")):
        bat = b.add("battery", -1000, y)
        sw = b.add("onoff", -600, y)
        b.wire(bat["out"], sw["in"])
        b.wire(sw["out"], radio[port])
        sws.append(sw)
    # Receivers listening to top+middle, top+bottom, and top alone.
    for y, ports, end in ((-500, ("top", "mid"), "m"), (0, ("top", "bottom"), "m"), (500, ("top",), "bomb")):
        rx = b.add("dynreceiver", 1000, y)
        if len(ports) == 2:
            bat = b.add("battery", 200, y)
            d = b.add("split", 600, y)
            b.wire(bat["out"], d["in"])
            for p in ports:
                b.wire(d[p], rx[p])
        else:
            bat = b.add("battery", 600, y - 100)
            b.wire(bat["out"], rx["top"])
        if end == "m":
            m = b.add("memory", 1400, y)
            t = b.add("target", 1800, y)
            b.wire(rx["out"], m["in"])
            b.wire(m["out"], t["in"])
        else:
            bomb = b.add("bomb", 1400, y)
            b.wire(rx["out"], bomb["in"])
    b.caption("Each receiver hears one pattern: reach both targets' patterns but never the bomb's.")
    a, m, c = sws
    b.solution.comment("codes: top 1, middle 2, bottom 4; 0 -> 2 -> 3 -> 7 -> 5 never passes 1")
    for sw in (m, a, c, m):
        b.solution.click(sw)
    b.design(4, 2.6, 0.90)
    return b


def domino():
    b = Board("Domino", 1037, attempts=3, clicks=5, time=60)
    lanes = []
    for i, y in enumerate((-400, 0, 400)):
        bat = b.add("battery", -1200, y)
        sw = b.add("onoff", -800, y)
        br = b.add("breaker", -400, y)
        m = b.add("memory", 0, y)
        t = b.add("target", 800, y)
        b.wire(bat["out"], sw["in"])
        b.wire(sw["out"], br["a"])
        b.wire(br["b"], m["in"])
        sp = None
        if i > 0:
            sp = b.add("split3", 400, y)
            b.wire(m["out"], sp["in"])
            b.wire(sp["right"], t["in"])
        else:
            b.wire(m["out"], t["in"])
        lanes.append((sw, br, sp))
    # the middle lane's memory cuts the bottom lane, the bottom one's the top lane
    b.wire(lanes[1][2]["bottom"], lanes[2][1]["trigger"], mid=200)
    b.wire(lanes[2][2]["bottom"], lanes[0][1]["trigger"], (400, 650), (1100, 650), (1100, -650), (-400, -650))
    b.caption("A memory that fills cuts another lane for good, yet all three must fill.")
    b.solution.comment("the top lane before the bottom one, the bottom one before the middle one")
    for i in (0, 2, 1):
        b.solution.click(lanes[i][0])
    b.design(3, 3.3, 0.81)
    return b


def metronome():
    b = Board("Metronome", 1038, attempts=3, clicks=2, time=30)
    bs = b.add("battery", -1500, 0)
    tm = b.add("timer", -1200, 0)
    ff1 = b.add("flipflop", -900, 0)
    sp1 = b.add("split3", -600, 0)
    ff2 = b.add("flipflop", -300, 0)
    sp2 = b.add("split3", 0, 0)
    na = b.add("not", -300, -500)
    nb = b.add("not", 250, 200)
    bp = b.add("battery", -700, 900)
    plate = b.add("plate", -350, 900)
    d = b.add("split", 100, 900)
    band = b.add("and", 1100, -800)
    bomb = b.add("bomb", 1500, -800)
    on = b.add("and", 1100, -300)
    off = b.add("and", 1100, 300)
    m1 = b.add("memory", 1500, -300)
    m2 = b.add("memory", 1500, 300)
    t1 = b.add("target", 1900, -300)
    t2 = b.add("target", 1900, 300)
    b.wire(bs["out"], tm["in"])
    b.wire(tm["out"], ff1["in"])
    b.wire(ff1["out"], sp1["in"])
    b.wire(sp1["right"], ff2["in"])
    b.wire(sp1["top"], na["in"])
    b.wire(ff2["out"], sp2["in"])
    b.wire(sp2["top"], on["top"])
    b.wire(sp2["bottom"], nb["in"])
    b.wire(nb["out"], off["top"])
    b.wire(na["out"], band["top"])
    b.wire(bp["out"], plate["in"])
    b.wire(plate["out"], d["in"])
    b.wire(d["top"], band["bottom"], mid=600)
    b.wire(d["mid"], on["bottom"], mid=700)
    b.wire(d["bottom"], off["bottom"], mid=800)
    b.wire(band["out"], bomb["in"])
    b.wire(on["out"], m1["in"])
    b.wire(off["out"], m2["in"])
    b.wire(m1["out"], t1["in"])
    b.wire(m2["out"], t2["in"])
    b.caption("Press only on the fast beat, and give each memory its own slow beat.")
    b.solution.comment("the fast flip-flop is on from 0.25 s to 0.75 s, 1.25 s to 1.75 s, ...;")
    b.solution.comment("the slow one is on in the first of those windows and off in the second")
    b.solution.wait(0.35)
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.solution.wait(0.8)
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.solution.wait(0.1)
    b.design(2, 1.4, 0.85)
    return b


def defusal():
    b = Board("Defusal", 1039, attempts=3, clicks=5, time=15)
    bat = b.add("battery", -1200, 0)
    sw = b.add("onoff", -800, 0)
    l1 = b.add("lever", -400, 0, lane=1)
    sp1 = b.add("split3", 0, -400)
    m1 = b.add("memory", 400, -400)
    d1 = b.add("defuse", 400, -750, seconds=12)
    l2 = b.add("lever", 0, 350, lane=1)
    sp2 = b.add("split3", 400, 250)
    m2 = b.add("memory", 800, 250)
    d2 = b.add("defuse", 800, -50, seconds=8)
    bomb = b.add("bomb", 400, 650)
    band = b.add("and", 1200, -100)
    t = b.add("target", 1600, -100)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], l1["in"])
    b.wire(l1["top"], sp1["in"])
    b.wire(sp1["right"], m1["in"])
    b.wire(sp1["top"], d1["in"])
    b.wire(l1["bottom"], l2["in"])
    b.wire(l2["top"], sp2["in"])
    b.wire(sp2["right"], m2["in"])
    b.wire(sp2["top"], d2["in"])
    b.wire(l2["bottom"], bomb["in"])
    b.wire(m1["out"], band["top"], mid=600)
    b.wire(m2["out"], band["bottom"], mid=1000)
    b.wire(band["out"], t["in"])
    b.caption("Feed both timed bombs before they count down, and keep clear of the other one.")
    b.solution.click(l2)
    b.solution.click(sw)
    b.solution.click(l1)
    b.design(3, 4.1, 0.89)
    return b


def minotaur():
    from wirlboard import BoardRandom, maze_walls, maze_moves
    b = Board("Minotaur", 1040, attempts=3, clicks=3, time=150)
    bat = b.add("battery", -1200, -320)
    sw = b.add("onoff", -800, -320)
    maze = b.add("maze", 0, 0)
    sp = b.add("split3", 800, 320)
    t = b.add("target", 1200, 320)
    clock = b.add("defuse", 1200, -100, seconds=150)
    bomb = b.add("bomb", 300, 650)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], maze["power"])
    b.wire(maze["goal"], sp["in"])
    b.wire(sp["right"], t["in"])
    b.wire(sp["top"], clock["in"])
    b.wire(maze["strike2"], bomb["in"])
    b.caption("A second bump wakes the bomb and the clock is running, so look at every layer before you step.")
    moves = maze_moves(maze_walls(BoardRandom()))
    b.solution.click(sw)
    b.solution.comment("the tool's maze (seed 1): %d moves" % len(moves))
    b.solution.maze(maze, moves)
    b.design(39, 0.0, 0.88)
    return b


def vault():
    from wirlboard import BoardRandom, code_guesses
    b = Board("Vault", 1041, attempts=3, clicks=4, time=300)
    gate = b.add("codegate", 0, 0)
    boxes = []
    for port, x, y, rot in (("c1", -500, 400, 0), ("c2", -500, 650, 0), ("c3", 500, 650, 2),
                            ("c4", 500, 400, 2)):
        bat = b.add("battery", -900 if x < 0 else 900, y, rot)
        box = b.add("colour", x, y, rot)
        b.wire(bat["out"], box["in"])
        b.wire(box["out"], gate[port])
        boxes.append(box)
    bp = b.add("battery", -900, 90)
    plate = b.add("plate", -500, 90)
    bomb = b.add("bomb", 500, 90)
    b.wire(bp["out"], plate["in"])
    b.wire(plate["out"], gate["submit"])
    b.wire(gate["fail"], bomb["in"])
    lock = b.add("lock", 900, -450, combination=[(0, 1, 0), (1, 1, 0), (1, 1, 1)])
    t = b.add("target", 1300, -450)
    b1 = b.add("battery", -900, -750)
    s1 = b.add("onoff", -500, -750)
    b2 = b.add("battery", -900, -450)
    s2 = b.add("onoff", -500, -450)
    b.wire(b1["out"], s1["in"])
    b.wire(s1["out"], lock["i0"])
    b.wire(b2["out"], s2["in"])
    b.wire(s2["out"], lock["i1"])
    b.wire(gate["ok"], lock["i2"], (0, -350))
    b.wire(lock["out"], t["in"])
    b.caption("Play the lock's tune to open the vault; its last note is the cracked code.")
    rng = BoardRandom()
    code = [rng.below(4) for _ in range(4)]
    guesses = code_guesses(code)
    b.solution.click(s2, pause=0.2)
    b.solution.click(s1, pause=0.2)
    b.solution.comment("the tool's code (seed 1) is %s; %d guesses" % (code, len(guesses)))
    colours = [0, 0, 0, 0]
    for g in guesses:
        for i, box in enumerate(boxes):
            b.solution.click(box, times=(g[i] - colours[i]) % 4, pause=0.05)
            colours[i] = g[i]
        b.solution.press(plate)
        b.solution.wait(0.1)
        b.solution.release(plate)
        b.solution.wait(0.1)
    return b


def power_plant():
    b = Board("Power Plant", 1042, attempts=3, clicks=4, time=20)
    b1 = b.add("battery", -1400, -400)
    s = b.add("onoff", -1100, -400, on=True)
    ss = b.add("split3", -800, -400)
    lever = b.add("lever", -400, -400, lane=0)
    n = b.add("not", -400, -800)
    t3 = b.add("target", 0, -800)
    dis = b.add("disruptor", 400, -700)
    br = b.add("breaker", 0, -300, 2)
    m2 = b.add("memory", 400, -300)
    t2 = b.add("target", 800, -300)
    b2 = b.add("battery", -1400, 500)
    plate = b.add("plate", -1100, 500)
    radio = b.add("radio", -800, 500)
    rx = b.add("receiver", -400, 150)
    sx = b.add("split3", 0, 150)
    m1 = b.add("memory", 400, 150)
    t1 = b.add("target", 800, 150)
    clock = b.add("defuse", 400, 500, seconds=20)
    b.wire(b1["out"], s["in"])
    b.wire(s["out"], ss["in"])
    b.wire(ss["right"], lever["in"])
    b.wire(ss["top"], n["in"])
    b.wire(n["out"], t3["in"])
    b.wire(lever["top"], dis["in"], mid=150)
    b.wire(lever["bottom"], br["b"])
    b.wire(br["a"], m2["in"])
    b.wire(m2["out"], t2["in"])
    b.wire(b2["out"], plate["in"])
    b.wire(plate["out"], radio["in"])
    b.wire(rx["out"], sx["in"])
    b.wire(sx["top"], br["trigger"])
    b.wire(sx["right"], m1["in"])
    b.wire(m1["out"], t1["in"])
    b.wire(sx["bottom"], clock["in"])
    b.caption("The last machine: every trick you have learned, in the right order, against the clock.")
    b.solution.click(lever)
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.solution.wait(0.1)
    b.solution.click(s)
    b.design(3, 8.2, 0.93)
    return b


# ================================================================ circuits
#
# The middle of the campaign: each level combines kinds the player knows, and
# a wrong guess costs (a bomb, a breaker that cuts for good). Ids from 1201.


def _switch_row(b, x, y, on=False, kind="onoff"):
    """A battery and an on/off switch (or a colour box) at (x, y); returns it."""
    bat = b.add("battery", x - 350, y)
    sw = b.add(kind, x, y, on=on) if kind == "onoff" else b.add(kind, x, y)
    b.wire(bat["out"], sw["in"])
    return sw


def _lock_logic(b, combination, top="xor", bottom="or", single="not", guard="and", on=(False, False, False),
                breaker=False, kind="onoff"):
    """Three switches A, B, C whose lamps reach a lock through gates: the top
    lamp is top(A, B), the middle one bottom(B, C), the lowest single(C); a bomb
    wakes when guard(A, B) gives current (with `breaker`, the guard cuts the
    lock's line to the target for good instead). Returns the switches."""
    a = _switch_row(b, -750, -700, on=on[0], kind=kind)
    bb = _switch_row(b, -750, 100, on=on[1], kind=kind)
    c = _switch_row(b, -750, 800, on=on[2], kind=kind)
    sa = b.add("split3", -400, -700)
    sb = b.add("split3", -400, 100)
    sc = b.add("split3", -400, 800)
    g = b.add(guard, 0, -300)
    x = b.add(top, 800, -600)
    o = b.add(bottom, 800, 400)
    n = b.add(single, 0, 1100)
    lock = b.add("lock", 1300, 0, combination=list(combination))
    if breaker:
        br = b.add("breaker", 1700, 0)
        t = b.add("target", 2100, 0)
        b.wire(lock["out"], br["a"])
        b.wire(br["b"], t["in"])
        b.wire(g["out"], br["trigger"])
    else:
        bomb = b.add("bomb", 400, -300)
        t = b.add("target", 1750, 0)
        b.wire(g["out"], bomb["in"])
        b.wire(lock["out"], t["in"])
    b.wire(a["out"], sa["in"])
    b.wire(bb["out"], sb["in"])
    b.wire(c["out"], sc["in"])
    b.wire(sa["bottom"], g["top"])
    b.wire(sb["top"], g["bottom"])
    b.wire(sa["right"], x["top"])
    b.wire(sb["right"], x["bottom"], mid=550)
    b.wire(sb["bottom"], o["top"])
    b.wire(sc["right"], o["bottom"], mid=300)
    b.wire(sc["bottom"], n["in"])
    b.wire(x["out"], lock["i0"], mid=1035)
    b.wire(o["out"], lock["i1"], mid=1035)
    b.wire(n["out"], lock["i2"])
    return a, bb, c


def cross_check():
    b = Board("Cross Check", 1201, attempts=3, clicks=7, time=90)
    a = _switch_row(b, -900, -600)
    bb = _switch_row(b, -900, 0)
    c = _switch_row(b, -900, 600)
    sa = b.add("split3", -500, -600)
    sb = b.add("split3", -500, 0)
    sc = b.add("split3", -500, 600)
    x = b.add("xor", 0, -900)
    g = b.add("and", 0, -300)
    bomb = b.add("bomb", 400, -300)
    o = b.add("or", 0, 300)
    n = b.add("not", 0, 900)
    lock = b.add("lock", 800, 300, combination=[(1, 1, 0), (1, 0, 1), (0, 0, 1), (0, 1, 0)])
    t = b.add("target", 1250, 300)
    b.wire(a["out"], sa["in"])
    b.wire(bb["out"], sb["in"])
    b.wire(c["out"], sc["in"])
    b.wire(sa["top"], x["bottom"])
    b.wire(sa["bottom"], g["top"])
    b.wire(sb["top"], g["bottom"])
    b.wire(sb["right"], x["top"], (-250, 0), (-250, -1000))
    b.wire(sb["bottom"], o["top"])
    b.wire(sc["top"], o["bottom"])
    b.wire(sc["bottom"], n["in"])
    b.wire(g["out"], bomb["in"])
    b.wire(x["out"], lock["i0"], (550, -900), (550, 200))
    b.wire(o["out"], lock["i1"], mid=400)
    b.wire(n["out"], lock["i2"], (450, 900), (450, 400))
    b.wire(lock["out"], t["in"])
    b.caption("Learn what each switch does to the lamps before you play the tune, and never let the top two meet.")
    b.solution.comment("lamps: XOR(A, B), OR(B, C), NOT C; the bomb wakes when A and B are both on")
    for sw in (a, c, c, a, c):
        b.solution.click(sw, pause=0.2)
    b.design(5, 1.1, 0.80)
    return b


def night_watch():
    b = Board("Night Watch", 1205, attempts=3, clicks=9, time=90)
    a = _switch_row(b, -1000, -500)
    bb = _switch_row(b, -1000, 200)
    c = _switch_row(b, -1000, 900)
    sa = b.add("split3", -600, -500)
    sb = b.add("split", -600, 200)
    sc = b.add("split3", -600, 900)
    g = b.add("and", -100, -900)
    bomb = b.add("bomb", 300, -900)
    x = b.add("nor", 0, -200)
    o = b.add("xor", 0, 600)
    ff = b.add("flipflop", 0, 1100)
    lock = b.add("lock", 900, 200, combination=[(0, 1, 0), (1, 1, 0), (1, 0, 0), (1, 1, 1)])
    t = b.add("target", 1350, 200)
    b.wire(a["out"], sa["in"])
    b.wire(bb["out"], sb["in"])
    b.wire(c["out"], sc["in"])
    b.wire(sa["top"], g["bottom"])
    b.wire(sa["right"], x["top"], mid=-250)
    b.wire(sb["top"], x["bottom"])
    b.wire(sb["mid"], g["top"], (-350, 200), (-350, -1000))
    b.wire(sb["bottom"], o["top"])
    b.wire(sc["top"], o["bottom"])
    b.wire(sc["bottom"], ff["in"], mid=1100)
    b.wire(g["out"], bomb["in"])
    b.wire(x["out"], lock["i0"], mid=450)
    b.wire(o["out"], lock["i1"], mid=550)
    b.wire(ff["out"], lock["i2"], mid=650)
    b.wire(lock["out"], t["in"])
    b.caption("The lowest lamp is a flip-flop: it changes only when its switch turns on.")
    b.solution.comment("lamps: NOR(A, B), XOR(B, C), a flip-flop on C; the bomb wakes when A and B are both on")
    for sw in (a, c, c, c, a, c, c):
        b.solution.click(sw, pause=0.2)
    b.design(7, 0.0, 0.80)
    return b


def memory_lane():
    b = Board("Memory Lane", 1206, attempts=3, clicks=8, time=90)
    a = _switch_row(b, -1000, -700, on=True)
    bb = _switch_row(b, -1000, 0)
    c = _switch_row(b, -1000, 700)
    sa = b.add("split3", -600, -700)
    sb = b.add("split", -600, 0)
    sc = b.add("split3", -600, 700)
    x = b.add("xor", 0, -600)
    g = b.add("and", -100, -200)
    bomb = b.add("bomb", 300, -200)
    o = b.add("nor", 0, 400)
    m = b.add("memory", 0, 1000)
    lock = b.add("lock", 1000, 600, combination=[(1, 0, 0), (1, 0, 1), (0, 1, 1), (1, 1, 1)])
    t = b.add("target", 1450, 600)
    b.wire(a["out"], sa["in"])
    b.wire(bb["out"], sb["in"])
    b.wire(c["out"], sc["in"])
    b.wire(sa["right"], x["top"])
    b.wire(sa["bottom"], g["top"])
    b.wire(sb["top"], g["bottom"])
    b.wire(sb["mid"], x["bottom"], mid=-350)
    b.wire(sb["bottom"], o["top"])
    b.wire(sc["top"], o["bottom"])
    b.wire(sc["bottom"], m["in"])
    b.wire(g["out"], bomb["in"])
    b.wire(x["out"], lock["i0"], mid=550)
    b.wire(o["out"], lock["i1"], mid=650)
    b.wire(m["out"], lock["i2"], mid=750)
    b.wire(lock["out"], t["in"])
    b.caption("The lowest lamp is a memory: once lit it stays lit, so the tune must never need it dark again.")
    b.solution.comment("lamps: XOR(A, B), NOR(B, C), a memory on C; the bomb wakes when A and B are both on")
    for sw in (a, bb, c, c, bb, a):
        b.solution.click(sw, pause=0.2)
    b.design(6, 0.1, 0.54)
    return b


def dead_air():
    b = Board("Dead Air", 1202, attempts=3, clicks=7, time=90)
    a = _switch_row(b, -750, -500)
    radio = b.add("radio", -100, -500)
    rx = b.add("receiver", 250, -500)
    sr = b.add("split3", 600, -500)
    guard = b.add("and", 1000, -900)
    bomb = b.add("bomb", 1450, -900)
    bb = _switch_row(b, -750, 0)
    sb = b.add("split3", -400, 0)
    d = _switch_row(b, -750, 600, on=True)
    sd = b.add("split3", -400, 600)
    dis = b.add("disruptor", -100, 350)
    lock = b.add("lock", 1300, 0, combination=[(1, 0, 0), (0, 0, 1), (0, 0, 0), (0, 1, 0)])
    t = b.add("target", 1750, 0)
    b.wire(a["out"], radio["in"])
    b.wire(rx["out"], sr["in"])
    b.wire(sr["right"], lock["i0"], mid=900)
    b.wire(sr["top"], guard["top"])
    b.wire(bb["out"], sb["in"])
    b.wire(sb["right"], lock["i1"])
    b.wire(sb["top"], guard["bottom"])
    b.wire(guard["out"], bomb["in"])
    b.wire(d["out"], sd["in"])
    b.wire(sd["top"], dis["in"])
    b.wire(sd["right"], lock["i2"])
    b.wire(lock["out"], t["in"])
    b.caption("The lock hears the air as well as the wires; the bomb hears the air and the middle switch together.")
    b.solution.comment("lamps: the receiver, B, the disruptor's switch D; tune 100 001 000 010")
    for sw in (a, d, d, a, d, bb):
        b.solution.click(sw, pause=0.2)
    b.design(6, 0.3, 0.88)
    return b


def _odometer(b, invert_last, guard_first=False):
    """Three switches, each feeding a flip-flop through an OR with the flip-flop
    before it; a target on each flip-flop (through a NOT on the middle one, and
    on the last with `invert_last`), a bomb when the last two (with
    `guard_first`, the first and the last) are on together."""
    s1 = _switch_row(b, -900, -500)
    ff1 = b.add("flipflop", -500, -500)
    sp1 = b.add("split3", -150, -500)
    t1 = b.add("target", 300, -500)
    s2 = _switch_row(b, -900, 100)
    or2 = b.add("or", 250, 0)
    ff2 = b.add("flipflop", 650, 0)
    sp2 = b.add("split3", 1000, 0)
    n2 = b.add("not", 1350, 0)
    t2 = b.add("target", 1700, 0)
    s3 = _switch_row(b, -900, 700)
    or3 = b.add("or", 1350, 600)
    ff3 = b.add("flipflop", 1750, 600)
    sp3 = b.add("split3", 2100, 600)
    if invert_last:
        n3 = b.add("not", 2450, 600)
        t3 = b.add("target", 2800, 600)
        b.wire(sp3["right"], n3["in"])
        b.wire(n3["out"], t3["in"])
    else:
        t3 = b.add("target", 2450, 600)
        b.wire(sp3["right"], t3["in"])
    guard = b.add("and", 2500, -600)
    bomb = b.add("bomb", 2850, -600)
    b.wire(s1["out"], ff1["in"])
    b.wire(ff1["out"], sp1["in"])
    b.wire(sp1["right"], t1["in"])
    b.wire(sp1["bottom"], or2["top"])
    b.wire(s2["out"], or2["bottom"])
    b.wire(or2["out"], ff2["in"])
    b.wire(ff2["out"], sp2["in"])
    b.wire(sp2["right"], n2["in"])
    b.wire(n2["out"], t2["in"])
    b.wire(sp2["bottom"], or3["top"])
    b.wire((sp1 if guard_first else sp2)["top"], guard["top"])
    b.wire(s3["out"], or3["bottom"])
    b.wire(or3["out"], ff3["in"])
    b.wire(ff3["out"], sp3["in"])
    b.wire(sp3["top"], guard["bottom"])
    b.wire(guard["out"], bomb["in"])
    return s1, s2, s3


def carry():
    b = Board("Carry", 1209, attempts=3, clicks=7, time=90)
    s1, s2, s3 = _odometer(b, invert_last=True, guard_first=True)
    b.caption("A flip-flop turning on flips the next one too, and the bomb watches the first and the last.")
    b.solution.comment("the middle switch three times, then the last one, then the first")
    for sw in (s2, s2, s2, s3, s1):
        b.solution.click(sw)
    b.design(5, 0.7, 0.93)
    return b


def odometer():
    b = Board("Odometer", 1203, attempts=3, clicks=8, time=90)
    # The counter climbs: the first flip-flop at the bottom carries upwards.
    s1 = _switch_row(b, -900, 500)
    ff1 = b.add("flipflop", -500, 500)
    sp1 = b.add("split3", -150, 500)
    t1 = b.add("target", 300, 500)
    s2 = _switch_row(b, -900, -100)
    or2 = b.add("or", 250, 0)
    ff2 = b.add("flipflop", 650, 0)
    sp2 = b.add("split3", 1000, 0)
    n2 = b.add("not", 1350, 0)
    t2 = b.add("target", 1700, 0)
    s3 = _switch_row(b, -900, -700)
    or3 = b.add("or", 1350, -600)
    ff3 = b.add("flipflop", 1750, -600)
    sp3 = b.add("split3", 2100, -600)
    t3 = b.add("target", 2450, -600)
    guard = b.add("and", 2500, 600)
    bomb = b.add("bomb", 2850, 600)
    b.wire(s1["out"], ff1["in"])
    b.wire(ff1["out"], sp1["in"])
    b.wire(sp1["right"], t1["in"])
    b.wire(sp1["top"], or2["bottom"])
    b.wire(s2["out"], or2["top"])
    b.wire(or2["out"], ff2["in"])
    b.wire(ff2["out"], sp2["in"])
    b.wire(sp2["right"], n2["in"])
    b.wire(n2["out"], t2["in"])
    b.wire(sp2["top"], or3["bottom"])
    b.wire(s3["out"], or3["top"])
    b.wire(or3["out"], ff3["in"])
    b.wire(ff3["out"], sp3["in"])
    b.wire(sp3["right"], t3["in"])
    b.wire(sp3["bottom"], guard["top"])
    b.wire(sp2["bottom"], guard["bottom"])
    b.wire(guard["out"], bomb["in"])
    b.caption("Each flip-flop carries into the next: count your way there without lighting the last two at once.")
    for sw in (s3, s3, s2, s2, s1, s3):
        b.solution.click(sw)
    b.design(6, 0.1, 0.95)
    return b


def fuse_box(combination=((1, 0, 0), (1, 1, 1), (1, 0, 0), (1, 0, 1))):
    b = Board("Fuse Box", 1207, attempts=3, clicks=9, time=90)
    a, bb, c = _lock_logic(b, combination, top="or", bottom="nor", guard="nor", on=(False, True, False), breaker=True)
    b.caption("Leave the top two switches both off for a moment and the breaker cuts the lock off for good.")
    b.solution.comment("lamps: OR(A, B), NOR(B, C), NOT C; the breaker cuts when neither A nor B is on")
    for sw in (a, bb, c, c, c, bb, c):
        b.solution.click(sw, pause=0.2)
    b.design(7, 0.4, 0.78)
    return b


def chain_reaction():
    b = Board("Chain Reaction", 1210, attempts=3, clicks=6, time=60)
    lanes = []
    for y in (-900, -300, 300, 900):
        sw = _switch_row(b, -800, y)
        br = b.add("breaker", -400, y)
        m = b.add("memory", 0, y)
        sp = b.add("split3", 400, y)
        t = b.add("target", 1200, y)
        b.wire(sw["out"], br["a"])
        b.wire(br["b"], m["in"])
        b.wire(m["out"], sp["in"])
        b.wire(sp["right"], t["in"])
        lanes.append((sw, br, sp, y))

    def cut(i, j, column, leave, arrive):
        """Lane i's memory cuts lane j: out of its split at `leave`, along
        `column`, into lane j's trigger from `arrive`."""
        sp, y = lanes[i][2], lanes[i][3]
        port = sp["bottom"] if leave > y else sp["top"]
        b.wire(port, lanes[j][1]["trigger"], (400, leave), (column, leave), (column, arrive), (-400, arrive))

    cut(0, 3, 600, -680, 680)
    cut(3, 1, 700, 520, -520)
    cut(2, 0, 800, 80, -1120)
    b.caption("A memory that fills cuts another lane for good: find the one order that fills all four.")
    b.solution.comment("the second lane, then the fourth, the first and the third")
    for i in (1, 3, 0, 2):
        b.solution.click(lanes[i][0])
    b.design(4, 0.6, 0.82)
    return b


def spectrum():
    b = Board("Spectrum", 1211, attempts=3, clicks=10, time=120)
    a = _switch_row(b, -1100, -800, kind="colour")
    bb = _switch_row(b, -1100, 0, kind="colour")
    c = _switch_row(b, -1100, 600, kind="colour")
    sa = b.add("split3", -700, -800)
    sb = b.add("split", -700, 0)
    sc = b.add("split3", -700, 600)
    x = b.add("xor", -100, -900)
    g = b.add("and", -200, -400)
    bomb = b.add("bomb", 200, -400)
    e = b.add("equal", -100, 200)
    n = b.add("not", -100, 900)
    lock = b.add("lock", 900, 400, combination=[(1, 0, 0), (1, 1, 0), (1, 0, 1), (0, 1, 1)])
    t = b.add("target", 1350, 400)
    b.wire(a["out"], sa["in"])
    b.wire(bb["out"], sb["in"])
    b.wire(c["out"], sc["in"])
    b.wire(sa["right"], x["bottom"])
    b.wire(sa["bottom"], g["top"])
    b.wire(sb["top"], g["bottom"], mid=-450)
    b.wire(sb["mid"], x["top"], (-350, 0), (-350, -1000))
    b.wire(sb["bottom"], e["top"])
    b.wire(sc["top"], e["bottom"])
    b.wire(sc["bottom"], n["in"])
    b.wire(g["out"], bomb["in"])
    b.wire(x["out"], lock["i0"], mid=450)
    b.wire(e["out"], lock["i1"], mid=550)
    b.wire(n["out"], lock["i2"], mid=650)
    b.wire(lock["out"], t["in"])
    b.caption("Lamps see any colour, Equal sees which one: a box passes every colour on its way round.")
    b.solution.comment("lamps: XOR(A, B), Equal(B, C), NOT C; the bomb wakes when A and B both have a colour")
    b.solution.comment("B to green, C round to green past blue and red, then B round to none")
    for sw in (bb, bb, bb, c, c, c, c, bb):
        b.solution.click(sw, pause=0.2)
    b.design(8, 0.1, 0.74)
    return b


def waltz():
    b = Board("Waltz", 1212, attempts=3, clicks=4, time=40)
    bs = b.add("battery", -1500, 0)
    tm = b.add("timer", -1200, 0)
    ff1 = b.add("flipflop", -900, 0)
    sp1 = b.add("split3", -600, 0)
    ff2 = b.add("flipflop", -300, 0)
    sp2 = b.add("split3", 0, 0)
    ff3 = b.add("flipflop", 300, 0)
    na = b.add("not", -300, -500)
    nor = b.add("nor", 700, 300)
    bp = b.add("battery", -700, 900)
    plate = b.add("plate", -350, 900)
    d = b.add("split", 100, 900)
    band = b.add("and", 1400, -800)
    bomb = b.add("bomb", 1800, -800)
    on = b.add("and", 1400, -300)
    off = b.add("and", 1400, 400)
    m1 = b.add("memory", 1800, -300)
    m2 = b.add("memory", 1800, 400)
    t1 = b.add("target", 2200, -300)
    t2 = b.add("target", 2200, 400)
    b.wire(bs["out"], tm["in"])
    b.wire(tm["out"], ff1["in"])
    b.wire(ff1["out"], sp1["in"])
    b.wire(sp1["right"], ff2["in"])
    b.wire(sp1["top"], na["in"])
    b.wire(ff2["out"], sp2["in"])
    b.wire(sp2["top"], on["top"])
    b.wire(sp2["right"], ff3["in"])
    b.wire(sp2["bottom"], nor["top"])
    b.wire(ff3["out"], nor["bottom"], mid=500)
    b.wire(nor["out"], off["top"])
    b.wire(na["out"], band["top"])
    b.wire(bp["out"], plate["in"])
    b.wire(plate["out"], d["in"])
    b.wire(d["top"], band["bottom"], mid=950)
    b.wire(d["mid"], on["bottom"], mid=1050)
    b.wire(d["bottom"], off["bottom"], mid=1150)
    b.wire(band["out"], bomb["in"])
    b.wire(on["out"], m1["in"])
    b.wire(off["out"], m2["in"])
    b.wire(m1["out"], t1["in"])
    b.wire(m2["out"], t2["in"])
    b.caption("Three lights keep time, each half as fast as the one before: count the beats before you press.")
    b.solution.comment("the fast light is on from 0.25 s to 0.75 s, 1.25 s to 1.75 s, ...; the middle one")
    b.solution.comment("is on in the first window, the slow one in the first two; all slow lights are dark in the fourth")
    b.solution.wait(0.35)
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.solution.wait(2.8)
    b.solution.press(plate)
    b.solution.wait(0.2)
    b.solution.release(plate)
    b.solution.wait(0.1)
    b.design(2, 1.4, 0.89)
    return b


# ================================================================ the playlist

# The chapters in playing order. An entry is a function that builds a level,
# or a (name, function) pair. The hard chapter lives in its own module and is
# left out while that module is absent.
try:
    from hard_chapter import HARD_LEVELS  # noqa: E402
except ImportError:
    HARD_LEVELS = []

CHAPTERS = [
    # one new kind per level
    ("Current", [
        first_light, around_the_bend, branches, hot_wire, the_lever, pick_a_source, upside_down,
        both_hands, any_will_do, odd_one_out, neither, twins, fork, three_ways, logic_lesson,
    ]),
    ("Memory and Time", [hold_down, keep_it, flip_flop, automatic_lever, pulse, no_way_back]),
    ("Over the Air", [on_the_air, static, secret_handshake, relay]),
    ("Puzzle Gates", [paint, countdown, lockpick]),
    # the first puzzles: most need a few clicks in the right order
    ("Puzzles", [
        switchboard, minefield, labyrinth, colour_lanes, binary, safe_cracker, code_breaker,
        crosstalk, domino, metronome, defusal, minotaur, vault, power_plant,
    ]),
    # kinds combined, a wrong guess costs; rising from 2 to 8 clicks
    ("Circuits", [
        waltz, chain_reaction, cross_check, carry, memory_lane, odometer, dead_air, fuse_box,
        night_watch, spectrum,
    ]),
    ("Hard", list(HARD_LEVELS)),
]


def _builder(entry):
    return entry[1] if isinstance(entry, tuple) else entry


LEVELS = [_builder(e) for _, entries in CHAPTERS for e in entries]

DESIGNED_FILE = os.path.join(SOLUTION_FOLDER, "designed.tsv")


def _build_all():
    """Every level's board with its chapter, in playing order."""
    out = []
    for chapter, entries in CHAPTERS:
        for e in entries:
            bd = _builder(e)()
            if isinstance(e, tuple) and e[0] != bd.name:
                raise LevelError("the %s chapter lists %r, but its builder makes %r" % (chapter, e[0], bd.name))
            out.append((chapter, bd))
    return out


def _designed_text(built):
    """The solver figures each level was designed for: the fewest clicks that
    win, the most random play of as many clicks may win (in per cent) and the
    most forgiving its order may be (the share of clicks that keep it
    winnable), or "-" where its author recorded none."""
    lines = ["# level\tchapter\tclicks\trandom %\tkeep: written by tools/levels/campaign.py"]
    for chapter, bd in built:
        clicks, chance, keep = bd.designed if bd.designed else ("-", "-", None)
        lines.append("%s\t%s\t%s\t%s\t%s" % (bd.name, chapter, clicks, chance, "-" if keep is None else keep))
    return "\n".join(lines) + "\n"


def _chapters_text(built):
    """The chapters file the game reads beside the playlist: each level's
    name, a tab and its chapter, so the levels page and the bar can name it."""
    lines = ["# level\tchapter: written by tools/levels/campaign.py"]
    lines += ["%s\t%s" % (bd.name, chapter) for chapter, bd in built]
    return "\n".join(lines) + "\n"


def _generate():
    built = _build_all()
    boards = [bd for _, bd in built]
    ids = {}
    for bd in boards:
        if bd.level_id in ids:
            raise LevelError("%s and %s share the id %d" % (ids[bd.level_id], bd.name, bd.level_id))
        ids[bd.level_id] = bd.name
    names = [bd.name for bd in boards]
    if len(set(names)) != len(names):
        raise LevelError("two levels share a name")
    files = {}
    for bd in boards:
        files.update(bd.write(LEVEL_FOLDER, SOLUTION_FOLDER))
    files[os.path.join(LEVEL_FOLDER, PLAYLIST + ".playlist")] = "".join(n + "\n" for n in names)
    files[os.path.join(LEVEL_FOLDER, PLAYLIST + ".chapters")] = _chapters_text(built)
    files[DESIGNED_FILE] = _designed_text(built)
    return files


def main(argv):
    check = "--check" in argv
    files = _generate()
    stale = []
    for folder, ext in ((LEVEL_FOLDER, ".clvl"), (SOLUTION_FOLDER, ".solution")):
        if os.path.isdir(folder):
            for f in sorted(os.listdir(folder)):
                p = os.path.join(folder, f)
                if f.endswith(ext) and p not in files:
                    stale.append(p)
    differ = []
    for path, text in sorted(files.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8", newline="") as f:
                old = f.read()
        if old != text:
            differ.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    if check:
        for p in differ:
            print("differs: " + os.path.relpath(p, ROOT))
        for p in stale:
            print("not written by the script: " + os.path.relpath(p, ROOT))
        return 1 if differ or stale else 0
    for p in stale:
        os.remove(p)
        print("removed " + os.path.relpath(p, ROOT))
    print("%d levels, %d files changed" % (len(LEVELS), len(differ)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
