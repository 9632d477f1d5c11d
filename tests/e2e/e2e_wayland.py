#!/usr/bin/python3
"""The pointer cage in a Wayland session: the real program under weston, nested in Xvfb.

Starts Xvfb, weston on it (its X11 backend, software rendering) and the program on weston's
socket. The name is typed into the prompt as it opens, without a click first; windows are found
through AT-SPI (weston's windows are no X windows); the pointer is moved with xdotool on the X
display, which weston follows, and the screen is read back from screenshots of the X screen, where
weston draws its own pointer.

It chooses a mark, puts the pointer on a digit button (which turns cyan under it), pushes it far
outside the digit panel, and checks from the screen that weston drew no pointer out there: the
compositor kept it inside the panel. The same push before a mark is chosen shows the pointer out
there, so the check can see it.

Usage: dbus-run-session -- /usr/bin/python3 e2e_wayland.py <program file>
Needs: weston, qt6-wayland, and what e2e.py and a11y.py need.
"""

import ctypes
import os
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "a11y"))
import e2e  # noqa: E402
from e2e import Failure, check, wait_for  # noqa: E402
import a11y  # noqa: E402

SOCKET = "rekenuil-wayland"
TEAL, CYAN, YELLOW = e2e.TEAL, e2e.CYAN, e2e.YELLOW
# From the top-left of the teal digit panel (inside its light yellow border) to the middle of
# digit button 5, in pixels at scale 1.
BUTTON5 = (418, 43)
CORNER = (0, 0, 28, 28)  # where the pointer is pushed, at (6, 6)


