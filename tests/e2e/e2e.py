#!/usr/bin/env python3
"""End-to-end test of Reken-uil: the real program on a virtual X screen.

Starts Xvfb and openbox, runs the program from a copy of its folder, types and clicks with
xdotool, and reads the screen back from screenshots (colours of marks and buttons, digits
by template matching), the window titles and the files the program writes.

Usage: e2e.py <path of the program file>   (KEEP=1 keeps the temporary folder)
Needs: Xvfb, openbox, xdotool, xwininfo and xprop (x11-utils), ImageMagick, fonts-liberation.
"""

import math
import os
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

SCREEN_W, SCREEN_H = 1280, 1024
# The layout below is the program's own size; on this screen it would choose to draw larger.
FIXED_SCALE = "1"
# How much larger than its layout the program draws, and the layout's own size.
FACTOR = 1
LAYOUT_W, LAYOUT_H = 800, 600

# Colours (r, g, b) as the game uses them.
GREEN, BLUE, DARKRED, NAVY = (0, 255, 0), (0, 0, 255), (192, 0, 0), (0, 0, 128)
RED, YELLOW, CYAN, TEAL = (255, 0, 0), (255, 255, 0), (0, 255, 255), (0, 128, 128)
BLACK, GREY = (0, 0, 0), (128, 128, 128)
MARK_COLOURS = {"waiting": GREEN, "selected": BLUE, "wrong": DARKRED, "shown": NAVY}

# Layout of the four-digit screen in pixels of the window's client area.
N = 4
LABEL_W, LABEL_H = 41, 65
COLUMN_X = [112, 168, 224, 280]
TOP_Y, BOTTOM_Y, RESULT_Y = 80, 152, 240
RESULT_X = [56, 112, 168, 224, 280]
PANEL = (24, 368, 753, 81)
BUTTON_W, BUTTON_H = 59, 61
MASCOT = (608, 176, 158, 191)
STATUS = (16, 448, 769, 32)
SPLASH_W, SPLASH_H = 514, 333
# The toolbar pictures, left to right, and the settings panel over the digit panel.
TOOL = ["info", "music", "music2", "help", "scores", "settings", "leave"]
def tool_rect(k):
    return (24 + 48 * k, 504, 42, 42)
OPTION_3 = (256, 384)        # "3 cijfers" on the settings panel, over digit buttons 2 and 3
SETTINGS_CLOSE = (276, 478)  # its "Sluiten"
COLUMN_X3 = [168, 224, 280]  # the three-digit screen's operand columns
SCORES_TITLE = "   DE BESTE RESULTATEN BIJ REKEN-UIL"
SCORES_CLOSE = (384, 380)
SCORE_ROW1_NAME = (192, 88, 190, 24)  # the first row's name on the score board
INFO_TITLE = "   KLAVER - Uw partner in educatieve software"
HELP_TITLE = "   UITLEG  BIJ  REKEN-UIL"
HELP_CLOSE = (288, 304)      # the help screen's "Sluiten", once the text has passed
FAREWELL_TITLE = "  DE REKEN-UIL met ... ANNA"
# A help text this short passes in about 14 s.
SHORT_HELP = "Reken-uil\r\nKlik op een vraagteken.\r\n"

CLEAR = 60  # pixels of a colour that make a glyph "clearly there"

TITLE = "  REKEN-UIL met ... ANNA"
SCROLL_TEXT = " " * 30 + TITLE

# Five results with low points, so that the first solved sum already enters the table.
SCORE_FIXTURE = [("OPA", 2, 3, 4), ('MIES, "DE KAT"', 1, 5, 3), ("BOB", 1, 4, 2), ("KIM", 1, 3, 1),
                 ("ZOE", 1, 4, 0)]


# The splash's three seconds alone, less what the toolkit may take off a coarse timer.
SPLASH_SECONDS = 3.0 * 0.95

# The learning record beside the score table, with SQLite's files beside it while it is open.
RECORD_FILES = re.compile(r"Data/voortgang\.sqlite(-wal|-shm|-journal)?$")


# Starts, stops and removes a PostgreSQL server of the test's own (exit 77: not installed).
PGSERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "voortgang", "pgserver.sh")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def write_settings(config):
    """Settings of the test's own in the folder `config` (XDG_CONFIG_HOME), with a class list for the
    name prompt."""
    os.makedirs(os.path.join(config, "rekenuil"), exist_ok=True)
    with open(os.path.join(config, "rekenuil", "rekenuil.conf"), "w") as f:
        f.write("[klas]\nleerlingen=groep4.txt\n")
    with open(os.path.join(config, "rekenuil", "groep4.txt"), "w") as f:
        f.write("Anna\nAntje\nBram\n")

