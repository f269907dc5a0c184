"""A small builder for Wirl level files (".clvl") and their solution scripts.

    b = Board("First Light", level_id=1001, clicks=3, time=20)
    bat = b.add("battery", -500, 0)
    sw = b.add("onoff", -100, 0)
    t = b.add("target", 300, 0)
    b.wire(bat["out"], sw["in"])
    b.wire(sw["out"], t["in"])
    b.solution.click(sw)
    b.write(level_folder, solution_folder)

Segments stand at whole-number positions; `wire` lays straight cables along
an axis-aligned path through the given bend points and puts a corner cable
at every bend, links every piece on both of its nodes and gives each cable
end the direction of the flow. Node ids are handed out in file order when
the level is written.
"""

import math
import os

# ---------------------------------------------------------------- kinds

IN, OUT, OPEN = 0, 1, 2


class Kind:
    def __init__(self, code, w, h, ports, order=None, extra=None, names=None):
        self.code = code
        self.w = w
        self.h = h
        # name -> (local index, offset x, offset y, direction)
        self.ports = ports
        # node list order (names), as the kind creates its nodes
        self.order = order or list(ports)
        self.extra = extra  # function(segment) -> list of kind lines, or None


def _two(name_in="in", name_out="out"):
    return {name_in: (0, -90, 0, IN), name_out: (1, 90, 0, OUT)}


def _gate(switchtype):
    return Kind(
        {0: 2, 1: 3, 2: 9, 3: 10, 4: 22}[switchtype], 200, 400,
        {"out": (0, 90, 0, OUT), "bottom": (1, -90, 100, IN), "top": (2, -90, -100, IN)},
        extra=lambda s: ["switchtype %d" % switchtype])


def _bomb_lines(trigger):
    def lines(s):
        # A bomb takes no current; `accepts` names the colours it lets pass
        # besides (1 blue, 2 red, 3 green).
        return ["exptreshold 0"] + ["acceptedcurrent %d" % c for c in s.opts.get("accepts", ())] + \
            ["explosiontrigger %d" % trigger, "detonationtime %d" % s.opts.get("seconds", 2000)]
    return lines


def _radio_lines(iotype, receiver):
    return lambda s: ["iotype %d" % iotype, "isreceiver %d" % receiver, "ioid 0"]


def _outswitch(switchtype):
    if switchtype == 1:
        ports = {"top": (0, -90, -100, IN), "bottom": (1, -90, 100, IN), "out": (2, 90, 0, OUT)}
    else:
        ports = {"top": (0, 90, -100, OUT), "bottom": (1, 90, 100, OUT), "in": (2, -90, 0, IN)}
    return Kind(5, 200, 400, ports,
                extra=lambda s: ["switchtype %d" % switchtype,
                                 "currentswitch %d" % s.opts.get("lane", 0)])


def _lock_lines(s):
    steps = s.opts["combination"]
    out = ["locksolution %d" % len(steps)]
    for p in steps:
        out += ["i0 %d" % p[0], "i1 %d" % p[1], "i2 %d" % p[2]]
    return out


