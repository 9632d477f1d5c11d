#!/usr/bin/env python3
"""The end-to-end game on a 1920 x 1080 screen, where Reken-uil chooses by itself to draw everything
1.5 times as large: the same phases as e2e.py, with every place the test looks at or clicks on
scaled. The window is wider than the scaled layout, which stands in its middle. Marks, digits,
buttons, the cursor cage and the congratulation box's OK must all still lie where the pointer
expects them.

Usage: e2e_scale.py <path of the program file>   (KEEP=1 keeps the temporary folder)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import check  # noqa: E402

FACTOR = 1.5


def px(v):
    return int(v * FACTOR + 0.5)


def scaled(rect):
    """A rectangle of the layout as the screen shows it: both edges scaled, rounded."""
    x, y, w, h = rect
    return px(x), px(y), px(x + w) - px(x), px(y + h) - px(y)


def scale_layout():
    labels = [scaled(e2e.label_rect(i)) for i in range(2 * e2e.N)]
    results = [scaled(e2e.result_rect(j)) for j in range(e2e.N + 1)]
    buttons = [scaled(e2e.button_rect(d)) for d in range(10)]
    e2e.label_rect = lambda i: labels[i]
    e2e.result_rect = lambda j: results[j]
    e2e.button_rect = lambda d: buttons[d]
    e2e.PANEL = scaled(e2e.PANEL)
    e2e.MASCOT = scaled(e2e.MASCOT)
    e2e.STATUS = scaled(e2e.STATUS)
    e2e.SPLASH_W, e2e.SPLASH_H = px(e2e.SPLASH_W), px(e2e.SPLASH_H)
    e2e.SCREEN_W, e2e.SCREEN_H = 1920, 1080
    e2e.FACTOR = FACTOR
    # The program chooses the factor itself: nothing set in its environment.
    e2e.FIXED_SCALE = None


class ScaledGame(e2e.E2E):
    def phases(self):
        # The game itself; the screens around it are tried at their own size by e2e.py.
        return super().phases()[:6] + [("help screen over the layout's middle", self.phase_help_middle, False),
                                        ("files", self.phase_files, False)]

    def phase2_game_window(self):
        note = super().phase2_game_window()
        # Found by its colour, not by the place the test expects it: the digit panel lies where the
        # layout in the middle of the window puts it, and the scene runs on around it.
        g = self.s.info(self.game)
        img = self.game_shot("centred", keep=True)
        img.ox = img.oy = 0
        left, right, top = self.teal_run(img)
        # The panel spans the layout's width in its middle, and lies 368 of the layout's pixels down.
        middle, oy = (left + right) / 2, top - e2e.PANEL[1]
        check(abs(middle - g["w"] / 2) <= 4 * FACTOR + 2 and abs(oy + px(e2e.LAYOUT_H) / 2 - g["h"] / 2) <= 4 * FACTOR + 12,
              f"the digit panel spans {left}..{right} from {top} down in a {g['w']}x{g['h']} window: the layout is"
              f" not in its middle ({img.path})")
        ox = left - e2e.PANEL[0]
        check(ox > 200, f"the layout is not moved to the middle of the wide window ({img.path})")
        grey = [(x, y) for x, y in ((5, 5), (g["w"] - 6, g["h"] // 2), (ox // 2, g["h"] - 6), (g["w"] // 2, 5))
                if max(abs(c - 224) for c in img.pixel(x, y)) <= 2]
        check(not grey, f"flat window grey at {grey} around the layout ({img.path})")
        return f"{note}; digit panel from ({left}, {top})"

    @staticmethod
    def teal_run(img):
        """Where the first long run of teal starts and ends, and its row: the digit panel's top."""
        for y in range(img.h):
            row = [x for x, _, r, g, b in img.pixels((0, y, img.w, 1))
                   if abs(r - e2e.TEAL[0]) <= 8 and abs(g - e2e.TEAL[1]) <= 8 and abs(b - e2e.TEAL[2]) <= 8]
            if len(row) > 600:
                return row[0], row[-1], y
        check(False, f"no digit panel on the screen ({img.path})")

    def pointer_caged(self, what):
        super().pointer_caged(what)
        # The cage is the digit panel's own window, in the screen's pixels: pushed towards the
        # screen's corners, the pointer stops at the panel's corners.
        x, y, w, h = self.panel_on_screen()
        for target, corner in (((e2e.SCREEN_W - 1, e2e.SCREEN_H - 1), (x + w - 1, y + h - 1)), ((0, 0), (x, y))):
            self.s.move(*target)
            px, py = self.s.pointer()
            check(abs(px - corner[0]) <= 1 and abs(py - corner[1]) <= 1,
                  f"{what}: pushed to {target}, the pointer stops at ({px}, {py}), not at the digit panel's"
                  f" corner {corner}")


def main():
    scale_layout()
    return e2e.run_main("e2e_scale", "e2e_scale.py <program file>", e2e.TOOLS, ScaledGame)


if __name__ == "__main__":
    sys.exit(main())
