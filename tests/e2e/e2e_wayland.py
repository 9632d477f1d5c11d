#!/usr/bin/python3
"""The pointer cage in a Wayland session: the real program under weston, nested in Xvfb.

Starts Xvfb, weston on it (its X11 backend, software rendering) and the program on weston's
socket. The name is typed into the prompt as it opens, without a click first; windows are found
through AT-SPI (weston's windows are no X windows); the pointer is moved with xdotool on the X
display, which weston follows, and the screen is read back from screenshots of the X screen, where
weston draws its own pointer.

It opens the help screen, which must stand on the middle of the layout. It clicks a mark with the
pointer, as a child does: the pointer is brought onto the middle of the digit panel, so that a small
step to the right puts it on digit button 5 (which turns cyan). It pushes the pointer far outside
the panel and checks from the screen that weston drew no pointer out there, then moves it back by
the way from the panel's corner to digit button 2: that button turns cyan and a click on it answers
the mark, so the compositor kept the pointer at the panel's edge. The same push before a mark is
chosen shows the pointer out there, so the check can see it.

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
BUTTON_STEP = 72  # from one digit button to the next
STEP = 30  # from the middle of the digit panel, between buttons 4 and 5, onto button 5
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

    @staticmethod
    def across(img, y, near):
        """Where the run of pixels near a colour on row y starts and ends."""
        row = [x for x, _, r, g, b in img.pixels((0, y, img.w, 1)) if near(r, g, b)]
        return (row[0], row[-1]) if row else None

    def help_across(self, img):
        """Where the help screen's pane starts and ends: the first row of its gradient's deep blue."""
        for y in range(0, img.h, 2):
            run = self.across(img, y, lambda r, g, b: r < 16 and g < 16 and b > 200)
            if run and run[1] - run[0] > 300:
                return run
        return None

    @staticmethod
    def button(at, d):
        return at[0] + BUTTON5[0] + BUTTON_STEP * (d - 5), at[1] + BUTTON5[1]

    def cyan_under(self, at, d, img=None):
        x, y = self.button(at, d)
        return (img if img is not None else self.screen("hover")).count((x - 20, y - 20, 40, 40), CYAN) > 800

    @staticmethod
    def mark(img, at):
        """The middle of the top-most green "?" above the digit panel, on the left where the sum stands."""
        area = (at[0] + 40, max(0, at[1] - 320), 320, 300)
        green = [(x, y) for x, y, r, g, b in img.pixels(area) if r < 60 and g > 220 and b < 60]
        if len(green) < 60:
            return None
        top = min(y for _, y in green)
        x0 = next(x for x, y in green if y == top)
        glyph = [(x, y) for x, y in green if abs(x - x0) < 28 and y - top < 60]
        return (sum(x for x, _ in glyph) // len(glyph), sum(y for _, y in glyph) // len(glyph))

    @staticmethod
    def blue_at(img, mark):
        return img.count((mark[0] - 20, mark[1] - 30, 40, 60), e2e.BLUE) >= e2e.CLEAR

    @staticmethod
    def showing_window(*names):
        """The program's shown window that holds an element of each of these names."""
        app = a11y.program()
        if app is None:
            return None
        for i in range(a11y.fresh(app).childCount):
            window = app.getChildAtIndex(i)
            if window is None or not a11y.fresh(window).getState().contains(a11y.pyatspi.STATE_SHOWING):
                continue
            if all(a11y.named(window, lambda n, name=name: n == name) for name in names):
                return window
        return None

    def prompt_in_splash(self):
        return self.showing_window("WELKOM BIJ REKEN-UIL", "Reken-uil")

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
            # Found by its digit buttons: its title scrolls, and shows the name whole only now and then
            # (read round, the title holds it).
            wait_for("the game screen with the name on the accessibility bus", lambda: (
                lambda w: w if w and "ANNA" in 2 * (a11y.fresh(w).name or "") else None)(
                self.showing_window("Cijfer 5")), 20, 0.3)
            at = wait_for("the digit panel on the screen", lambda: self.panel(self.screen("panel")), 20, 0.3)
            bx, by = self.button(at, 5)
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

            # The help screen stands on the middle of the layout, as the digit panel does: weston would
            # put a window of its own wherever it likes.
            self.s.key("F1")
            img = wait_for("the help screen", lambda: (lambda im: im if self.help_across(im) else None)(
                self.screen("help")), 10, 0.3)
            (hl, hr) = self.help_across(img)
            (pl, pr) = self.across(img, at[1],
                                   lambda r, g, b: max(abs(r - TEAL[0]), abs(g - TEAL[1]), abs(b - TEAL[2])) <= 8)
            check(abs((hl + hr) - (pl + pr)) <= 6, f"the help screen spans {hl}..{hr}, the digit panel {pl}..{pr}: its"
                  f" middle is {(hl + hr - pl - pr) / 2:+.0f} px from the layout's ({img.path})")
            self.s.key("Escape")
            wait_for("the help screen to close on Escape", lambda: not self.help_across(self.screen("help")), 10, 0.3)

            # The child clicks a mark, which lies outside the digit panel: the program has the
            # compositor bring the pointer onto the middle of the panel, between digit buttons 4 and 5.
            self.s.move(at[0] + 300, at[1] - 40)
            mark = wait_for("a waiting mark, and digit button 5 at rest", lambda: (
                lambda im: self.mark(im, at) if not self.cyan_under(at, 5, im) else None)(self.screen("marks")),
                10, 0.3)
            self.s.move(*mark)
            self.s.click()
            wait_for("the chosen mark to turn blue", lambda: self.blue_at(self.screen("chosen"), mark), 10, 0.2)
            # Weston follows the X pointer by its moves: a step to the right from the panel's middle
            # reaches digit button 5, where from the mark it would reach nothing.
            self.s.move(mark[0] + STEP, mark[1])
            wait_for("digit button 5 to turn cyan a step right of where the pointer was brought",
                     lambda: self.cyan_under(at, 5), 10, 0.2)
            self.s.move(6, 6)
            time.sleep(0.3)  # nothing to wait for: the pointer must not appear, whenever we look
            for k in range(5):
                img = self.screen(f"caged-{k}")
                if self.pointer_in_corner(img):
                    self.s.save(img)
                    self.s.save(free)
                    raise Failure(f"weston drew the pointer in the corner after a mark was clicked: it left the"
                                  f" digit panel ({img.path}, free: {free.path})")
                time.sleep(0.1)
            near = (at[0] - 6, at[1] - 6, 40, 40)
            check(img.crop(near) != inside.crop(near),
                  f"weston drew no pointer at the edge of the digit panel nearest the corner ({img.path})")
            # Weston follows the X pointer by its moves: from the corner of the panel, where the cage
            # held it, the way from the panel's corner to digit button 2 leads onto that button. A free
            # pointer would go from the screen's corner to an empty place of the scene instead.
            ux, uy = self.button(at, 2)
            self.s.move(6 + ux - at[0], 6 + uy - at[1])
            wait_for("the caged pointer to reach digit button 2", lambda: self.cyan_under(at, 2), 10, 0.2)
            self.s.click()
            wait_for("the mark to take digit 2", lambda: not self.blue_at(self.screen("answered"), mark), 10, 0.2)
            print(f"e2e_wayland: ok in {time.monotonic() - t0:.0f} s: the pointer stayed in the digit panel")
            ok = True
        except Failure as e:
            print(f"e2e_wayland: FAILED: {e}")
        finally:
            left = self.stop()
        return a11y.finish("e2e_wayland", self.tmp, ok, left)


if __name__ == "__main__":
    sys.exit(a11y.run_on_bus("e2e_wayland", ("Xvfb", "weston", "xdotool", "import"), Wayland))