KINDS = {
    "battery": Kind(6, 200, 200, {"out": (0, 90, 0, OUT)}, extra=lambda s: ["hascap 0", "pcap 0"]),
    "and": _gate(0),
    "or": _gate(1),
    "xor": _gate(2),
    "nor": _gate(3),
    "equal": _gate(4),
    "not": Kind(8, 200, 200, _two()),
    "ifelse": Kind(21, 200, 400, {"in": (0, -90, 0, IN), "green": (1, 90, -100, OUT),
                                  "red": (2, 90, 100, OUT)}),
    "split": Kind(4, 200, 400, {"top": (0, 90, -100, OUT), "mid": (1, 90, 0, OUT),
                                "bottom": (2, 90, 100, OUT), "in": (3, -90, 0, IN)}),
    "split3": Kind(26, 200, 200, {"in": (0, -90, 0, IN), "right": (1, 90, 0, OUT),
                                  "top": (2, 0, -90, OUT), "bottom": (3, 0, 90, OUT)},
                   order=["right", "top", "bottom", "in"]),
    "memory": Kind(18, 200, 200, {"out": (0, 90, 0, OUT), "in": (1, -90, 0, IN)}),
    "flipflop": Kind(27, 200, 200, _two(), extra=lambda s: ["flipflopstate 0"]),
    "timer": Kind(28, 200, 200, {"out": (0, 90, 0, OUT), "in": (1, -90, 0, IN)}),
    "colour": Kind(24, 200, 200, _two()),
    "target": Kind(12, 200, 200, {"in": (0, -90, 0, IN)}),
    "bomb": Kind(11, 200, 200, {"in": (1, -90, 0, IN)}, extra=_bomb_lines(0)),
    "defuse": Kind(19, 200, 200, {"in": (1, -90, 0, IN)}, extra=_bomb_lines(1)),
    "breaker": Kind(34, 200, 200, {"a": (0, -90, 0, OPEN), "b": (1, 90, 0, OPEN),
                                   "trigger": (2, 0, -90, IN)}),
    "onoff": Kind(20, 200, 200, _two(),
                  extra=lambda s: ["activationstate %d" % (1 if s.opts.get("on") else 0)]),
    "lever": _outswitch(0),
    "chooser": _outswitch(1),
    "flipswitch": _outswitch(2),
    "plate": Kind(35, 200, 200, _two()),
    "radio": Kind(13, 200, 200, {"in": (0, -90, 0, IN)}, extra=_radio_lines(0, 0)),
    "receiver": Kind(14, 200, 200, {"out": (0, 90, 0, OUT)}, extra=_radio_lines(0, 1)),
    "dynradio": Kind(15, 200, 400, {"top": (0, -90, -100, IN), "mid": (1, -90, 0, IN),
                                    "bottom": (3, -90, 100, IN)}, extra=_radio_lines(1, 0)),
    "dynreceiver": Kind(16, 200, 400, {"out": (4, 90, 0, OUT), "top": (0, -90, -100, IN),
                                       "mid": (1, -90, 0, IN), "bottom": (3, -90, 100, IN)},
                        extra=_radio_lines(1, 1)),
    "disruptor": Kind(37, 200, 200, {"in": (0, -90, 0, IN)}, extra=_radio_lines(2, 0)),
    "lock": Kind(17, 260, 400, {"out": (3, 120, 0, OUT), "i0": (0, -120, -100, IN),
                                "i1": (1, -120, 0, IN), "i2": (2, -120, 100, IN)},
                 extra=_lock_lines),
    "codegate": Kind(25, 320, 400, {"ok": (0, 0, -190, OUT), "c1": (1, -120, 190, IN),
                                    "c2": (2, -40, 190, IN), "c3": (3, 40, 190, IN),
                                    "c4": (4, 120, 190, IN), "submit": (5, -150, 90, IN),
                                    "fail": (6, 150, 90, OUT)}),
    "maze": Kind(23, 800, 800, {"goal": (0, 390, 320, OUT), "power": (1, -390, -320, IN),
                                "strike1": (2, -290, 390, OUT), "strike2": (3, -200, 390, OUT),
                                "strike3": (4, -110, 390, OUT)}),
}

# Cable pieces.
STRAIGHT = Kind(1, 0, 18, {"a": (0, 0, 0, OPEN), "b": (1, 0, 0, OPEN)},
                extra=lambda s: ["cabletype 0"])
CORNER = Kind(32, 100, 100, {"a": (0, -50, 46.8, OPEN), "b": (1, 46.8, -50, OPEN)},
              extra=lambda s: ["cabletype 1"])
TEXT_CHAR_WIDTH = 0.6  # the game's estimate of a glyph's width without a display
TEXT_DRAWN_WIDTH = 0.5  # about what a glyph of the text font takes when drawn (a little more)