class Wayland:
    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.tmp = tempfile.mkdtemp(prefix="rekenuil-wayland-")
        self.s = e2e.Session(self.tmp)

    def screen(self, label):
        return self.s.shot("root", label)

    def start(self):
        s = self.s
        s.start_x(window_manager=False)
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(s.env, XDG_RUNTIME_DIR=runtime)
        s.spawn("weston", ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={SOCKET}",
                           f"--width={e2e.SCREEN_W}", f"--height={e2e.SCREEN_H}", "--idle-time=0"], env=env)
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, SOCKET)), 20)
        cwd = os.path.join(self.tmp, "program")
        e2e.copy_program(self.program, cwd)
        app_env = {k: v for k, v in env.items() if k != "DISPLAY"}
        app_env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.app = s.spawn("rekenuil", [os.path.join(cwd, os.path.basename(self.program))], cwd=cwd, env=app_env)

    def panel(self, img):
        """Top-left of the teal digit panel: the first row with a long run of teal, and where it starts."""
        for y in range(0, img.h, 2):
            row = [x for x, _, r, g, b in img.pixels((0, y, img.w, 1))
                   if abs(r - TEAL[0]) <= 8 and abs(g - TEAL[1]) <= 8 and abs(b - TEAL[2]) <= 8]
            if len(row) > 600:
                top = y
                while top > 0 and img.count((row[0], top - 1, 40, 1), TEAL) > 30:
                    top -= 1
                return row[0], top
        return None

    def button5(self, at):
        return at[0] + BUTTON5[0], at[1] + BUTTON5[1]

    def cyan_under(self, at):
        x, y = self.button5(at)
        return self.screen("hover").count((x - 20, y - 20, 40, 40), CYAN) > 800

    @staticmethod
    def prompt_in_splash():
        app = a11y.program()
        if app is None:
            return None
        for i in range(a11y.fresh(app).childCount):
            window = app.getChildAtIndex(i)
            if window is None or not a11y.fresh(window).getState().contains(a11y.pyatspi.STATE_SHOWING):
                continue
            if a11y.named(window, lambda n: n == "WELKOM BIJ REKEN-UIL") and a11y.named(window, lambda n: n == "Reken-uil"):
                return window
        return None

    def stop(self):
        """Stops everything; weston's helpers end up as our children (see main) and are reaped here."""
        self.s.stop_all()
        while True:
            try:
                if os.waitpid(-1, os.WNOHANG) == (0, 0):
                    break
            except ChildProcessError:
                break
        return [name for name, p in self.s.procs if e2e.group_alive(p.pid)]

    @staticmethod
    def pointer_in_corner(img):
        # Weston's pointer is a black arrow with a white rim; the launcher under it has no white, only
        # a lighter grey while the pointer hovers (and for a moment after), so look for the rim.
        return img.count(CORNER, (255, 255, 255), 10) >= 30

    def corner(self, drawn, what):
        return wait_for(what, lambda: (lambda img: img if self.pointer_in_corner(img) == drawn else None)(
            self.screen("corner")), 5, 0.2)

    def main(self):
        t0 = time.monotonic()
        ok = False
        # Weston's shell outlives weston for a moment; as their subreaper we can reap it.
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
        try:
            self.start()
            # Weston places every window itself: the prompt is drawn inside the splash's window, so it
            # cannot land beside it, and it takes the keys as it opens: the name is typed without a click.
            wait_for("the name prompt inside the splash", self.prompt_in_splash, 30, 0.3)
            self.s.x(["xdotool", "type", "--delay", "40", "anna"])
            self.s.key("Return")
            game = wait_for("the game screen on the accessibility bus",
                            lambda: a11y.frame("  REKEN-UIL met ... ANNA"), 20, 0.3)
            at = wait_for("the digit panel on the screen", lambda: self.panel(self.screen("panel")), 20, 0.3)
            bx, by = self.button5(at)
            # Weston's X11 backend moves its pointer by the difference between two X pointer positions,
            # counted from where the X pointer entered its window, which need not be where weston put its
            # own pointer (the corner, on its launcher): a click would then open a terminal. Pushing the
            # pointer into the far corner and then into the near one clamps both to the same place.
            self.s.move(e2e.SCREEN_W - 1, e2e.SCREEN_H - 1)
            self.s.move(0, 0)
            self.corner(True, "weston to draw its pointer in the corner")
            # The window gets the keyboard and pointer focus by a click on its bare background.
            self.s.move(at[0] + 300, at[1] - 40)
            self.corner(False, "weston to follow the pointer off its launcher")
            self.s.click()

            # Without a cage the pointer reaches the corner, and weston draws it there.
            self.s.move(6, 6)
            free = self.corner(True, "weston to draw the free pointer in the corner")
            self.s.move(bx, by)
            inside = self.corner(False, "weston to draw the pointer away from the corner")

            marks = [n for n in a11y.walk(game) if (a11y.fresh(n).name or "").startswith("Vraagteken")]
            check(marks, "no waiting mark on the game screen")
            a11y.press(marks[0])
            five = [n for n in a11y.walk(game) if a11y.fresh(n).name == "Cijfer 5"]
            check(len(five) == 1, "no digit button 5")
            wait_for("the digit buttons to be enabled", lambda: a11y.enabled(five[0]), 10, 0.1)
            # The pointer goes in while the cage holds, as weston wants it before it confines.
            nudge = iter(range(1000))

            def hovered():
                # A move that reached the window before the buttons were on is not repeated by the
                # compositor: each look moves the pointer by a pixel within the button.
                self.s.move(bx + 3 + next(nudge) % 2, by + 2)
                return self.cyan_under(at)
            wait_for("digit button 5 to turn cyan under the pointer", hovered, 20, 0.2)
            self.s.move(6, 6)
            time.sleep(0.3)  # nothing to wait for: the pointer must not appear, whenever we look
            for k in range(5):
                img = self.screen(f"caged-{k}")
                if self.pointer_in_corner(img):
                    self.s.save(img)
                    self.s.save(free)
                    raise Failure(f"weston drew the pointer in the corner while a mark was chosen: it left the"
                                  f" digit panel ({img.path}, free: {free.path})")
                time.sleep(0.1)
            near = (at[0] - 6, at[1] - 6, 40, 40)
            check(img.crop(near) != inside.crop(near),
                  f"weston drew no pointer at the edge of the digit panel nearest the corner ({img.path})")
            print(f"e2e_wayland: ok in {time.monotonic() - t0:.0f} s: the pointer stayed in the digit panel")
            ok = True
        except Failure as e:
            print(f"e2e_wayland: FAILED: {e}")
        finally:
            left = self.stop()
        return a11y.finish("e2e_wayland", self.tmp, ok, left)


if __name__ == "__main__":
    sys.exit(a11y.run_on_bus("e2e_wayland", ("Xvfb", "weston", "xdotool", "import"), Wayland))
