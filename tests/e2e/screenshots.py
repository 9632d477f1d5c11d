#!/usr/bin/env python3
"""Screenshots for the documentation: the game screen, the score board, the help screen and the
farewell, each on a screen of 1366 x 768, 1920 x 1080, 2560 x 1440 and 3840 x 2160, as a new user
meets them (the program chooses its own scale). Written as JPEG of quality 80; the 4K ones at half
size.

Usage: screenshots.py <path of the program file> <folder for the pictures>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import wait_for  # noqa: E402

SIZES = ((1366, 768), (1920, 1080), (2560, 1440), (3840, 2160))


def viewable_titled(s, title):
    for wid, name in s.windows_named().items():
        if name == title and s.viewable(wid):
            return wid
    return None


def save_screen(s, path, half, quality=80):
    ppm = s.x(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], binary=True)
    args = ["convert", "ppm:-"] + (["-resize", "50%"] if half else []) + ["-strip", "-quality", str(quality),
                                                                         "jpg:" + path]
    subprocess.run(args, input=ppm, check=True, capture_output=True, timeout=60)


def one_size(program, out, w, h):
    e2e.SCREEN_W, e2e.SCREEN_H = w, h
    e2e.FIXED_SCALE = None
    tmp = tempfile.mkdtemp(prefix="rekenuil-shots-")
    s = e2e.Session(tmp)
    try:
        cwd = os.path.join(tmp, "program")
        e2e.copy_program(program, cwd)
        s.start_x()
        app = s.spawn("rekenuil", [os.path.join(cwd, os.path.basename(program))], cwd=cwd, env=s.env)
        prompt = wait_for("the name prompt", lambda: viewable_titled(s, "WELKOM BIJ REKEN-UIL"), 30)
        s.activate(prompt)
        s.x(["xdotool", "type", "--delay", "40", "Lotte"])
        s.key("Return")

        def game():
            for wid, name in s.windows_named().items():
                if "REKEN-UIL" in name and "LOTTE" in name.upper() and s.viewable(wid) and s.maximised(wid):
                    return wid
            return None
        g = wait_for("the game screen", game, 30)
        half = w > 3000
        name = f"{w}x{h}"
        # The mascot and the first paint have settled.
        wait_for("a settled screen", lambda: s.viewable(g) and app.poll() is None, 5)
        time.sleep(1.5)
        save_screen(s, os.path.join(out, f"spel-{name}.jpg"), half)

        s.activate(g)
        s.key("ctrl+p")
        board = wait_for("the score board", lambda: viewable_titled(s, e2e.SCORES_TITLE), 15)
        time.sleep(1.0)
        save_screen(s, os.path.join(out, f"scores-{name}.jpg"), half)
        s.activate(board)
        s.key("Escape")
        wait_for("the game screen back", lambda: s.viewable(g), 15)

        s.activate(g)
        s.key("F1")
        wait_for("the help screen", lambda: viewable_titled(s, e2e.HELP_TITLE), 15)
        time.sleep(2.5)
        save_screen(s, os.path.join(out, f"help-{name}.jpg"), half)
        s.key("Escape")

        s.activate(g)
        s.key("ctrl+q")
        wait_for("the farewell", lambda: viewable_titled(s, e2e.FAREWELL_TITLE.replace("ANNA", "LOTTE")), 15)
        time.sleep(0.8)
        save_screen(s, os.path.join(out, f"einde-{name}.jpg"), half)
    finally:
        s.stop_all()
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    for w, h in SIZES:
        one_size(program, out, w, h)
        print(f"{w}x{h} done")
    return 0


if __name__ == "__main__":
    sys.exit(main())