# The game zooms out at most this many steps (a board must fit the view there).
MAX_ZOOM = 23

# The maze's buttons stand 20 units off its edges; ids 0 up, 1 down, 2 right, 3 left.
MAZE_BUTTONS = {"U": (0, -420), "D": (0, 420), "R": (420, 0), "L": (-420, 0)}

# ---------------------------------------------------------------- geometry

SIDES = {"L": (-1, 0), "R": (1, 0), "U": (0, -1), "D": (0, 1)}
# Which two sides a corner joins at each rotation: (side of end A, side of end B).
CORNER_SIDES = {0: ("L", "U"), 1: ("U", "R"), 2: ("R", "D"), 3: ("D", "L")}
BEND = 97  # a corner's ends lie this far from the bend point along each run


def turn(ox, oy, rot):
    rot %= 4
    if rot == 0:
        return ox, oy
    if rot == 1:
        return -oy, ox
    if rot == 2:
        return -ox, -oy
    return oy, -ox


def side_of(dx, dy):
    if dx == 0 and dy == 0:
        raise ValueError("zero-length run")
    if dx != 0 and dy != 0:
        raise ValueError("run is not along an axis: (%s, %s)" % (dx, dy))
    if dx:
        return "R" if dx > 0 else "L"
    return "D" if dy > 0 else "U"


class LevelError(Exception):
    pass


# ---------------------------------------------------------------- board


class Port:
    def __init__(self, seg, name):
        self.seg = seg
        self.name = name
        entry = seg.kind.ports[name]
        self.index = entry[0]
        self.direction = entry[3]

    @property
    def pos(self):
        entry = self.seg.kind.ports[self.name]
        ox, oy = self.seg.offset(entry[1], entry[2])
        return (self.seg.x + ox, self.seg.y + oy)

    @property
    def side(self):
        """The side of its segment the port sits on (L, R, U or D), after rotation."""
        entry = self.seg.kind.ports[self.name]
        ox, oy = entry[1], entry[2]
        k = self.seg.kind
        if k.w / 2 - abs(ox) <= k.h / 2 - abs(oy):
            dx, dy = (1 if ox > 0 else -1), 0
        else:
            dx, dy = 0, (1 if oy > 0 else -1)
        dx, dy = turn(dx, dy, self.seg.rot)
        return side_of(dx, dy)

    def __repr__(self):
        return "%s.%s" % (self.seg.label, self.name)


class Segment:
    def __init__(self, board, kind, x, y, rot=0, width=None, label=None, **opts):
        if x != int(x) or y != int(y):
            raise LevelError("positions must be whole numbers")
        self.board = board
        self.kind = kind
        self.x, self.y, self.rot = int(x), int(y), rot
        self.w = kind.w if width is None else width
        self.h = kind.h
        self.opts = opts
        self.label = label or "%s@%d,%d" % (kind.code, x, y)
        self.links = {}  # port name -> (peer Port)
        self.dirs = {}  # port name -> direction written to the file
        self.ids = {}

    def offset(self, ox, oy):
        return turn(ox, oy, self.rot)

    def __getitem__(self, name):
        if name not in self.kind.ports:
            raise LevelError("%s has no port %r" % (self.label, name))
        return Port(self, name)

    @property
    def centre(self):
        return (self.x, self.y)

    def rect(self):
        w, h = (self.w, self.h) if self.rot % 2 == 0 else (self.h, self.w)
        return (self.x - w / 2, self.y - h / 2, self.x + w / 2, self.y + h / 2)

    def lines(self):
        k = self.kind
        out = ["101", "102 %d" % k.code, "103 %d" % self.w, "104 %d" % self.h, "105 %d" % self.x,
               "106 %d" % self.y, "107 %d" % self.rot, "108 1"]
        if k.extra:
            out += ["116"] + k.extra(self) + ["117"]
        out.append("")
        for name in k.order:
            idx, _, _, direction = k.ports[name]
            peer = self.links.get(name)
            out += ["109", "110 %d" % self.ids[name], "115 %d" % self.dirs.get(name, direction),
                    "111 %d" % idx, "112 %d" % (1 if peer else 0),
                    "113 %d" % (peer.seg.ids[peer.name] if peer else -1), "114", ""]
        return out