def wait_for(what, probe, timeout, interval=0.1):
    """Polls probe() until it returns something true; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------- images

class Image:
    def __init__(self, ppm, path=None):
        self.path = path
        parts, pos = [], 0
        while len(parts) < 4:  # magic, width, height, maxval; comments skipped
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            parts.append(ppm[pos:end])
            pos = end
        check(parts[0] == b"P6" and parts[3] == b"255", f"unexpected image format {parts!r}")
        self.w, self.h = int(parts[1]), int(parts[2])
        self.data = ppm[pos + 1:pos + 1 + self.w * self.h * 3]
        # Where the layout's corner lies in the window: every place below is one of the layout.
        self.ox = self.oy = 0

    def pixel(self, x, y):
        i = ((y + self.oy) * self.w + x + self.ox) * 3
        return tuple(self.data[i:i + 3])

    def pixels(self, rect):
        x, y, w, h = rect
        x0, x1 = max(0, x + self.ox), min(self.w, x + self.ox + w)
        for yy in range(max(0, y + self.oy), min(self.h, y + self.oy + h)):
            row = self.data[(yy * self.w + x0) * 3:(yy * self.w + x1) * 3]
            for k in range(0, len(row), 3):
                yield x0 - self.ox + k // 3, yy - self.oy, row[k], row[k + 1], row[k + 2]

    def count(self, rect, colour, tol=8):
        r0, g0, b0 = colour
        return sum(1 for _, _, r, g, b in self.pixels(rect)
                   if abs(r - r0) <= tol and abs(g - g0) <= tol and abs(b - b0) <= tol)

    def crop(self, rect):
        x, y, w, h = rect
        x, y = x + self.ox, y + self.oy
        return b"".join(self.data[(yy * self.w + x) * 3:(yy * self.w + x + w) * 3] for yy in range(y, y + h))

    def mask(self, rect, colour, tol):
        r0, g0, b0 = colour
        return {(x, y) for x, y, r, g, b in self.pixels(rect)
                if abs(r - r0) <= tol and abs(g - g0) <= tol and abs(b - b0) <= tol}


# ---------------------------------------------------------------- digit reading

GRID_W, GRID_H = 10, 14


def glyph_features(points):
    """Coverage of the glyph's bounding box on a coarse grid, and its aspect ratio."""
    if len(points) < 20:
        return None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, y0 = min(xs), min(ys)
    bw, bh = max(xs) - x0 + 1, max(ys) - y0 + 1
    ink = [0] * (GRID_W * GRID_H)
    total = [0] * (GRID_W * GRID_H)
    for yy in range(bh):
        gy = yy * GRID_H // bh
        for xx in range(bw):
            total[gy * GRID_W + xx * GRID_W // bw] += 1
    for x, y in points:
        ink[((y - y0) * GRID_H // bh) * GRID_W + (x - x0) * GRID_W // bw] += 1
    return [i / t if t else 0.0 for i, t in zip(ink, total)], bw / bh


def feature_distance(a, b):
    (ga, ra), (gb, rb) = a, b
    return sum(abs(p - q) for p, q in zip(ga, gb)) / len(ga) + 0.5 * abs(ra - rb)


class DigitReader:
    """Reads the 48 pt Arial bold digits by comparing them with Liberation Sans Bold templates."""

    def __init__(self):
        self.templates = {}
        for d in range(10):
            ppm = run(["convert", "-density", "96", "-pointsize", "48", "-font", "Liberation-Sans-Bold",
                       "-background", "white", "-fill", "black", f"label:{d}", "-depth", "8", "ppm:-"],
                      binary=True)
            img = Image(ppm)
            features = glyph_features(img.mask((0, 0, img.w, img.h), BLACK, 110))
            check(features is not None, f"could not render the template of digit {d}")
            self.templates[d] = features

    def read(self, img, rect, colour):
        """The digit shown in rect in the given colour, or None when nothing of that colour is there."""
        features = glyph_features(img.mask(rect, colour, 100))
        if features is None:
            return None
        ranked = sorted((feature_distance(features, t), d) for d, t in self.templates.items())
        (best, digit), (second, _) = ranked[0], ranked[1]
        check(best < 0.2 and second - best > 0.02,
              f"cannot read the digit at {rect} in {img.path} (distances {ranked[:3]})")
        return digit


# ---------------------------------------------------------------- processes and X tools

def run(args, timeout=20, binary=False, env=None, check_rc=True):
    try:
        p = subprocess.run(args, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        raise Failure(f"{args[0]} did not finish within {timeout} s: {' '.join(args)}")
    if check_rc and p.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({p.returncode}): {p.stderr.decode(errors='replace').strip()}")
    return p.stdout if binary else p.stdout.decode(errors="replace")


# The sound module lies beside the program file; without it the program plays silently and says so
# in a line beginning with SOUND_OFF.
SOUND_MODULE = "rekenuil-geluid.so"
SOUND_OFF = "rekenuil: het geluid staat uit"


def copy_program(program, cwd):
    """The program file, its sound module and its data folders copied into the new folder cwd."""
    src = os.path.dirname(program)
    os.makedirs(cwd)
    for name in (os.path.basename(program), SOUND_MODULE):
        check(os.path.isfile(os.path.join(src, name)), f"{name} is missing beside {program}")
        shutil.copy2(os.path.join(src, name), cwd)
    for folder in ("Beeld", "Geluid", "Data"):
        check(os.path.isdir(os.path.join(src, folder)), f"{folder}/ is missing beside {program}")
        shutil.copytree(os.path.join(src, folder), os.path.join(cwd, folder))


def sound_was_on(log):
    """Fails when the program's output in `log` says the sound module could not be loaded."""
    with open(log, errors="replace") as f:
        off = [line.strip() for line in f if line.startswith(SOUND_OFF)]
    check(not off, f"the program played without sound: {off[0] if off else ''}")


class Session:
    """The X server, the window manager and the program, and the tools that talk to them."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.procs = []  # (name, Popen), each the leader of its own process group
        self.env = None
        self.shot_no = 0
        self.recent = {}  # path -> image of the latest screenshots, saved when a message names them
        self.keep_shots = os.environ.get("KEEP") == "1"
        # Whether the program's maximised windows hold their layout in the middle (X11).
        self.centred = False
        self.origins = {}
        os.makedirs(os.path.join(tmp, "shots"))
        os.makedirs(os.path.join(tmp, "logs"))

    def spawn(self, name, args, cwd=None, env=None, pass_fds=()):
        log = open(os.path.join(self.tmp, "logs", name + ".log"), "wb")
        p = subprocess.Popen(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                             pass_fds=pass_fds, start_new_session=True)
        log.close()
        self.procs.append((name, p))
        return p

    def start_x(self, window_manager=True):
        r, w = os.pipe()
        self.spawn("Xvfb", ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                            "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        got = b""
        deadline = time.monotonic() + 20
        while not got.endswith(b"\n"):
            left = deadline - time.monotonic()
            check(left > 0, "Xvfb did not report its display number within 20 s")
            if select.select([r], [], [], left)[0]:
                chunk = os.read(r, 16)
                check(chunk, "Xvfb ended before it reported its display (see logs/Xvfb.log)")
                got += chunk
        os.close(r)
        self.display = ":" + got.decode().strip()
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("REKENUIL_") and k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy")
        # No system-wide settings of this computer: the test's own only.
        self.env["XDG_CONFIG_DIRS"] = os.path.join(self.tmp, "xdg-systeem")
        # No speech service: none of the desktop's, and none started for the program (it would outlive
        # the test); reading aloud has a test of its own.
        self.env.update(SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.tmp, "geen-speechd.sock"),
                        SPEECHD_CMD="/bin/false")
        self.env.pop("QT_SCALE_FACTOR", None)
        if FIXED_SCALE:
            self.env["QT_SCALE_FACTOR"] = FIXED_SCALE
        if not window_manager:
            return
        wm = {"p": self.spawn("openbox", ["openbox", "--sm-disable"], env=self.env), "starts": 1}

        def managed():
            # On a busy machine openbox has now and then given up on a display that had just reported
            # ready: it is started again, a few times at most.
            if wm["p"].poll() is not None and wm["starts"] < 3:
                wm["p"] = self.spawn("openbox", ["openbox", "--sm-disable"], env=self.env)
                wm["starts"] += 1
            return "window id #" in self.x(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False)
        wait_for("openbox to manage the screen", managed, 15)

    def x(self, args, **kw):
        return run(args, env=self.env, **kw)

    def stop_all(self):
        """Stops every process started here, newest first; returns the names of any left running."""
        left = []
        for name, p in reversed(self.procs):
            for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
                try:
                    os.killpg(p.pid, sig)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(timeout=grace)
                except subprocess.TimeoutExpired:
                    continue
                if not group_alive(p.pid):
                    break
            if p.poll() is None or group_alive(p.pid):
                left.append(name)
        return left

    # --- windows

    def windows_named(self):
        ids = self.x(["xdotool", "search", "--name", "."], check_rc=False).split()
        names = {}
        for wid in ids:
            name = self.x(["xdotool", "getwindowname", wid], check_rc=False)
            names[wid] = name[:-1] if name.endswith("\n") else name
        return names

    def info(self, wid):
        """Absolute position, size and map state of a window (client area)."""
        out = self.x(["xwininfo", "-id", wid], check_rc=False)
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        if "Width" not in values:
            return None
        return {"x": int(values["Absolute upper-left X"]), "y": int(values["Absolute upper-left Y"]),
                "w": int(values["Width"]), "h": int(values["Height"]),
                "viewable": values.get("Map State") == "IsViewable"}

    def viewable(self, wid):
        i = self.info(wid)
        return i if i and i["viewable"] else None

    def maximised(self, wid):
        state = self.x(["xprop", "-id", wid, "_NET_WM_STATE"], check_rc=False)
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def origin(self, wid):
        """Where the layout's corner lies in a maximised window of the program, in screen pixels: in
        the middle, on a multiple of 4 of the program's own pixels."""
        if not self.centred or wid == "root":
            return 0, 0
        if wid not in self.origins:
            i = self.info(wid)
            if not i or not self.maximised(wid):
                return 0, 0

            def middle(size, layout):
                return round(max(0, (round(size / FACTOR) - layout) // 2) // 4 * 4 * FACTOR)
            self.origins[wid] = middle(i["w"], LAYOUT_W), middle(i["h"], LAYOUT_H)
        return self.origins[wid]

    def shot(self, wid, label, keep=False):
        """A screenshot of a window, its places those of the layout; saved as PNG when asked to or
        when KEEP=1."""
        self.shot_no += 1
        ppm = self.x(["import", "-silent", "-window", wid, "-depth", "8", "ppm:-"], binary=True)
        path = os.path.join(self.tmp, "shots", f"{self.shot_no:03d}-{label}.png")
        img = Image(ppm, path)
        img.ox, img.oy = self.origin(wid)
        img.raw = ppm
        self.recent[path] = img
        while len(self.recent) > 40:
            self.recent.pop(next(iter(self.recent)))
        if keep or self.keep_shots:
            self.save(img)
        return img

    def save_named(self, text):
        for path, img in self.recent.items():
            if path in text:
                self.save(img)

    def save(self, img):
        if not os.path.exists(img.path):
            subprocess.run(["convert", "ppm:-", "png:" + img.path], input=img.raw, capture_output=True,
                           timeout=20)
        return img.path

    # --- pointer and keyboard

    def mousemove(self, x, y, wid=None):
        """The xdotool words that move the pointer to (x, y) of a window's layout, or of the screen."""
        if wid:
            ox, oy = self.origin(wid)
            x, y = x + ox, y + oy
        return ["mousemove"] + (["--window", wid] if wid else []) + [str(x), str(y)]

    def move(self, x, y, wid=None):
        self.x(["xdotool"] + self.mousemove(x, y, wid))

    def click(self):
        self.x(["xdotool", "click", "1"])

    def pointer(self):
        out = self.x(["xdotool", "getmouselocation"])
        fields = dict(f.split(":", 1) for f in out.split())
        return int(fields["x"]), int(fields["y"])

    def key(self, *keys):
        self.x(["xdotool", "key", "--delay", "30"] + list(keys))

    def activate(self, wid):
        self.x(["xdotool", "windowactivate", "--sync", wid], timeout=10, check_rc=False)


DUTCH_UNITS = {"een": 1, "twee": 2, "drie": 3, "vier": 4, "vijf": 5, "zes": 6, "zeven": 7, "acht": 8, "negen": 9}
DUTCH_TEENS = {"tien": 10, "elf": 11, "twaalf": 12, "dertien": 13, "veertien": 14, "vijftien": 15, "zestien": 16,
               "zeventien": 17, "achttien": 18, "negentien": 19}
DUTCH_TENS = {"twintig": 20, "dertig": 30, "veertig": 40, "vijftig": 50, "zestig": 60, "zeventig": 70,
              "tachtig": 80, "negentig": 90}


def dutch_number(words):
    """A number below a thousand as a Dutch reader writes it, read back: "driehonderdvierenzestig" is 364."""
    w = words.strip().lower().replace("\u00eb", "e")
    total = 0
    if "honderd" in w:
        hundreds, w = w.split("honderd", 1)
        total = 100 * (DUTCH_UNITS[hundreds] if hundreds else 1)
    if not w:
        return total
    for table in (DUTCH_UNITS, DUTCH_TEENS, DUTCH_TENS):
        if w in table:
            return total + table[w]
    for unit, n in sorted(DUTCH_UNITS.items(), key=lambda u: -len(u[0])):
        if w.startswith(unit + "en") and w[len(unit) + 2:] in DUTCH_TENS:
            return total + n + DUTCH_TENS[w[len(unit) + 2:]]
    raise Failure(f"not a number in Dutch words: {words!r}")


def accessible_walk(node):
    """Every node below node on the accessibility bus, depth first."""
    for child in node:
        if child is not None:
            yield child
            yield from accessible_walk(child)


def group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def is_title(name):
    """The game title as the load sets it, or any step of its scroll."""
    return name == TITLE or (len(name) == len(SCROLL_TEXT) and name in SCROLL_TEXT + SCROLL_TEXT)


def listing(root):
    found = set()
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        for n in dirnames + filenames:
            found.add(os.path.normpath(os.path.join(rel, n)))
    return found


def score_bytes(rows):
    return b"".join(f"{name}\r\n {s} \r\n {c} \r\n {p} \r\n".encode() for name, s, c, p in rows)


def record(rows, new):
    """The table after one solved sum: a result enters only above the lowest stored points."""
    if not any(r[3] < new[3] for r in rows):
        return rows
    table = list(rows) + [new]
    for j in range(6):
        for k in range(6):
            if table[j][3] > table[k][3]:
                table[j], table[k] = table[k], table[j]
    return table[:5]


def label_rect(i):
    return (COLUMN_X[i % N], TOP_Y if i < N else BOTTOM_Y, LABEL_W, LABEL_H)


def result_rect(j):
    return (RESULT_X[j], RESULT_Y, LABEL_W, LABEL_H)


def button_rect(d):
    return (PANEL[0] + 72 * d, PANEL[1] + 8, BUTTON_W, BUTTON_H)


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


# ---------------------------------------------------------------- the test

class E2E:
    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.keep = os.environ.get("KEEP") == "1"
        self.tmp = tempfile.mkdtemp(prefix="rekenuil-e2e-")
        self.s = Session(self.tmp)
        self.s.centred = True
        self.results = []
        self.game = None
        self.points = 0
        self.table = list(SCORE_FIXTURE)
        self.new_files = set()
        self.clipped_reported = False
        self.pg = None  # the class database's folder, while one runs
        self.watching = True
        self.given = []      # every digit given: (place, digit, right digit, carry into its column)
        self.solved = []     # every solved sum: (points after it, wrong digits in it)
        self.carry_in = {}   # column (0 = left) -> the carry coming into it, for the sum on screen

    # --- reading the game screen

    def marks(self, img):
        """State of every operand place: the mark colour that is clearly there, or None."""
        states = []
        for i in range(2 * N):
            counts = {k: img.count(label_rect(i), c) for k, c in MARK_COLOURS.items()}
            clear = [k for k, v in counts.items() if v >= CLEAR]
            states.append(clear[0] if len(clear) == 1 else (None if not clear else "mixed"))
        return states

    def focus_ring(self, img, i):
        """Whether operand place i has the keyboard's ring round it: thin and black, outside the mark's
        own frame, where no state of a mark draws."""
        x, y, w, h = label_rect(i)
        # Both sides: the ring round the next column passes close by one of them. Its distance and
        # width grow with the layout's scale.
        def f(v):
            return int(v * FACTOR + 0.5)
        sides = [(x - f(9), y + f(10), f(3), h - f(20)), (x + w + f(7), y + f(10), f(3), h - f(20))]
        return all(img.count(r, BLACK, 60) > r[2] * r[3] // 4 for r in sides)

    def read_sum(self, img, reader, need_complete):
        """Digits of both numbers and the result row; hidden places are None."""
        digits = [reader.read(img, label_rect(i), NAVY) for i in range(2 * N)]
        result = [reader.read(img, result_rect(j), RED) for j in range(N + 1)]
        if need_complete:
            check(None not in digits, f"operand digits not all readable: {digits} ({img.path})")
        return digits, result

    def predict(self, digits, result):
        """The hidden digits that complete the sum, worked out column by column from the right."""
        self.sum_seen = (list(digits), list(result))
        hidden, carry = {}, 0
        for c in reversed(range(N)):
            top, bottom = digits[c], digits[N + c]
            check((top is None) != (bottom is None), f"column {c} should show exactly one digit: {digits}")
            shown = top if top is not None else bottom
            self.carry_in[c] = carry
            r = result[c + 1]
            check(r is not None, f"result place {c + 1} shows no digit: {result}")
            h = (r - shown - carry) % 10
            check(h != 0, f"the shown sum {digits} / {result} cannot be completed with digits 1 to 9")
            hidden[c if top is None else N + c] = h
            carry = (shown + h + carry) // 10
        check((result[0] == 1) if carry else (result[0] is None),
              f"carry place shows {result[0]} but the columns carry {carry}")
        return hidden

    def sum_ok(self, img, reader, what):
        """The solved sum as shown; where the box over it hides a place, what that place showed before
        the last digit (or the digit that was right there)."""
        seen_digits, seen_result = self.sum_seen
        digits = [None if self.under_box(label_rect(i)) else reader.read(img, label_rect(i), NAVY)
                  for i in range(2 * N)]
        result = [None if self.under_box(result_rect(j)) else reader.read(img, result_rect(j), RED)
                  for j in range(N + 1)]
        digits = [d if d is not None else (seen_digits[i] if seen_digits[i] is not None else self.expected.get(i))
                  for i, d in enumerate(digits)]
        result = [r if r is not None else seen_result[j] for j, r in enumerate(result)]
        check(None not in digits, f"operand digits not all readable: {digits} ({img.path})")
        top = int("".join(map(str, digits[:N])))
        bottom = int("".join(map(str, digits[N:])))
        check(result[1] is not None and None not in result[1:],
              f"{what}: result row not readable: {result} ({img.path})")
        shown = int("".join(str(d) for d in result if d is not None))
        check(top + bottom == shown, f"{what}: {top} + {bottom} != {shown} as shown ({img.path})")
        check((result[0] is not None) == (top + bottom >= 10 ** N),
              f"{what}: carry place {'shown' if result[0] is not None else 'hidden'} for {top + bottom}"
              f" ({img.path})")
        return top, bottom, shown

    def game_shot(self, label, keep=False):
        return self.s.shot(self.game, label, keep)

    def wait_state(self, what, cond, timeout=10):
        """Polls screenshots of the game window until cond(img) holds."""
        last = []

        def probe():
            img = self.game_shot("poll")
            last[:] = [img]
            return img if cond(img) else None
        try:
            return wait_for(what, probe, timeout, 0.05)
        except Failure as e:
            seen = f"marks {self.marks(last[0])}, screenshot {last[0].path}" if last else "no screenshot"
            raise Failure(f"{e} ({seen})")

    def under_box(self, rect):
        """Whether the message box, when it is up, covers any of rect (in the game's layout)."""
        box = self.box()
        if box is None:
            return False
        b, g = self.s.info(box), self.s.info(self.game)
        ox, oy = self.s.origin(self.game)
        x, y = g["x"] + ox + rect[0], g["y"] + oy + rect[1]
        return x < b["x"] + b["w"] and b["x"] < x + rect[2] and y < b["y"] + b["h"] and b["y"] < y + rect[3]

    def panel_on_screen(self):
        g = self.s.info(self.game)
        ox, oy = self.s.origin(self.game)
        return g["x"] + ox + PANEL[0], g["y"] + oy + PANEL[1], PANEL[2], PANEL[3]

    def pointer_caged(self, what):
        self.s.move(5, 5)
        px, py = self.s.pointer()
        x, y, w, h = self.panel_on_screen()
        check(x <= px < x + w and y <= py < y + h,
              f"{what}: pointer went to ({px}, {py}), outside the digit panel {x},{y} {w}x{h}")

    def pointer_free(self, what):
        def free():
            self.s.move(5, 5)
            return self.s.pointer() == (5, 5)
        try:
            wait_for("the pointer to be free", free, 5, 0.1)
        except Failure:
            raise Failure(f"{what}: the pointer cannot reach (5, 5); it stays at {self.s.pointer()}")

    def mark_visible_in_frame(self, before, img, i):
        """The focus frame must leave the "?" of the focused mark whole."""
        x, y, w, h = label_rect(i)
        inner = (x + 3, y + 3, w - 6, h - 6)

        def rows(im):
            ys = [p[1] - y for p in im.mask(inner, GREEN, 8)]
            return (min(ys), max(ys)) if ys else (0, -1)
        (t0, b0), (t1, b1) = rows(before), rows(img)
        if b1 - t1 < 0.85 * (b0 - t0) and not self.clipped_reported:
            self.clipped_reported = True
            self.problem(f'the focus frame cuts off the "?" of place {i}: it fills rows {t1}..{b1} of the label'
                         f" inside the frame, against rows {t0}..{b0} without it ({before.path}, {img.path})")

    def button_colour(self, img, d, colour):
        return img.count(button_rect(d), colour) >= 500

    def box(self):
        for wid, name in self.s.windows_named().items():
            if name == "Reken-uil" and self.s.viewable(wid):
                return wid
        return None

    def score_path(self):
        return os.path.join(self.cwd, "Data", "Rekenuil.sco")

    def check_score_file(self, what):
        path = self.score_path()
        want = score_bytes(self.table)

        def same():
            with open(path, "rb") as f:
                return f.read() == want
        try:
            wait_for("the score file", same, 5)
        except Failure:
            with open(path, "rb") as f:
                got = f.read()
            raise Failure(f"{what}: {path} holds\n{got!r}\nexpected\n{want!r}")

    def wait_box(self):
        return wait_for('the message box "Reken-uil"', self.box, 15)

    def answer(self, i, give, probe_button, what):
        """Answers the selected mark i with the digits 1..9 in order; returns the right digit.

        give(d) is the xdotool command that enters digit d. After each digit the pointer moves onto
        probe_button(d): the program colours an enabled button cyan only after it has handled the
        digit before. One xdotool call does both, to keep the test quick."""
        for d in range(1, 10):
            b = probe_button(d)
            bx, by = centre(button_rect(b))
            self.s.x(["xdotool"] + give(d) + self.s.mousemove(bx, by, self.game))
            # The box after a solved sum is drawn at a child's size and covers the lower part of the
            # sum: the box itself tells that the last digit was right.
            img = self.wait_state(f"the answer to digit {d} on place {i}",
                                  lambda im: self.marks(im)[i] == "shown" or self.box() is not None or
                                  (self.marks(im)[i] == "wrong" and self.button_colour(im, b, CYAN)), 15)
            if self.marks(img)[i] == "shown" or self.box() is not None:
                self.points += 1
                self.note_answers(i, d)
                return d, img
            self.points = max(0, self.points - 1)
            if d == 1:
                self.pointer_caged(f"{what}, after a wrong digit")
        raise Failure(f"{what}: none of the digits 1 to 9 was accepted for place {i} "
                      f"({img.path})")

    # --- phases

    def phase0_start(self):
        src = os.path.dirname(self.program)
        self.cwd = os.path.join(self.tmp, "program")
        copy_program(self.program, self.cwd)
        self.delivered_sco = os.path.join(src, "Data", "Rekenuil.sco")
        with open(self.delivered_sco, "rb") as f:
            self.delivered_bytes = f.read()
        with open(os.path.join(self.cwd, "Data", "Rekenuil.sco"), "wb") as f:
            f.write(score_bytes(SCORE_FIXTURE))
        with open(os.path.join(self.cwd, "Data", "Help.txt"), "w") as f:
            f.write(SHORT_HELP)
        self.before = listing(self.cwd)
        self.reader = DigitReader()
        self.s.start_x()
        if any(p[1] == self.phase_class_record for p in self.phases()):
            self.start_class_database()
        self.spawn_program()
        threading.Thread(target=self.watch_files, daemon=True).start()

    def spawn_program(self):
        config = os.path.join(self.tmp, "config")
        write_settings(config)
        self.spawned = time.monotonic()
        self.app = self.s.spawn("rekenuil", [os.path.join(self.cwd, os.path.basename(self.program))],
                                cwd=self.cwd, env=dict(self.s.env, XDG_CONFIG_HOME=config))

    def watch_files(self):
        # A save writes the new score table beside the old one and renames it over it: that file is
        # there for a moment only. One that stays is caught by the check at the end.
        saving = re.compile(r"Data/\.Rekenuil\.sco\.rekenuil-bewaren\.[0-9a-f]{12}$")
        while self.watching:
            self.new_files |= {f for f in listing(self.cwd) - self.before
                               if not saving.match(f) and not RECORD_FILES.match(f)}
            time.sleep(0.1)

    def splash(self):
        """The program's window of the splash's size, with its place, if one is shown."""
        for wid in self.s.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                            check_rc=False).split():
            i = self.s.viewable(wid)
            if i and (i["w"], i["h"]) == (SPLASH_W, SPLASH_H):
                return wid, i
        return None

    def phase1_splash_and_name(self):
        s = self.s

        def splash():
            check(self.app.poll() is None, f"the program ended with code {self.app.returncode}")
            return self.splash()
        wid, i = wait_for(f"the splash ({SPLASH_W}x{SPLASH_H})", splash, 20)
        cx, cy = (SCREEN_W - SPLASH_W) // 2, (SCREEN_H - SPLASH_H) // 2
        check(abs(i["x"] - cx) <= 2 and abs(i["y"] - cy) <= 2,
              f"the splash is at ({i['x']}, {i['y']}), not centred at ({cx}, {cy})")
        img = s.shot(wid, "splash", keep=True)
        check(img.count((0, 0, img.w, img.h), (224, 224, 224), 4) > img.w * img.h // 4,
              f"the splash is not light grey ({img.path})")
        check(img.count((0, 0, img.w, img.h), RED, 8) > 300, f"no red title on the splash ({img.path})")
        # The splash shows after the program started, so a prompt can come 3 s after the start at the
        # earliest (less the toolkit's 5 % for a coarse timer); on a busy machine the splash may only be
        # seen when its time is nearly up.
        early = time.monotonic() - self.spawned
        check(early >= SPLASH_SECONDS or not any(n == "WELKOM BIJ REKEN-UIL" for n in s.windows_named().values()),
              f"the name prompt came {early:.1f} s after the start, before the splash had its three seconds")

        def prompt():
            for pid, name in s.windows_named().items():
                if name == "WELKOM BIJ REKEN-UIL" and s.viewable(pid):
                    return pid
            return None
        t0 = time.monotonic()
        self.prompt = wait_for('the name prompt "WELKOM BIJ REKEN-UIL"', prompt, 20)
        since_start = time.monotonic() - self.spawned
        check(since_start >= SPLASH_SECONDS, f"the name prompt came {since_start:.1f} s after the start")
        s.shot(self.prompt, "prompt", keep=True)
        s.activate(self.prompt)
        # The class list's names that begin with what was typed come under the field; the first is picked.
        def shown():
            return set(s.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)], check_rc=False).split())
        before = shown()
        s.x(["xdotool", "type", "--delay", "40", "an"])
        offer = wait_for("the names of the class list under the name field",
                         lambda: next((w for w in shown() - before if s.viewable(w)), None), 10)
        s.key("Down")
        s.key("Return")
        wait_for("the names to go once one is picked", lambda: not s.viewable(offer), 10)
        s.key("Return")
        wait_for("the name prompt to close", lambda: not s.viewable(self.prompt), 10)
        return f"prompt after {time.monotonic() - t0:.1f} s more"

    def phase2_game_window(self):
        s = self.s

        def find():
            for wid, name in s.windows_named().items():
                if is_title(name) and s.viewable(wid) and s.maximised(wid):
                    return wid
            return None
        self.game = wait_for(f'a maximised window titled "{TITLE}" or a scroll of it', find, 20)
        g = s.info(self.game)
        check(g["w"] >= SCREEN_W - 20 and g["h"] >= SCREEN_H - 60,
              f"the game window is {g['w']}x{g['h']}, not maximised on {SCREEN_W}x{SCREEN_H}")
        def title():
            return s.x(["xdotool", "getwindowname", self.game]).rstrip("\n")
        first = title()
        later = wait_for("the title to scroll", lambda: (lambda n: n != first and n)(title()), 5)
        check(is_title(later), f"the scrolled title {later!r} is not a rotation of {SCROLL_TEXT!r}")
        check(not self.splash(), "the splash is still shown next to the game window")

        img = self.wait_state("four green marks", lambda im: self.marks(im).count("waiting") == N, 15)
        s.save(img)
        self.start_img = img
        states = self.marks(img)
        for c in range(N):
            pair = (states[c], states[N + c])
            check(sorted(pair, key=str) == ["shown", "waiting"],
                  f"column {c} shows {pair}, expected one green mark and one navy digit ({img.path})")
        for j in range(1, N + 1):
            check(img.count(result_rect(j), RED) >= CLEAR, f"result place {j} shows no red digit ({img.path})")
        for d in range(10):
            check(self.button_colour(img, d, YELLOW), f"digit button {d} is not yellow ({img.path})")
            check(img.count(button_rect(d), GREY, 30) >= 30 and img.count(button_rect(d), BLACK, 30) < 30,
                  f"digit button {d} does not look disabled before a mark is chosen ({img.path})")
        check(img.count(PANEL, TEAL) > PANEL[2] * PANEL[3] // 4, f"the digit panel is not teal ({img.path})")
        for k in range(7):
            tool = (24 + 48 * k, 504, 42, 42)
            check(len({p[2:] for p in img.pixels(tool)}) >= 4, f"toolbar picture {k} is empty ({img.path})")
        digits, result = self.read_sum(img, self.reader, need_complete=False)
        self.expected = self.predict(digits, result)
        return f"sum {digits} -> {result}, marks {sorted(self.expected)}"

    def phase3_mascot(self):
        first = self.game_shot("mascot-a", keep=True)

        def moved():
            img = self.game_shot("mascot")
            return img if img.crop(MASCOT) != first.crop(MASCOT) else None
        t0 = time.monotonic()
        try:
            wait_for("the mascot to move", moved, 5, 0.25)
        except Failure as e:
            raise Failure(f"{e}: the area {MASCOT} stays the same ({first.path})")
        return f"changed after {time.monotonic() - t0:.1f} s"

    def solve_with_mouse(self):
        s = self.s
        img = self.game_shot("mouse-start")
        waiting = [i for i, st in enumerate(self.marks(img)) if st == "waiting"]
        check(len(waiting) == N, f"expected {N} green marks, found {waiting} ({img.path})")
        for n, i in enumerate(waiting):
            s.move(*centre(label_rect(i)), wid=self.game)
            s.click()
            img = self.wait_state(f"place {i} to turn blue", lambda im: self.marks(im)[i] == "selected")
            others = self.marks(img)
            check(all(others[k] == "waiting" for k in waiting[n + 1:]),
                  f"other marks changed on clicking place {i}: {others} ({img.path})")
            check(all(img.count(button_rect(d), BLACK, 30) >= 30 for d in range(10)),
                  f"the digit buttons are not enabled after choosing a mark ({img.path})")
            self.pointer_caged(f"mark {i} chosen")
            right, img = self.answer(
                i, lambda d: self.s.mousemove(*centre(button_rect(d)), self.game) + ["click", "1"],
                lambda d: 0, "mouse")
            check(right == self.expected[i], f"place {i} took digit {right}; the sum needs {self.expected[i]}")
            # With the box up the last digit was right; the picture may be from just before it.
            check(self.box() is not None or self.reader.read(img, label_rect(i), NAVY) == right,
                  f"place {i} does not show the digit {right} in navy ({img.path})")
            if n < N - 1:
                self.pointer_free(f"after the right digit for place {i}")

    # --- where the windows over the game screen stand

    def layout_middle(self):
        """The middle of the game screen's layout on the screen."""
        g = self.s.info(self.game)
        ox, oy = self.s.origin(self.game)
        return g["x"] + ox + LAYOUT_W * FACTOR / 2, g["y"] + oy + LAYOUT_H * FACTOR / 2

    def framed(self, wid):
        """A window as the child sees it: its client area and the frame the window manager draws."""
        i = self.s.info(wid)
        out = self.s.x(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], check_rc=False)
        left, right, top, bottom = ([int(v) for v in re.findall(r"\d+", out.partition("=")[2])] + [0] * 4)[:4]
        return i["x"] - left, i["y"] - top, i["w"] + left + right, i["h"] + top + bottom

    def off_middle(self, wid, what, vertical):
        """How far a window's middle stands from the layout's; more than a few pixels is a fault."""
        x, y, w, h = self.framed(wid)
        mx, my = self.layout_middle()
        dx, dy = x + w / 2 - mx, y + h / 2 - my
        if abs(dx) > 3 or (vertical and abs(dy) > 3):
            screen = self.s.shot("root", "off-middle", keep=True)
            self.problem(f"{what} ({w}x{h} at {x},{y}) stands with its middle {dx:+.0f}, {dy:+.0f} px from the"
                         f" middle of the game's layout ({screen.path})")
        return dx, dy

    def phase_help_middle(self):
        wid = self.open_help_by_key()
        dx, dy = self.off_middle(wid, "the help screen", vertical=True)
        self.s.key("Escape")
        wait_for("the help screen to close on Escape", lambda: not self.s.viewable(wid), 5)
        return f"the help screen's middle {dx:+.0f}, {dy:+.0f} px from the layout's"

    def close_box_with_mouse(self, box):
        s = self.s
        b = s.info(box)
        # Over the digit panel, in the middle of the layout's width.
        self.off_middle(box, "the message box", vertical=False)
        img = s.shot(box, "box", keep=True)
        bg = img.pixel(img.w // 2, 2)
        far = lambda p: sum(abs(a - c) for a, c in zip(p[2:], bg)) > 24
        rows = [y for y in range(img.h - 3) if any(far(p) for p in img.pixels((4, y, img.w - 8, 1)))]
        check(rows, f"nothing drawn in the message box ({img.path})")
        # The lowest band of drawn rows is the button row; the text lies above a gap.
        bottom = rows[-1]
        top = bottom
        while top - 1 in rows:
            top -= 1
        xs = [p[0] for p in img.pixels((4, top, img.w - 8, bottom - top + 1)) if far(p)]
        ok = ((min(xs) + max(xs)) // 2, (top + bottom) // 2)
        px, py, pw, ph = self.panel_on_screen()
        ax, ay = b["x"] + ok[0], b["y"] + ok[1]
        if not (px <= ax < px + pw and py <= ay < py + ph):
            screen = s.shot("root", "screen-with-box", keep=True)
            self.problem(f"the OK button of the message box (centre at ({ax}, {ay}) on the screen) lies"
                         f" outside the digit panel {px},{py} {pw}x{ph}, where the pointer is held"
                         f" ({img.path}, {screen.path})")
        s.move(ax, ay)
        s.click()
        try:
            wait_for("the message box to close after a click on OK", lambda: not s.viewable(box), 5)
        except Failure as e:
            self.problem(f"{e}; the pointer stayed at {s.pointer()}")
            # Close it with the keyboard, so that the rest of the game can still be checked.
            s.activate(box)
            s.key("Return")
            wait_for("the message box to close on Enter", lambda: not s.viewable(box), 5)

    def phase4_mouse(self):
        s = self.s
        before_status = self.start_img.crop(STATUS)
        self.solve_with_mouse()
        box = self.wait_box()
        bi = s.info(box)
        img = self.game_shot("solved-mouse", keep=True)
        check(all(st == "shown" for i, st in enumerate(self.marks(img)) if not self.under_box(label_rect(i))),
              f"not every place that the box leaves in sight is navy: {self.marks(img)}")
        top, bottom, shown = self.sum_ok(img, self.reader, "mouse sum")
        self.pointer_caged("while the message box is open")
        self.close_box_with_mouse(box)
        self.table = record(self.table, ("ANNA", 1, N, self.points))
        img = self.wait_state("a new sum with four green marks", lambda im: self.marks(im).count("waiting") == N)
        self.check_score_file("after the first sum")
        self.pointer_free("after the first sum")
        check(img.crop(STATUS) != before_status,
              f"the status sentence did not change ({self.start_img.path}, {img.path})")
        return f"{top} + {bottom} = {shown}, {self.points} points, box {bi['w']}x{bi['h']}"

    def phase5_keyboard(self):
        s = self.s
        img = self.game_shot("keys-start")
        digits, result = self.read_sum(img, self.reader, need_complete=False)
        self.expected = self.predict(digits, result)
        s.activate(self.game)
        probe = {"b": 9}

        def next_probe(_):
            probe["b"] = 9 if probe["b"] == 0 else 0
            return probe["b"]
        for n in range(N):
            waiting = [i for i, st in enumerate(self.marks(img)) if st == "waiting"]
            check(len(waiting) == N - n, f"expected {N - n} green marks, found {waiting} ({img.path})")
            before = img
            s.key("Tab")
            img = self.wait_state("a visible focus on a green mark after Tab",
                                  lambda im: [i for i in waiting if self.focus_ring(im, i)])
            focused = [i for i in waiting if self.focus_ring(img, i)]
            check(len(focused) == 1, f"Tab shows a focus on {focused} ({img.path})")
            self.mark_visible_in_frame(before, img, focused[0])
            if len(waiting) > 1:
                s.key("Tab")
                img = self.wait_state("Tab to move the focus to another green mark",
                                      lambda im: [i for i in waiting if self.focus_ring(im, i)] not in
                                      ([], focused))
                focused = [i for i in waiting if self.focus_ring(img, i)]
                check(len(focused) == 1, f"after two Tabs the focus is on {focused} ({img.path})")
            i = focused[0]
            s.key("space")
            img = self.wait_state(f"Space to choose place {i} (blue)", lambda im: self.marks(im)[i] == "selected")
            probe["b"] = 0 if self.button_colour(img, 0, CYAN) else 9  # the first probe must not be cyan yet
            self.pointer_caged(f"mark {i} chosen with Space")
            right, img = self.answer(i, lambda d: ["key", str(d)], next_probe, "keyboard")
            check(right == self.expected[i], f"place {i} took key {right}; the sum needs {self.expected[i]}")
        box = self.wait_box()
        img = self.game_shot("solved-keys", keep=True)
        top, bottom, shown = self.sum_ok(img, self.reader, "keyboard sum")
        s.key("Return")
        try:
            wait_for("Enter to close the message box", lambda: not s.viewable(box), 5)
        except Failure:
            s.shot(box, "box-after-enter", keep=True)
            raise
        self.table = record(self.table, ("ANNA", 2, N, self.points))
        self.wait_state("a new sum after the second", lambda im: self.marks(im).count("waiting") == N)
        self.check_score_file("after the second sum")
        self.pointer_free("after the second sum")
        return f"{top} + {bottom} = {shown}, {self.points} points"

    def phase_read_only_table(self):
        """A solved sum whose result should enter a table that may not be changed: after the
        congratulation a second box says the score could not be kept, and the table stays as it was."""
        s = self.s
        path = self.score_path()
        # A table of results without points: whatever this sum earns should enter it.
        self.table = [(name, sums, digits, 0) for name, sums, digits, _ in self.table]
        before = score_bytes(self.table)
        with open(path, "wb") as f:
            f.write(before)
        os.chmod(path, 0o444)
        try:
            img = self.game_shot("read-only-start")
            digits, result = self.read_sum(img, self.reader, need_complete=False)
            self.expected = self.predict(digits, result)
            self.solve_with_mouse()
            self.close_box_with_mouse(self.wait_box())
            box = wait_for("a second box saying the score was not kept", self.box, 15)
            shot = s.shot(box, "score-not-kept", keep=True)
            self.pointer_caged("while the box about the score is open")
            s.key("Return")
            wait_for("Enter to close the box about the score", lambda: not s.viewable(box), 5)
            self.wait_state("a new sum after the one not kept", lambda im: self.marks(im).count("waiting") == N)
            self.pointer_free("after the sum not kept")
            with open(path, "rb") as f:
                check(f.read() == before, f"the read-only table changed: {path}")
        finally:
            os.chmod(path, 0o644)
        return f"{self.points} points, box {shot.w}x{shot.h} ({shot.path})"

    # --- the learning record

    def note_answers(self, i, right):
        """Notes the digits 1..right given to place i; the last one solved a sum after N right ones."""
        carry = self.carry_in[i % N]
        self.given += [(i, d, right, carry) for d in range(1, right + 1)]
        rights = [g for g in self.given if g[1] == g[2]]
        if len(rights) % N == 0:
            wrong = sum(g[2] - 1 for g in rights[-N:])
            self.solved.append((self.points, wrong))

    def record_path(self):
        return os.path.join(self.cwd, "Data", "voortgang.sqlite")

    def record_rows(self, sql):
        path = self.record_path()
        check(os.path.isfile(path), f"no learning record at {path}")
        # Read-only, beside the running program that writes in WAL mode.
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
        try:
            return db.execute(sql).fetchall()
        finally:
            db.close()

    def with_record_locked(self, phase):
        """Plays a phase while another program holds the learning record's write lock, as sqlite3 or
        a backup tool would, for longer than the program waits for a lock; nothing reaches the record
        meanwhile. The next phase finds every answer once the lock has ended."""
        path = os.path.join(self.cwd, "Data", "voortgang.sqlite")
        before = self.record_rows("SELECT COUNT(*) FROM antwoord")
        holder = sqlite3.connect(path, timeout=5, isolation_level=None)
        try:
            holder.execute("BEGIN EXCLUSIVE")
            result = phase()
            during = self.record_rows("SELECT COUNT(*) FROM antwoord")
            check(during == before, f"answers reached the locked record: {before} before, {during} after")
            log = os.path.join(self.tmp, "logs", "rekenuil.log")

            def told():
                with open(log, errors="replace") as f:
                    return "bezet door een ander programma" in f.read()
            wait_for("the program's line that the record is busy", told, 5, 0.25)
        finally:
            holder.close()
        return f"{result}; the record locked meanwhile"

    def phase_learning_record(self):
        """Every digit given so far is in the record, as a child's answer in its column."""
        check(self.given, "no answers were noted by the phases before")
        want = [("ANNA", N, N - i % N, "boven" if i < N else "onder", carry, d, right, int(d == right))
                for i, d, right, carry in self.given]
        sql = ("SELECT speler, cijfers, kolom, plaats, onthouden_in, gegeven, juist, goed FROM antwoord"
               " ORDER BY rowid")
        # The program writes on a thread of its own: give it a moment.
        try:
            wait_for("every answer in the record", lambda: self.record_rows(sql) == want, 10, 0.25)
        except Failure:
            got = self.record_rows(sql)
            raise Failure(f"the record holds {len(got)} answers, {len(want)} were given; first difference:"
                          f" {next(((g, w) for g, w in zip(got, want) if g != w), (got[len(want):], want[len(got):]))}")
        sums_want = [("ANNA", N, points, wrong) for points, wrong in self.solved]
        sums = self.record_rows("SELECT speler, cijfers, punten, fouten FROM som ORDER BY rowid")
        check(sums == sums_want, f"the solved sums in the record are {sums}, expected {sums_want}")
        wrong = sum(1 for g in self.given if g[1] != g[2])
        carried = sum(1 for g in self.given if g[3])
        return f"{len(want)} answers ({wrong} wrong, {carried} with a carry coming in), {len(sums)} sums"

    def start_class_database(self):
        """A class database that is made and then stopped: the game is played while it is away."""
        r = subprocess.run([PGSERVER, "start"], capture_output=True, text=True, timeout=120)
        if r.returncode == 77:
            return
        check(r.returncode == 0, f"pgserver.sh start failed: {r.stderr.strip()}")
        self.pg = r.stdout.strip()
        self.pg_conninfo = run([PGSERVER, "conninfo", self.pg]).strip()
        run(["psql", "-q", self.pg_conninfo, "-c", "SELECT 1"])
        run([PGSERVER, "stop", self.pg], timeout=60)
        self.s.env["REKENUIL_KLAS"] = self.pg_conninfo

    def phase_class_record(self):
        """The sums above were played while the class database was away. Once it is back, every
        answer and sum of the record is on it exactly once, and counts as sent on this computer."""
        if not self.pg:
            return "skipped: the PostgreSQL server programs are not installed"
        run([PGSERVER, "start", self.pg], timeout=120)
        sql = "SELECT id FROM antwoord UNION ALL SELECT id FROM som"
        local = sorted(r[0] for r in self.record_rows(sql))
        check(len(local) == len(set(local)) and len(local) > len(self.solved), f"local keys: {local}")

        def on_server():
            r = subprocess.run(["psql", "-At", self.pg_conninfo, "-c", sql + " ORDER BY 1"], capture_output=True,
                               text=True, timeout=20)
            return r.stdout.split() if r.returncode == 0 else None
        # The sender tries again after a pause of at most 30 s.
        try:
            wait_for("every row on the class database", lambda: on_server() == local, 45, 0.5)
        except Failure:
            raise Failure(f"the class database holds {on_server()}, the record {local}")
        wait_for("every row marked as sent", lambda: self.record_rows(
            "SELECT COUNT(*) FROM antwoord WHERE verzonden = 0") == [(0,)], 10, 0.25)
        return f"{len(local)} rows, each once"

    def phase_parents_view(self, env=None, then=None):
        """rekenuil --voortgang opens the parents' view on the same program folder, and closes again;
        `then` is done in between, on the drawn view."""
        s = self.s
        title = "VOORTGANG BIJ REKEN-UIL"
        view = s.spawn("voortgang", [os.path.join(self.cwd, os.path.basename(self.program)), "--voortgang"],
                       cwd=self.cwd, env=dict(env or s.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        try:
            gate = self.answer_adults_question(view)
            self.view = view
            wid = wait_for(f'a window titled "{title}"', lambda: (check(view.poll() is None,
                           f"rekenuil --voortgang ended with code {view.returncode}"), self.window_titled(title))[1],
                           20)
            # Its charts are drawn once it is shown: wait until more than a bare window is on screen.
            last = []

            def drawn():
                last[:] = [s.shot(wid, "voortgang")]
                return last[0] if len({p[2:] for p in last[0].pixels((0, 0, last[0].w, last[0].h))}) >= 4 else None
            try:
                img = wait_for("the parents' view to be drawn", drawn, 10, 0.25)
            except Failure:
                raise Failure(f"the parents' view is empty ({s.save(last[0])})")
            s.save(img)
            s.activate(wid)
            done = then(wid) if then else None
            s.key("alt+F4")
            wait_for("the parents' view to close", lambda: view.poll() is not None, 10)
            check(view.returncode == 0, f"rekenuil --voortgang ended with code {view.returncode}")
        finally:
            if view.poll() is None:
                view.kill()
        s.activate(self.game)
        return f"{gate}; {img.w}x{img.h} ({img.path})" + (f"; {done}" if done else "")

    def answer_adults_question(self, view):
        """The adults' question before the view: a number in Dutch words, read off the screen (here
        through the accessibility bus, as a screen reader reads it) and typed in digits with the
        keyboard, then Enter."""
        s = self.s
        check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "no session bus to read the question on "
              "(run the test under dbus-run-session)")
        import pyatspi  # only here: the rest of the test needs no accessibility bus

        def question():
            check(view.poll() is None, f"rekenuil --voortgang ended with code {view.returncode} before its question")
            for app in pyatspi.Registry.getDesktop(0):
                if app is None or app.name != "Reken-uil":
                    continue
                for frame in app:
                    if frame is not None and frame.name == "Voor volwassenen":
                        labels = [n for n in accessible_walk(frame) if n.getRole() == pyatspi.ROLE_LABEL
                                  and "cijfers" in n.name]
                        if labels:
                            return labels[0].name
            return None
        text = wait_for("the adults' question", question, 30, 0.3)
        words = text.strip().splitlines()[-1]
        digits = str(dutch_number(words))
        wid = wait_for("the question's window", lambda: self.window_titled("Voor volwassenen"), 10, 0.25)
        s.activate(wid)
        s.x(["xdotool", "type", "--delay", "60", digits])
        s.key("Return")
        return f'"{words}" answered with {digits}'

    def phase_wipe_question(self):
        """This computer's own view (the class database's view wipes nothing) asks before it wipes a
        child's answers; Enter there answers "Nee"."""
        env = dict(self.s.env, REKENUIL_KLAS="")
        return self.phase_parents_view(env, self.wipe_answered_with_enter)

    def wipe_answered_with_enter(self, wid):
        """Enter at the question whether to wipe the child's answers keeps them: the record holds
        every row it held, and the view still shows the child as before."""
        s = self.s
        sql = "SELECT (SELECT COUNT(*) FROM antwoord), (SELECT COUNT(*) FROM som)"
        rows = self.record_rows(sql)
        check(rows[0][0] > 0, f"the record is empty before the wipe question: {rows}")
        # The buttons stand in the bottom row, yellow: "Afdrukken…", "Opslaan als CSV…", "Gegevens
        # van dit kind wissen…" and "Sluiten". The parent clicks the third.
        def settled():
            shots = [s.shot(wid, "voortgang-wissen")]

            def same():
                shots.append(s.shot(wid, "voortgang-wissen"))
                return shots[-1] if shots[-1].data == shots[-2].data else None
            return wait_for("the parents' view to settle", same, 5, 0.25)
        before = settled()
        before.ox = before.oy = 0  # the view is no layout of the game's: its own corner
        # The band of the buttons' rows, from the bottom up; a column is a button's where any of those
        # rows is yellow, so that the words on a button do not split it.
        def yellow(x, y):
            r, g, b = before.pixel(x, y)
            return r >= 240 and g >= 240 and b <= 40
        band = []
        for y in range(before.h - 1, before.h // 2, -1):
            if sum(yellow(x, y) for x in range(before.w)) >= 20:
                band.append(y)
            elif band:
                break
        columns = [x for x in range(before.w) if any(yellow(x, y) for y in band)]
        runs = []
        for x in columns:
            if runs and x - runs[-1][1] <= 3:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        buttons = [(x0, x1) for x0, x1 in runs if x1 - x0 >= 20]
        check(len(buttons) == 4, f"the parents' view shows {len(buttons)} yellow buttons in its bottom row, "
              f"not 4 ({s.save(before)})")
        x0, x1 = buttons[2]
        top, y = min(band), max(band)
        others = set(s.windows_named())
        s.x(["xdotool", "mousemove", "--window", wid, str((x0 + x1) // 2), str((top + y) // 2), "click", "1"])
        # Whoever opened the view, wiping asks the adults' question again first.
        self.answer_adults_question(self.view)
        others |= set(w for w, name in s.windows_named().items() if name == "Voor volwassenen")

        def new_window():
            new = [w for w, name in s.windows_named().items() if w not in others and s.viewable(w)]
            return new[0] if new else None
        asked = wait_for("a window opened by the wipe button", new_window, 5, 0.25)
        check(s.windows_named().get(asked) == "Reken-uil",
              f'the wipe button opened "{s.windows_named().get(asked)}", not the question')
        s.save(s.shot(asked, "voortgang-wissen-vraag"))
        s.key("Return")
        wait_for("the question to close", lambda: not s.viewable(asked), 10, 0.25)
        check(s.viewable(wid), "the parents' view closed with the question")
        check(self.record_rows(sql) == rows,
              f"Enter at the wipe question changed the record: {self.record_rows(sql)}, was {rows}")

        # Once the question is gone the view is drawn as it was before it, child and charts: all
        # above the buttons and right of the one clicked, which has the focus now that the list of
        # children had (its chosen name is drawn in another colour without it).
        def same():
            after = s.shot(wid, "voortgang-na-vraag")
            after.ox = after.oy = 0
            area = (x1 + 8, 0, before.w - x1 - 8, top - 2)
            return after if after.crop(area) == before.crop(area) else None
        try:
            wait_for("the parents' view to show the child as before", same, 5, 0.25)
        except Failure:
            raise Failure(f"after Enter at the wipe question the view differs: {s.save(before)} became "
                          f"{s.save(s.shot(wid, 'voortgang-na-vraag'))}")
        return (f"Enter at the wipe question, asked by a click on its button, kept {rows[0][0]} answers and "
                f"{rows[0][1]} sums")

    # --- the toolbar and the screens it opens

    def window_titled(self, title):
        for wid, name in self.s.windows_named().items():
            if name == title and self.s.viewable(wid):
                return wid
        return None

    def windows_titled(self, title):
        return [wid for wid, name in self.s.windows_named().items() if name == title and self.s.viewable(wid)]

    def tool(self, name):
        self.s.move(*centre(tool_rect(TOOL.index(name))), wid=self.game)
        self.s.click()

    def waiting_in_columns(self, img, xs):
        rects = [(x, y, LABEL_W, LABEL_H) for y in (TOP_Y, BOTTOM_Y) for x in xs]
        return sum(img.count(r, GREEN) >= CLEAR for r in rects)

    def sum_area(self, img):
        """What a child sees of the sum, the points and the status; not the mascot or the title."""
        return img.crop((0, 72, 600, 250)), img.crop(STATUS), img.crop((620, 96, 160, 80))

    def phase6_settings(self):
        s = self.s
        self.tool("settings")
        panel = (192, 328, 169, 161)
        img = self.wait_state("the settings panel", lambda im: im.count(panel, (255, 255, 192)) > 8000)
        i = self.marks(img).index("waiting")
        s.move(*centre(label_rect(i)), wid=self.game)
        s.click()
        img = self.wait_state(f"place {i} to turn blue", lambda im: self.marks(im)[i] == "selected")
        # The option lies over digit buttons 2 and 3, inside the pointer's cage: the click is the option's.
        option = (OPTION_3[0] - 48, OPTION_3[1] - 9, 30, 18)
        s.move(*OPTION_3, wid=self.game)
        s.click()
        img = self.wait_state('"3 cijfers" to be picked', lambda im: im.crop(option) != img.crop(option))
        check(self.marks(img)[i] == "selected",
              f'the click on "3 cijfers" reached the digit panel: place {i} is {self.marks(img)[i]} ({img.path})')
        probe = {"b": 9}

        def next_probe(_):
            probe["b"] = 9 if probe["b"] == 0 else 0
            return probe["b"]
        self.answer(i, lambda d: ["key", str(d)], next_probe, "settings")
        self.pointer_free("after answering with the settings panel open")
        old = self.game
        s.move(*SETTINGS_CLOSE, wid=self.game)
        s.click()

        self.game = self.fresh_game(old, "Sluiten")
        img = self.wait_state("three green marks", lambda im: self.waiting_in_columns(im, COLUMN_X3) == 3)
        s.save(img)
        return "three-digit screen"

    def solve_next(self, label):
        """Solves the sum on the screen with the mouse, closes the box and waits for the next sum."""
        img = self.game_shot(f"{label}-start")
        digits, result = self.read_sum(img, self.reader, need_complete=False)
        self.expected = self.predict(digits, result)
        self.solve_with_mouse()
        self.close_box_with_mouse(self.wait_box())
        self.wait_state(f"a new sum after {label}", lambda im: self.marks(im).count("waiting") == N)
        self.pointer_free(f"after {label}")

    def phase_sums_to_measure(self):
        """"Sommen op maat" ticked by keys on the settings panel; the game screen that closing the panel
        opens deals to measure, and the record says so of the two sums played on it. Then how well the
        chances the model wrote beside the first answers so far foretold them."""
        s = self.s
        count = lambda: self.record_rows("SELECT COUNT(*) FROM som")[0][0]
        before = count()
        self.tool("settings")
        panel = (192, 328, 169, 161)
        self.wait_state("the settings panel", lambda im: im.count(panel, (255, 255, 192)) > 8000)
        # The panel opens on the picked option, "4 cijfers" (Tab belongs to the marks of the game). The
        # arrows pick as they go: down over "5 cijfers" to the check box, and back up to "4 cijfers".
        s.key("Down", "Down", "space")
        chosen = "SELECT op_maat FROM speler_instelling WHERE speler = 'ANNA'"
        try:
            wait_for('"Sommen op maat" in the record', lambda: self.record_rows(chosen) == [(1,)], 10, 0.25)
        except Failure:
            raise Failure(f"the arrows and Space on the settings panel left {self.record_rows(chosen)} in the "
                          f"record ({self.game_shot('op-maat', keep=True).path})")
        s.key("Up", "Up", "Return")
        self.wait_state("the settings panel to close", lambda im: im.count(panel, (255, 255, 192)) < 2000)
        check(s.viewable(self.game), "the game screen went with the settings panel")
        # The tick counts from the next sum on: the one on the screen was dealt before it.
        for label in ("the sum dealt before the tick", "the first sum to measure", "the second sum to measure"):
            self.solve_next(label)
        sql = f"SELECT cijfers, op_maat FROM som ORDER BY rowid LIMIT 3 OFFSET {before}"
        try:
            wait_for("three sums more in the record", lambda: len(self.record_rows(sql)) == 3, 10, 0.25)
        except Failure:
            raise Failure(f"the record holds {count() - before} of the three sums solved")
        check(self.record_rows(sql) == [(N, 0), (N, 1), (N, 1)],
              f"(cijfers, op_maat) of the three sums is {self.record_rows(sql)}; expected ({N}, 0), then ({N}, 1)"
              " twice")
        return "the sum on the screen as dealt, the next two made to measure; " + self.predictions()

    def phase_settings_keep(self):
        """The settings picture, then "Sluiten" without another number of digits: the same game screen
        goes on, with the same sum, marks, points and solved count."""
        s = self.s
        before = self.game_shot("keep-before")
        old = self.game
        self.tool("settings")
        panel = (192, 328, 169, 161)
        self.wait_state("the settings panel", lambda im: im.count(panel, (255, 255, 192)) > 8000)
        s.move(*SETTINGS_CLOSE, wid=self.game)
        s.click()
        self.wait_state("the settings panel to close", lambda im: im.count(panel, (255, 255, 192)) < 2000)
        try:
            after = self.wait_state("the sum, the points and the status as they were",
                                    lambda im: self.sum_area(im) == self.sum_area(before), 5)
        except Failure:
            raise Failure(f"closing the settings panel changed the game ({before.path}, "
                          f"{self.game_shot('keep-after', keep=True).path})")
        check(s.viewable(old) and self.game == old, "the game screen was replaced")
        check(self.marks(after) == self.marks(before), f"the marks changed: {self.marks(after)}")
        return f"sum, marks and {self.points} points kept"

    def predictions(self):
        """AUC and log-loss of antwoord.kans against antwoord.goed over the first answers so far."""
        rows = self.record_rows("SELECT kans, goed FROM antwoord WHERE eerste = 1 AND kans BETWEEN 0 AND 1")
        check(rows, "no first answer in the record carries the model's chance")
        right = [k for k, g in rows if g]
        wrong = [k for k, g in rows if not g]
        loss = -sum(math.log(max(1e-9, k if g else 1 - k)) for k, g in rows) / len(rows)
        if not right or not wrong:
            auc = "n/a (one outcome only)"
        else:
            pairs = sum((r > w) + 0.5 * (r == w) for r in right for w in wrong)
            auc = f"{pairs / (len(right) * len(wrong)):.2f}"
        text = f"AUC {auc}, log-loss {loss:.2f} over {len(rows)} first answers ({len(right)} right)"
        print(f"e2e: the model's chances: {text}", flush=True)
        return text

    def fresh_game(self, old, after):
        """The game screen that replaces old, once old has gone."""
        s = self.s

        def fresh():
            for wid, name in s.windows_named().items():
                if wid != old and is_title(name) and s.viewable(wid):
                    return wid
            return None
        game = wait_for(f"a fresh game screen after {after}", fresh, 10)
        wait_for("the old game screen to go", lambda: not s.viewable(old), 5)
        return game

    def side_screen(self, what, title, open_it, close_it):
        s = self.s
        before = self.game_shot(f"before-{what}")
        open_it()
        side = wait_for(f"the {what}", lambda: self.window_titled(title), 10)
        wait_for(f"the game screen to hide behind the {what}", lambda: not s.viewable(self.game), 5)
        img = s.shot(side, what, keep=True)
        close_it(side)
        wait_for(f"the {what} to close", lambda: not s.viewable(side), 10)
        wait_for("the game screen to come back", lambda: s.viewable(self.game), 10)
        after = self.wait_state("the sum as it was", lambda im: self.sum_area(im) == self.sum_area(before), 5)
        check(self.waiting_in_columns(after, COLUMN_X3) == 3, f"the marks changed ({after.path})")
        return img

    def phase7_side_screens(self):
        s = self.s

        def close_board(board):
            s.move(*SCORES_CLOSE, wid=board)
            s.click()
        img = self.side_screen("score board", SCORES_TITLE, lambda: self.tool("scores"), close_board)
        # What the board shows is checked here without stopping the phase, so the info screen is tried too.
        row2 = (SCORE_ROW1_NAME[0], SCORE_ROW1_NAME[1] + 48) + SCORE_ROW1_NAME[2:]
        for bad, message in ((img.count((0, 0, img.w, img.h), (255, 224, 192), 4) <= img.w * img.h // 8,
                              "the score board is not light orange"),
                             (img.count(SCORE_ROW1_NAME, BLUE, 30) < CLEAR, "the first row's name is not blue"),
                             (img.count(row2, NAVY, 30) < CLEAR, "the second row's name is not navy")):
            if bad:
                self.problem(f"{message} ({img.path})")

        def by_key(keys):
            def do(*_):
                s.activate(self.game if not _ else _[0])
                s.key(keys)
            return do
        img = self.side_screen("info screen", INFO_TITLE, by_key("ctrl+i"), by_key("alt+a"))
        if img.count((0, 0, img.w, img.h), (255, 255, 192), 4) <= 20000:
            self.problem(f"the info screen shows no light yellow agreement ({img.path})")
        return "score board and info screen, the game screen unchanged"

    def phase8_help(self):
        s = self.s
        self.tool("help")
        self.tool("help")
        helps = wait_for("two help screens", lambda: (lambda w: w if len(w) == 2 else None)(
            self.windows_titled(HELP_TITLE)), 10)
        for wid in helps:
            wait_for("the help screen on the screen", lambda: s.viewable(wid), 5)
            self.off_middle(wid, "the help screen", vertical=True)
        check(s.viewable(self.game), "the game screen hid behind the help screens")
        close = (HELP_CLOSE[0] - 30, HELP_CLOSE[1] - 10, 60, 20)

        def shows_button():
            # They lie on top of each other at the same place: only the upper one can be seen.
            for wid in self.windows_titled(HELP_TITLE):
                img = s.shot(wid, "help")
                if img.count(close, CYAN) > 300:
                    return wid, img
            return None
        for n in range(len(helps)):
            wid, img = wait_for(f"the close button of a help screen ({n + 1} of {len(helps)})", shows_button, 40, 0.5)
            s.save(img)
            s.move(*HELP_CLOSE, wid=wid)
            s.click()
            wait_for("the help screen to close", lambda: not s.viewable(wid), 5)
            check(len(self.windows_titled(HELP_TITLE)) == len(helps) - n - 1, "one click closed more than one")
        check(s.viewable(self.game), "the game screen went with the help screens")
        return "two help screens, each closed by its button"

    # --- help screens above the game screen, and their keys

    def stacking(self):
        """The program's managed windows as the window manager stacks them, bottom first."""
        out = self.s.x(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check_rc=False)
        return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]

    def active_window(self):
        out = self.s.x(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check_rc=False)
        found = re.findall(r"0x[0-9a-fA-F]+", out)
        return int(found[0], 16) if found else None

    def help_above_game(self, help_wid, what):
        def above():
            order = self.stacking()
            h, g = int(help_wid), int(self.game)
            return h in order and g in order and order.index(h) > order.index(g)
        try:
            wait_for(f"the help screen above the game screen {what}", above, 5)
        except Failure:
            screen = self.s.shot("root", "stacking", keep=True)
            raise Failure(f"{what}: the help screen {help_wid} is stacked below the game screen {self.game}"
                          f" ({self.stacking()}, {screen.path})")

    def open_help_by_key(self):
        s = self.s
        before = set(self.windows_titled(HELP_TITLE))
        s.activate(self.game)
        s.key("F1")
        wid = wait_for("a help screen after F1",
                       lambda: (lambda new: new[0] if new else None)(
                           [w for w in self.windows_titled(HELP_TITLE) if w not in before]), 10)
        # It takes the keys as it opens: Escape closes it without a click first.
        wait_for("the help screen to have the keys", lambda: self.active_window() == int(wid), 5)
        return wid

    def back_from(self, what, title, open_keys, close_keys):
        s = self.s
        s.activate(self.game)
        s.key(open_keys)
        side = wait_for(f"the {what}", lambda: self.window_titled(title), 10)
        s.activate(side)
        s.key(close_keys)
        wait_for(f"the {what} to close", lambda: not s.viewable(side), 10)
        wait_for("the game screen to come back", lambda: s.viewable(self.game), 10)

    def phase_help_keys_and_stacking(self):
        s = self.s
        wid = self.open_help_by_key()
        s.key("Escape")
        wait_for("Escape to close the help screen", lambda: not s.viewable(wid), 5)
        wid = self.open_help_by_key()
        # Choosing the game screen leaves the help screen above it.
        s.activate(self.game)
        self.help_above_game(wid, "after the game screen was chosen")
        self.back_from("score board", SCORES_TITLE, "ctrl+p", "Return")
        self.help_above_game(wid, "back from the score board")
        self.back_from("info screen", INFO_TITLE, "ctrl+i", "alt+a")
        self.help_above_game(wid, "back from the info screen")
        old = self.game
        s.activate(self.game)
        s.key("ctrl+comma")
        # Another number of digits: only that replaces the screen.
        s.key("Down", "Return")
        self.game = self.fresh_game(old, "Enter on the settings")
        self.help_above_game(wid, "after a switch of variant")
        s.activate(wid)
        s.key("Escape")
        wait_for("Escape to close the help screen", lambda: not s.viewable(wid), 5)
        return "Escape closes, and the help screen stays above after both side screens and a switch"

    def wait_end(self, what, t0):
        try:
            wait_for(f"the program to end after the {what}", lambda: self.app.poll() is not None, 15)
        except Failure:
            raise Failure(f"the program still runs {time.monotonic() - t0:.1f} s after the {what}")
        took = time.monotonic() - t0
        check(self.app.returncode == 0, f"the program ended with status {self.app.returncode}")
        return took

    def farewell(self, what):
        s = self.s
        t0 = time.monotonic()
        wid = wait_for("the farewell screen", lambda: self.window_titled(FAREWELL_TITLE), 5)
        img = s.shot(wid, "farewell", keep=True)
        check(img.count((0, 0, img.w, img.h), (224, 224, 224), 4) > img.w * img.h // 8,
              f"the farewell screen is not light grey ({img.path})")
        check(not s.viewable(self.game), "the game screen is still shown beside the farewell screen")
        took = self.wait_end(what, t0)
        check(2.5 <= took <= 6, f"the program ended {took:.1f} s after the farewell screen showed, not about 3.5 s")
        self.pointer_free(f"after the {what}")
        return f"ended with status 0 after {took:.1f} s"

    def phase10_alt_f4(self):
        self.s.activate(self.game)
        self.s.key("alt+F4")
        return self.farewell("Alt+F4")

    def restart(self):
        if self.app.poll() is None:  # a phase before failed to end it
            os.killpg(self.app.pid, signal.SIGKILL)
            self.app.wait(10)
        self.spawn_program()
        self.phase1_splash_and_name()
        self.phase2_game_window()

    def phase11_leave(self):
        self.restart()
        self.tool("leave")
        return self.farewell("close picture")

    def phase12_window_destroyed(self):
        s = self.s
        self.restart()
        img = self.game_shot("before-destroy")
        i = self.marks(img).index("waiting")
        s.move(*centre(label_rect(i)), wid=self.game)
        s.click()
        self.wait_state(f"place {i} to turn blue", lambda im: self.marks(im)[i] == "selected")
        self.pointer_caged("before the window is destroyed")
        t0 = time.monotonic()
        s.x(["xdotool", "windowclose", self.game], check_rc=False)
        took = self.wait_end("game window was destroyed", t0)
        self.pointer_free("after the game window was destroyed")
        # The same for the name prompt, which would otherwise leave the splash up for ever.
        self.spawn_program()
        prompt = wait_for('the name prompt', lambda: self.window_titled("WELKOM BIJ REKEN-UIL"), 20)
        t0 = time.monotonic()
        s.x(["xdotool", "windowclose", prompt], check_rc=False)
        took_prompt = self.wait_end("name prompt was destroyed", t0)
        return f"ended cleanly after {took:.1f} s, and {took_prompt:.1f} s after the prompt was destroyed"

    def phase_files(self):
        self.watching = False
        self.new_files |= listing(self.cwd) - self.before
        # The learning record is the one file the game adds beside the score table, with SQLite's own
        # companions while it writes.
        check("Data/voortgang.sqlite" in self.new_files, "no learning record beside the score table")
        stray = sorted(f for f in self.new_files if not RECORD_FILES.match(f))
        check(not stray, f"new files in the program folder: {stray}")
        check(self.app.poll() is None, f"the program ended by itself with code {self.app.returncode}")
        with open(self.delivered_sco, "rb") as f:
            check(f.read() == self.delivered_bytes, f"the delivered {self.delivered_sco} was changed")

    def phase_quit(self):
        left = self.s.stop_all()
        if self.pg:
            run([PGSERVER, "remove", self.pg], timeout=60)
        check(not left, f"still running after stop: {left}")
        sound_was_on(os.path.join(self.tmp, "logs", "rekenuil.log"))

    # --- running

    def problem(self, message):
        """A fault that fails the phase but lets it go on, so that later checks still run."""
        self.s.save_named(message)
        self.problems.append(message)

    def report(self, number, name, t0, messages):
        text = "; ".join(messages)
        self.s.save_named(text)
        print(f"phase {number} {name}: FAILED ({time.monotonic() - t0:.1f} s): {text}", flush=True)
        self.results.append(False)

    def run_phase(self, number, name, func):
        t0 = time.monotonic()
        self.problems = []
        try:
            note = func()
        except Failure as e:
            self.report(number, name, t0, self.problems + [str(e)])
            return False
        except Exception as e:  # a fault of the test itself still gets reported and cleaned up
            print(f"phase {number} {name}: ERROR ({time.monotonic() - t0:.1f} s): {e!r}", flush=True)
            self.results.append(False)
            return False
        if self.problems:
            self.report(number, name, t0, self.problems)
            return True  # the game is in a known state: the next phases can still run
        extra = f": {note}" if note else ""
        print(f"phase {number} {name}: ok ({time.monotonic() - t0:.1f} s){extra}", flush=True)
        self.results.append(True)
        return True

    def phases(self):
        """In order: (name, phase, whether the phases after it need it to have passed)."""
        return [("start", self.phase0_start, True),
                ("splash and name", self.phase1_splash_and_name, True),
                ("game window", self.phase2_game_window, True),
                ("mascot", self.phase3_mascot, False),
                ("mouse", self.phase4_mouse, True),
                ("keyboard", self.phase5_keyboard, True),
                ("the settings panel opened and closed keeps the game", self.phase_settings_keep, False),
                ("a score the table cannot keep, the record locked meanwhile",
                 lambda: self.with_record_locked(self.phase_read_only_table), True),
                ("every answer in the learning record", self.phase_learning_record, False),
                ("the class database, away while playing", self.phase_class_record, False),
                ("the parents' view", self.phase_parents_view, False),
                ("Enter at the question whether to wipe a child", self.phase_wipe_question, False),
                ("sums made to measure, turned on by keys", self.phase_sums_to_measure, False),
                ("settings panel over the caged digit panel", self.phase6_settings, True),
                ("score board and info screen", self.phase7_side_screens, True),
                ("help screens", self.phase8_help, True),
                ("help screens by keys, above the game screen", self.phase_help_keys_and_stacking, False),
                ("files", self.phase_files, False),
                ("Alt+F4", self.phase10_alt_f4, False),
                ("leave by the close picture", self.phase11_leave, False),
                ("game window destroyed", self.phase12_window_destroyed, False)]

    def main(self):
        started = time.monotonic()
        phases = self.phases()
        try:
            for number, (name, phase, needed) in enumerate(phases):
                if not self.run_phase(number, name, phase) and needed:
                    break
        finally:
            self.watching = False
            self.run_phase(len(phases), "quit", self.phase_quit)
        passed = self.results.count(True)
        failed = self.results.count(False)
        skipped = len(phases) + 1 - len(self.results)
        for name, _ in self.s.procs[:2] + [p for p in self.s.procs if p[0] == "rekenuil"][:1]:
            if name == "rekenuil" and (failed or skipped):
                log = os.path.join(self.tmp, "logs", "rekenuil.log")
                with open(log, errors="replace") as f:
                    tail = f.read()[-2000:]
                if tail.strip():
                    print(f"program output (end of {log}):\n{tail}")
        keep = self.keep or failed or skipped
        if keep:
            print(f"e2e: files kept in {self.tmp}")
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)
        skipped_note = f", {skipped} not run" if skipped else ""
        print(f"e2e: {passed} passed, {failed} failed{skipped_note} in {time.monotonic() - started:.0f} s")
        return 0 if failed == 0 and skipped == 0 else 1


def run_main(name, usage, tools, make):
    """The command line of a whole-program test: one argument, the tools it needs, clean stops."""
    if len(sys.argv) != 2:
        print(f"usage: {usage}", file=sys.stderr)
        return 2
    for tool in tools:
        if not shutil.which(tool):
            print(f"{name}: {tool} is not installed", file=sys.stderr)
            return 1
    # A runner that stops the test with SIGTERM still gets every started process stopped.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    return make(sys.argv[1]).main()


TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "convert")


def main():
    return run_main("e2e", "e2e.py <program file>", TOOLS, E2E)


if __name__ == "__main__":
    sys.exit(main())
