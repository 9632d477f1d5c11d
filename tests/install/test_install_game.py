#!/usr/bin/env python3
"""The installed Reken-uil, started as its desktop entry says: under Xvfb, with a temporary home as
its current directory (not its data folder).

It must show its pictures, play its start tune (SDL's disk audio driver writes what it plays to a
file), make the per-user score table from the delivered one, record a solved sum there, keep every
answer in the learning record (which needs Qt's SQLite driver), and leave every installed file as it
was. The game itself is played by the end-to-end test's phases.

Usage: test_install_game.py <build folder>   installs the build into its own prefix first
       test_install_game.py --package         plays the program the Debian package installed in /usr
"""

import os
import shlex
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402
from e2e import Failure, check, wait_for  # noqa: E402
from installed import SOURCE, desktop_entry, fingerprint, install_fresh  # noqa: E402


def read_table(path):
    with open(path, "rb") as f:
        lines = f.read().decode().split("\r\n")
    return [(lines[k], int(lines[k + 1]), int(lines[k + 2]), int(lines[k + 3])) for k in range(0, 20, 4)]


class InstalledGame(e2e.E2E):
    def __init__(self, build):
        self.build = None if build == "--package" else build
        super().__init__(os.path.join(build, "rekenuil") if self.build else "/usr/bin/rekenuil")
        self.delivered_table = os.path.join(SOURCE, "assets", "Data", "Rekenuil.sco")
        self.table = read_table(self.delivered_table)

    def score_path(self):
        return os.path.join(self.home, ".local", "share", "rekenuil", "Rekenuil.sco")

    def phase0_start(self):
        if self.build:
            self.prefix = install_fresh(self.build)
            self.installed_root = self.prefix
        else:
            # Only what the package laid there is watched, not the whole of /usr.
            self.prefix = "/usr"
            self.installed_root = os.path.join(self.prefix, "share", "rekenuil")
        self.installed = fingerprint(self.installed_root)
        self.home = os.path.join(self.tmp, "home")
        os.makedirs(self.home)
        # The settings where a user's desktop keeps them when it names no folder of its own.
        e2e.write_settings(os.path.join(self.home, ".config"))
        self.cwd = self.home
        self.before = e2e.listing(self.cwd)
        self.audio = os.path.join(self.tmp, "audio.raw")
        self.reader = e2e.DigitReader()
        self.s.start_x()
        env = {k: v for k, v in self.s.env.items() if not k.startswith("XDG_")}
        env.update(HOME=self.home, PATH=os.path.join(self.prefix, "bin") + os.pathsep + env.get("PATH", ""),
                   SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio, XDG_CONFIG_DIRS=os.path.join(self.tmp, "xdg"))
        # The desktop runs the Exec line, without its field codes, in the user's home folder.
        args = [a for a in shlex.split(desktop_entry(self.prefix)["Exec"]) if not a.startswith("%")]
        program = shutil.which(args[0], path=env["PATH"])
        check(program == os.path.join(self.prefix, "bin", "rekenuil"), f"Exec={args[0]} finds {program}")
        self.spawned = time.monotonic()
        self.app = self.s.spawn("rekenuil", [program] + args[1:], cwd=self.home, env=env)
        threading.Thread(target=self.watch_files, daemon=True).start()
        return f"installed in {self.prefix}, started as {args} in {self.home}"

    def sounding(self):
        """Bytes of sound (not silence) the program has played so far."""
        try:
            with open(self.audio, "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return 0
        return len(data) - data.count(0)

    def phase2_game_window(self):
        note = super().phase2_game_window()
        # Nothing has been answered yet: whatever sounds is the start tune, found in the data folder
        # although the current directory has no Geluid folder.
        wait_for("the start tune to sound", lambda: self.sounding() > 20000, 10)
        self.background_shown()
        return f"{note}; {self.sounding()} bytes of sound"

    def background_shown(self):
        """The game screen's background picture, read from the data folder, is on the screen."""
        picture = e2e.Image(e2e.run(["convert", os.path.join(self.prefix, "share", "rekenuil", "Beeld", "uil01.jpg"),
                                     "-depth", "8", "ppm:-"], binary=True))
        img = self.game_shot("background", keep=True)
        area = (460, 150, 90, 140)  # the owl between the sum and the mascot, where no control lies
        diff = [abs(a - b) for (_, _, *p), (_, _, *q) in zip(img.pixels(area), picture.pixels(area))
                for a, b in zip(p, q)]
        check(sum(diff) / len(diff) < 8, f"the background picture is not shown at {area} ({img.path})")

    def phase4_mouse(self):
        note = super().phase4_mouse()
        # The first sum's few points do not enter the delivered table, but recording it made the
        # player's own copy of that table.
        with open(self.score_path(), "rb") as f, open(self.delivered_table, "rb") as g:
            check(f.read() == g.read(), f"{self.score_path()} is not a copy of the delivered table")
        # From here on a table with low results, so that the next solved sum lands in it.
        with open(self.score_path(), "wb") as f:
            f.write(e2e.score_bytes(e2e.SCORE_FIXTURE))
        self.table = list(e2e.SCORE_FIXTURE)
        return note

    def phase5_keyboard(self):
        note = super().phase5_keyboard()
        check(any(row[0] == "ANNA" for row in read_table(self.score_path())),
              f"the second solved sum did not land in {self.score_path()}")
        return note

    def record_path(self):
        return os.path.join(self.home, ".local", "share", "rekenuil", "voortgang.sqlite")

    def phases(self):
        # The game as installed; the screens around it are tried by e2e.py.
        return super().phases()[:6] + [("every answer in the learning record", self.phase_learning_record, False),
                                       ("files", self.phase_files, False)]

    def phase_files(self):
        self.watching = False
        check(self.app.poll() is None, f"the program ended by itself with code {self.app.returncode}")
        now = fingerprint(self.installed_root)
        changed = sorted(k for k in set(now) | set(self.installed) if now.get(k) != self.installed.get(k))
        check(not changed, f"installed files changed: {changed}")
        stray = sorted(n for n in os.listdir(self.home) if n not in (".local", ".cache", ".config"))
        check(not stray, f"new files in the current directory: {stray}")


def main():
    return e2e.run_main("install_game", "test_install_game.py <build folder>", ("cmake",) + e2e.TOOLS,
                        InstalledGame)


if __name__ == "__main__":
    sys.exit(main())