class Cable(Segment):
    pass


class Text:
    """A level text; its position is its top-left corner."""

    def __init__(self, x, y, text, size, german=None):
        self.x, self.y, self.text, self.size = int(x), int(y), text, size
        self.german = german
        self.w = int(round(size * TEXT_CHAR_WIDTH * len(text)))
        self.h = size
        self.label = "text %r" % text[:20]

    @property
    def drawn_width(self):
        return int(round(self.size * TEXT_DRAWN_WIDTH * len(self.text)))

    def rect(self):
        return (self.x, self.y, self.x + self.drawn_width, self.y + self.h + self.size // 4)

    def lines(self):
        return ["101", "102 33", "103 %d" % self.w, "104 %d" % self.h, "105 %d" % self.x,
                "106 %d" % self.y, "107 0", "108 1", "116", "fs %d" % self.size,
                "tstr %s" % self.text] + (["tstrde %s" % self.german] if self.german else []) + \
            ["bus 0", "117", ""]


class Solution:
    def __init__(self):
        self.lines = []

    def comment(self, text):
        self.lines.append("# " + text)

    @staticmethod
    def _at(what):
        if isinstance(what, Segment):
            return what.centre
        return what

    def click(self, what, times=1, pause=0.1):
        x, y = self._at(what)
        for _ in range(times):
            self.lines.append("click %d %d" % (x, y))
            if pause:
                self.wait(pause)

    def press(self, what):
        self.lines.append("press %d %d" % self._at(what))

    def release(self, what):
        self.lines.append("release %d %d" % self._at(what))

    def wait(self, seconds):
        text = ("%.3f" % seconds).rstrip("0").rstrip(".")
        self.lines.append("wait %s" % text)

    def maze(self, maze, moves, pause=0.05):
        """Clicks the maze's arrow buttons, one move per letter of U, D, L, R."""
        for m in moves:
            dx, dy = MAZE_BUTTONS[m]
            self.lines.append("click %d %d" % (maze.x + dx, maze.y + dy))
            if pause:
                self.wait(pause)

    def text(self):
        return "\n".join(self.lines) + "\n"


class Board:
    # Captions in German by their English text (the campaign sets them).
    translations = {}

    def __init__(self, name, level_id, attempts=2, clicks=10, time=60, zoom=None):
        self.name = name
        self.level_id = level_id
        self.attempts, self.clicks, self.time = attempts, clicks, time
        self.zoom = zoom
        self.segments = []  # gates and cables, in file order
        self.texts = []
        self.captions = []
        self.solution = Solution()
        self.solution.comment(name)
        self.designed = None

    def design(self, clicks, random_percent, keep=None):
        """Records what the level was designed for: the solver's fewest clicks
        that win, the most (in per cent) random play of as many clicks may
        win, and how forced its order is (the solver's share of the clicks at
        each winnable board that keep the level winnable, at most). The
        campaign's difficulty test holds the level to all three."""
        self.designed = (int(clicks), random_percent, keep)

    # -- building

    def add(self, kind, x, y, rot=0, label=None, **opts):
        if kind not in KINDS:
            raise LevelError("unknown kind %r" % kind)
        s = Segment(self, KINDS[kind], x, y, rot, label=label or "%s@%d,%d" % (kind, x, y), **opts)
        s.kindname = kind
        self.segments.append(s)
        return s

    def text(self, x, y, text, size=40):
        t = Text(x, y, text, size)
        self.texts.append(t)
        return t

    def caption(self, text, size=None, gap=70, y=None, x=None):
        """A text centred over the board (or at x), `gap` above its top (or at y)."""
        self.captions.append((text, size, gap, y, x))

    def _place_captions(self):
        if not self.captions:
            return
        gates = [s.rect() for s in self.segments]
        left = min(r[0] for r in gates)
        right = max(r[2] for r in gates)
        top = min(r[1] for r in gates)
        for s in self.segments:
            if s.kind.code == 23:
                top = min(top, s.y - 445)
        zoom = self._fit(left, top, right, max(r[3] for r in gates))
        scale = (1920 + 300 * zoom) / 1920
        for text, size, gap, y, x in self.captions:
            if size is None:
                size = int(round(40 * scale))
            t = Text(0, 0, text, size, self.translations.get(text))
            cx = (left + right) / 2 if x is None else x
            t.x = int(round(cx - t.drawn_width / 2))
            t.y = int(top - gap - size) if y is None else y
            self.texts.append(t)
            top = t.y
        self.captions = []

    def _link(self, a, b):
        for p in (a, b):
            if p.name in p.seg.links:
                raise LevelError("%r is linked twice" % p)
        a.seg.links[a.name] = b
        b.seg.links[b.name] = a
        pa, pb = a.pos, b.pos
        if abs(pa[0] - pb[0]) > 1.5 or abs(pa[1] - pb[1]) > 1.5:
            raise LevelError("%r at %s does not meet %r at %s" % (a, pa, b, pb))

    def _straight(self, start, end):
        """A straight cable from start to end (current flows that way)."""
        (x1, y1), (x2, y2) = start, end
        horizontal = y1 == y2
        lo, hi = (min(x1, x2), max(x1, x2)) if horizontal else (min(y1, y2), max(y1, y2))
        if (lo + hi) % 2:
            hi -= 1  # whole-number centre; a one-unit gap is hidden under the node
        width = hi - lo
        if width <= 0:
            raise LevelError("cable of no length between %s and %s" % (start, end))
        if horizontal:
            c = Cable(self, STRAIGHT, (lo + hi) // 2, y1, 0, width=width)
            forward = x2 > x1
        else:
            c = Cable(self, STRAIGHT, x1, (lo + hi) // 2, 1, width=width)
            forward = y2 > y1
        c.kind = Kind(1, width, 18, {"a": (0, -width / 2, 0, OPEN), "b": (1, width / 2, 0, OPEN)},
                      extra=STRAIGHT.extra)
        c.w = width
        # end a lies at the left (or top); the flow enters at the start
        c.dirs = {"a": IN, "b": OUT} if forward else {"a": OUT, "b": IN}
        c.label = "cable %s-%s" % (start, end)
        self.segments.append(c)
        first = c["a"] if forward else c["b"]
        last = c["b"] if forward else c["a"]
        return c, first, last

    def _corner(self, point, came_from, going_to):
        sides = {came_from, going_to}
        for rot, pair in CORNER_SIDES.items():
            if set(pair) == sides:
                break
        else:
            raise LevelError("no corner turns from %s to %s at %s" % (came_from, going_to, point))
        d1, d2 = SIDES[came_from], SIDES[going_to]
        cx = point[0] + 47 * (d1[0] + d2[0])
        cy = point[1] + 47 * (d1[1] + d2[1])
        c = Cable(self, CORNER, cx, cy, rot)
        a_side = CORNER_SIDES[rot][0]
        c.dirs = {"a": IN, "b": OUT} if a_side == came_from else {"a": OUT, "b": IN}
        c.label = "corner at %s" % (point,)
        self.segments.append(c)
        first = c["a"] if a_side == came_from else c["b"]
        last = c["b"] if a_side == came_from else c["a"]
        return c, first, last

    @staticmethod
    def route(src, dst, mid=None):
        """Bend points for a tidy path: out of each port along its side's axis."""
        (x1, y1), (x2, y2) = src.pos, dst.pos
        x1, y1, x2, y2 = int(round(x1)), int(round(y1)), int(round(x2)), int(round(y2))
        h1 = src.side in "LR"
        h2 = dst.side in "LR"
        if x1 == x2 or y1 == y2:
            return []
        if h1 and h2:
            m = (x1 + x2) // 2 if mid is None else mid
            return [(m, y1), (m, y2)]
        if not h1 and not h2:
            m = (y1 + y2) // 2 if mid is None else mid
            return [(x1, m), (x2, m)]
        if h1:
            return [(x2, y1)]
        return [(x1, y2)]

    def wire(self, src, dst, *via, mid=None):
        """Joins an output port to an input port along an axis-aligned path.

        Without bend points the path leaves and enters each port straight
        out of its side, turning halfway (or at `mid`)."""
        if src.direction == IN or dst.direction == OUT:
            raise LevelError("wire %r -> %r runs against the ports" % (src, dst))
        if not via:
            via = self.route(src, dst, mid)
        if src.direction == OPEN:
            src.seg.dirs[src.name] = OUT
        if dst.direction == OPEN:
            dst.seg.dirs[dst.name] = IN
        pts = [tuple(src.pos)] + [tuple(v) for v in via] + [tuple(dst.pos)]
        pts = [(int(round(x)), int(round(y))) for x, y in pts]
        runs = []
        for i in range(len(pts) - 1):
            (xa, ya), (xb, yb) = pts[i], pts[i + 1]
            runs.append(side_of(xb - xa, yb - ya))
        pieces = []
        for i in range(len(pts) - 1):
            s, e = pts[i], pts[i + 1]
            d = SIDES[runs[i]]
            if i > 0:
                s = (s[0] + BEND * d[0], s[1] + BEND * d[1])
            if i < len(pts) - 2:
                e = (e[0] - BEND * d[0], e[1] - BEND * d[1])
            length = (e[0] - s[0]) * d[0] + (e[1] - s[1]) * d[1]
            if length < 0:
                raise LevelError("bend too tight between %s and %s in wire %r -> %r"
                                 % (pts[i], pts[i + 1], src, dst))
            if length > 1:
                pieces.append(self._straight(s, e))
            if i < len(pts) - 2:
                # the corner at pts[i+1]: entered from the side opposite this run
                came = {"L": "R", "R": "L", "U": "D", "D": "U"}[runs[i]]
                pieces.append(self._corner(pts[i + 1], came, runs[i + 1]))
        prev = src
        for _, first, last in pieces:
            self._link(prev, first)
            prev = last
        self._link(prev, dst)

    # -- checks and output

    def _bounds(self):
        rects = [s.rect() for s in self.segments] + [t.rect() for t in self.texts]
        for s in self.segments:
            if s.kind.code == 23:  # the maze's buttons
                rects.append((s.x - 445, s.y - 445, s.x + 445, s.y + 445))
        return (min(r[0] for r in rects), min(r[1] for r in rects),
                max(r[2] for r in rects), max(r[3] for r in rects))

    @staticmethod
    def _fit(l, t, r, b, margin=40):
        """The least zoom step whose view shows the rectangle above the information bar."""
        w, h = r - l + 2 * margin, b - t + 2 * margin
        zoom = 0
        while True:
            vw = 1920 + 300 * zoom
            vh = 1080 * vw / 1920
            usable = vh * (990 / 1080)  # the information bar covers the bottom
            if w <= vw and h <= usable:
                return zoom
            zoom += 1

    def camera(self):
        l, t, r, b = self._bounds()
        zoom = self._fit(l, t, r, b)
        if zoom > MAX_ZOOM:
            raise LevelError("%s needs zoom %d to be seen whole; the game zooms out %d steps at most"
                             % (self.name, zoom, MAX_ZOOM))
        if self.zoom is not None:
            if self.zoom < zoom:
                raise LevelError("%s does not fit at zoom %d (needs %d)" % (self.name, self.zoom, zoom))
            zoom = self.zoom
        vw = 1920 + 300 * zoom
        vh = 1080 * vw / 1920
        bar = vh * 90 / 1080
        cx = (l + r) / 2
        cy = (t + b) / 2 + bar / 2
        return int(round(cx)), int(round(cy)), zoom

    def check(self):
        problems = []

        def overlap(a, b, pad=0):
            return a[0] + pad < b[2] - pad and b[0] + pad < a[2] - pad and \
                a[1] + pad < b[3] - pad and b[1] + pad < a[3] - pad

        gates = [s for s in self.segments if not isinstance(s, Cable)]
        cables = [s for s in self.segments if isinstance(s, Cable)]
        for i, a in enumerate(gates):
            for b in gates[i + 1:]:
                if overlap(a.rect(), b.rect()):
                    problems.append("%s overlaps %s" % (a.label, b.label))
        for c in cables:
            r = c.rect()
            if c.kind is not CORNER:
                # the straight's body, without its ends that sit in the node
                if c.rot % 2 == 0:
                    r = (r[0] + 12, r[1], r[2] - 12, r[3])
                else:
                    r = (r[0], r[1] + 12, r[2], r[3] - 12)
            else:
                r = (r[0] + 12, r[1] + 12, r[2] - 12, r[3] - 12)
            for g in gates:
                if overlap(r, g.rect(), 2):
                    problems.append("%s runs through %s" % (c.label, g.label))
            for t in self.texts:
                if overlap(r, t.rect()):
                    problems.append("%s runs through %s" % (c.label, t.label))
        for t in self.texts:
            for g in gates:
                if overlap(t.rect(), g.rect()):
                    problems.append("%s overlaps %s" % (t.label, g.label))
        straights = [c for c in cables if c.kind is not CORNER]
        for i, a in enumerate(straights):
            for b in straights[i + 1:]:
                if a.rot % 2 == b.rot % 2:
                    if overlap(a.rect(), b.rect(), 1):
                        problems.append("%s lies on %s" % (a.label, b.label))
        for s in self.segments:
            for name in s.kind.ports:
                if isinstance(s, Cable) and name not in s.links:
                    problems.append("%s has a loose end" % s.label)
        if not any(s.kind.code == 12 for s in self.segments):
            problems.append("no target")
        if problems:
            raise LevelError("%s:\n  " % self.name + "\n  ".join(problems))

    def level_text(self):
        self._place_captions()
        self.check()
        cx, cy, zoom = self.camera()
        # Gates first, then texts, then cables: the order the records take in the file.
        gates = [s for s in self.segments if not isinstance(s, Cable)]
        cables = [s for s in self.segments if isinstance(s, Cable)]
        records = gates + self.texts + cables
        next_id = 0
        for s in gates + cables:
            s.ids = {}
            for name in s.kind.order:
                s.ids[name] = next_id
                next_id += 1
        out = ["9 %s" % self.name, "8 %d" % self.level_id, "4 %d" % next_id, "6 1300", "3 1",
               "7 0", "10 %d" % len(records), "18 %d" % self.attempts, "20 %d" % self.time,
               "19 %d" % self.clicks, "0 %d" % cx, "1 %d" % cy, "2 %d" % zoom, ""]
        for r in records:
            out += r.lines()
            out.append("")
        return "\n".join(out) + "\n"

    def write(self, level_folder, solution_folder):
        text = self.level_text()
        files = {os.path.join(level_folder, self.name + ".clvl"): text,
                 os.path.join(solution_folder, self.name + ".solution"): self.solution.text()}
        return files


# ---------------------------------------------------------------- random boards
#
# The maze and the code gate draw from the level's random numbers
# (src/board/BoardRandom.h): the 32-bit Mersenne Twister, seeded 1 by the
# level tool, cut into ranges by rejection. A level's maze and code are
# therefore always the same in the tool, consumed in file order. The
# solutions below walk that maze and crack that code; a player gets a new
# maze and a new code every time the level is built (the game seeds from the
# clock), and solves it by looking.


class BoardRandom:
    """The board's generator: std::mt19937 and BoardRandom::below."""

    def __init__(self, seed=1):
        mt = [seed & 0xFFFFFFFF]
        for i in range(1, 624):
            prev = mt[i - 1]
            mt.append((1812433253 * (prev ^ (prev >> 30)) + i) & 0xFFFFFFFF)
        self.mt = mt
        self.index = 624

    def _twist(self):
        mt = self.mt
        for i in range(624):
            y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7FFFFFFF)
            v = mt[(i + 397) % 624] ^ (y >> 1)
            if y & 1:
                v ^= 0x9908B0DF
            mt[i] = v
        self.index = 0

    def next(self):
        if self.index >= 624:
            self._twist()
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & 0xFFFFFFFF

    def below(self, n):
        """A whole number in [0, n); draws in the uneven remainder are dropped."""
        if n <= 1:
            return 0
        uneven = (1 << 32) % n
        while True:
            x = self.next()
            if x >= uneven:
                return x % n


def maze_walls(rng, grid=20, y_first=True):
    """The three wall layers of a maze built from rng, as MazeSegment::generate
    builds them. y_first: the first draw of a waypoint is its row."""
    layers = [[[True] * grid for _ in range(grid)] for _ in range(3)]
    at = (0, 0)
    path = [at]
    span = grid - 1
    for w in range(16):
        if w < 15:
            a = rng.below(span)
            b = rng.below(span)
            nxt = (b, a) if y_first else (a, b)
        else:
            nxt = (grid - 1, grid - 1)
        x, y = at
        while x != nxt[0]:
            x += 1 if nxt[0] > x else -1
            path.append((x, y))
        while y != nxt[1]:
            y += 1 if nxt[1] > y else -1
            path.append((x, y))
        at = (x, y)
    for (x, y) in path:
        layers[rng.below(3)][y][x] = False
    return layers


def maze_moves(layers, grid=20):
    """The shortest walk (U, D, L, R) from the top-left cell to the bottom-right."""
    def free(x, y):
        return 0 <= x < grid and 0 <= y < grid and not all(l[y][x] for l in layers)

    steps = {"U": (0, -1), "D": (0, 1), "R": (1, 0), "L": (-1, 0)}
    start, goal = (0, 0), (grid - 1, grid - 1)
    came = {start: None}
    queue = [start]
    for cell in queue:
        if cell == goal:
            break
        for m, (dx, dy) in steps.items():
            n = (cell[0] + dx, cell[1] + dy)
            if n not in came and free(*n):
                came[n] = (cell, m)
                queue.append(n)
    if goal not in came:
        raise LevelError("the maze has no way through")
    moves = []
    cell = goal
    while came[cell]:
        cell, m = came[cell]
        moves.append(m)
    return "".join(reversed(moves))


def code_score(code, guess):
    exact = sum(1 for c, g in zip(code, guess) if c == g)
    used = [c == g for c, g in zip(code, guess)]
    colour = 0
    for i, g in enumerate(guess):
        if code[i] == g:
            continue
        for j, c in enumerate(code):
            if j != i and not used[j] and c == g:
                used[j] = True
                colour += 1
                break
    return exact, colour


def code_guesses(code):
    """The guesses of a player who always tries the first code that agrees with
    every answer so far (colours 0 none, 1 blue, 2 red, 3 green)."""
    from itertools import product
    candidates = list(product(range(4), repeat=4))
    guesses = []
    while True:
        guess = candidates[0]
        guesses.append(guess)
        answer = code_score(code, guess)
        if answer == (4, 0):
            return guesses
        candidates = [c for c in candidates if code_score(c, guess) == answer]
