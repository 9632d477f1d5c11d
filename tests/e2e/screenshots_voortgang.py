#!/usr/bin/env python3
"""Screenshots for the documentation of what grown-ups see: the parents' view of a month of play of
two children (ANNA forgets the carry, ZOË is sure of it), the teacher's view of a class of 25 on a
PostgreSQL server of its own, each on a screen of 1366 x 768, 1920 x 1080 and 2560 x 1440, and the
printed pages of ANNA and of the class on A4 (at 100 dpi). Written as JPEG of quality 70: these
screens are mostly text and figures, which stay sharp at that quality.

The record is made by voortgang_vuller (tests/voortgang), which plays the sums through the
program's own writer and model; build it in the program's build folder with
`ninja voortgang_vuller`.

Usage: screenshots_voortgang.py <path of the program file> <folder for the pictures>
Needs: what screenshots.py needs, and pdftoppm (poppler-utils) and postgresql.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import check, wait_for  # noqa: E402
from screenshots import save_screen, viewable_titled  # noqa: E402

SIZES = ((1366, 768), (1920, 1080), (2560, 1440))
TITLE = "VOORTGANG BIJ REKEN-UIL"
QUALITY = 70


def run(args, env=None):
    p = subprocess.run(args, env=env, capture_output=True, text=True, timeout=300)
    check(p.returncode == 0, f"{' '.join(args)} failed ({p.returncode}): {p.stderr.strip()}")
    return p.stdout


def settings(folder, connection=None, names=()):
    """A folder for XDG_CONFIG_HOME: no class database, or this one with its class list. The view opens
    without the adults' question, as on a teacher's own account."""
    os.makedirs(os.path.join(folder, "rekenuil"), exist_ok=True)
    with open(os.path.join(folder, "rekenuil", "rekenuil.conf"), "w") as f:
        f.write("[beheer]\npoort=uit\n")
        if connection:
            f.write(f"[klas]\nverbinding={connection}\nleerlingen=groep4.txt\n")
    with open(os.path.join(folder, "rekenuil", "groep4.txt"), "w") as f:
        f.write("".join(n.capitalize() + "\n" for n in names))
    return folder


# The bars of the charts, and the class table's cells for a share that goes well.
TEAL, GOOD = (0, 128, 128), (200, 236, 200)


def shows(s, colour):
    """Whether the screen shows a fair patch of this colour (every fourth pixel looked at)."""
    img = e2e.Image(s.x(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], binary=True))
    return sum(1 for y in range(0, img.h, 4) for x in range(0, img.w, 4) if img.pixel(x, y) == colour) > 50


def view(program, cwd, config, out, name, w, h, colours):
    """The view on a screen of its own, as `rekenuil --voortgang` opens it, once it shows `colours`."""
    e2e.SCREEN_W, e2e.SCREEN_H = w, h
    e2e.FIXED_SCALE = None
    tmp = tempfile.mkdtemp(prefix="rekenuil-shots-")
    s = e2e.Session(tmp)
    try:
        s.start_x()
        s.spawn("rekenuil", [program, "--voortgang"], cwd=cwd, env=dict(s.env, XDG_CONFIG_HOME=config))
        win = wait_for("the view", lambda: viewable_titled(s, TITLE), 30)
        s.activate(win)
        # The class and then the child come on a thread of their own.
        for colour in colours:
            wait_for(f"the colour {colour} on the screen", lambda: shows(s, colour), 30, interval=0.5)
        time.sleep(1.0)
        save_screen(s, os.path.join(out, f"{name}-{w}x{h}.jpg"), False, QUALITY)
    finally:
        s.stop_all()
        shutil.rmtree(tmp, ignore_errors=True)


def page(program, cwd, config, args, out, name):
    """A printed page made without a display, as a JPEG of A4 at 100 dpi."""
    pdf = os.path.join(cwd, name + ".pdf")
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_CONFIG_DIRS=os.path.join(config, "systeem"),
               QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("REKENUIL_KLAS", None)
    run([program] + args + [pdf], env)
    run(["pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, pdf[:-4]])
    run(["convert", pdf[:-4] + ".png", "-strip", "-quality", str(QUALITY), os.path.join(out, name + ".jpg")])


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    filler = os.path.join(os.path.dirname(program), "tests", "voortgang", "voortgang_vuller")
    check(os.path.isfile(filler), f"{filler} is missing: build it with `ninja voortgang_vuller`")
    for tool in e2e.TOOLS + ("pdftoppm",):
        check(shutil.which(tool), f"{tool} is not installed")
    os.makedirs(out, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="rekenuil-voortgang-")
    server = None
    try:
        cwd = os.path.join(tmp, "program")
        e2e.copy_program(program, cwd)
        program = os.path.join(cwd, os.path.basename(program))
        record = os.path.join(cwd, "Data", "voortgang.sqlite")
        run([filler, "kinderen", record])
        home = settings(os.path.join(tmp, "thuis"))

        for w, h in SIZES:
            view(program, cwd, home, out, "voortgang", w, h, (TEAL,))
            print(f"parents' view {w}x{h} done")
        page(program, cwd, home, ["--rapport", "ANNA"], out, "rapport-a4")
        print("printed page done")

        p = subprocess.run([e2e.PGSERVER, "start"], capture_output=True, text=True, timeout=120)
        check(p.returncode == 0, f"pgserver.sh start failed ({p.returncode}): {p.stderr.strip()}")
        server = p.stdout.strip()
        connection = run([e2e.PGSERVER, "conninfo", server]).strip()
        school = settings(os.path.join(tmp, "school"), connection)
        env = dict(os.environ, XDG_CONFIG_HOME=school, XDG_CONFIG_DIRS=os.path.join(school, "systeem"),
                   QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("REKENUIL_KLAS", None)
        run([program, "--klas-init"], env)
        names = run([filler, "klas", connection, os.path.join(tmp, "computers"), record]).split()
        settings(school, connection, names)

        for w, h in SIZES:
            view(program, cwd, school, out, "klas", w, h, (GOOD, TEAL))
            print(f"teacher's view {w}x{h} done")
        page(program, cwd, school, ["--rapport-klas"], out, "rapport-klas-a4")
        print("class page done")
    finally:
        if server:
            subprocess.run([e2e.PGSERVER, "remove", server], capture_output=True, timeout=120)
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
