#!/usr/bin/python3
"""What a screen reader meets in Reken-uil, read through AT-SPI on a real accessibility bus.

Runs the program under Xvfb and openbox on a session bus of its own (start it with
dbus-run-session), with the toolkit's accessibility always on. Walks the tree of the game screen,
checks names, roles and actions, solves one column by AT-SPI actions alone (Press on a mark, then
Press on digit buttons), hears the points and the status sentence change, and reads the info
screen's links, the score board's table and the help text.

Usage: dbus-run-session -- /usr/bin/python3 a11y.py <program file>
Needs: python3-pyatspi (Debian's python3), at-spi2-core, dbus, and what e2e.py needs.
"""

import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)) + "/../e2e")
import e2e  # noqa: E402  (the X server, window manager and process handling of the end-to-end test)
from e2e import Failure, check, wait_for  # noqa: E402

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

GAME_TITLE = "  REKEN-UIL met ... ANNA"
TOOL_TIPS = ["INFO : over KLAVER", "MUZIEK : aan / uit", "ACHTERGRONDMUZIEK wisselen", "HELP : Uitleg",
             "Het PUNTENBORD tonen", "INSTELLINGEN", "AFSLUITEN"]
N = 4


def fresh(node):
    try:
        node.clearCache()
    except Exception:
        pass
    return node


def walk(node, depth=0):
    """Every node below node, depth first; nodes that vanish on the way are left out."""
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is None:
            continue
        yield child
        if depth < 30:
            yield from walk(child, depth + 1)


def named(root, predicate):
    return [n for n in walk(root) if predicate(fresh(n).name or "")]


def role(node):
    return node.getRole()


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    check("press" in names, f"{node.name!r} offers no Press action, only {names}")
    action.doAction(names.index("press"))


def enabled(node):
    return fresh(node).getState().contains(pyatspi.STATE_ENABLED)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def program():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "Reken-uil":
            return a
    return None


def frame(title):
    """The program's window of that title, while it is shown."""
    a = program()
    if a is None:
        return None
    fresh(a)
    for i in range(a.childCount):
        f = a.getChildAtIndex(i)
        if f is not None and fresh(f).name == title and fresh(f).getState().contains(pyatspi.STATE_SHOWING):
            return f
    return None


def answer_name_prompt(name):
    """Types the name into the start-up prompt and presses OK, by AT-SPI alone."""
    prompt = wait_for("the name prompt on the accessibility bus", lambda: frame("WELKOM BIJ REKEN-UIL"), 30, 0.3)
    texts = [n for n in walk(prompt) if role(n) == pyatspi.ROLE_TEXT]
    check(len(texts) == 1, f"the name prompt has {len(texts)} text fields")
    texts[0].queryEditableText().setTextContents(name)
    ok = [n for n in walk(prompt) if fresh(n).name == "OK"]
    check(len(ok) == 1, "the name prompt has no OK button")
    press(ok[0])


def finish(name, tmp, ok, left):
    """Reports processes left running, keeps the test's files on a failure; returns the exit status."""
    if left:
        print(f"{name}: still running after stop: {left}")
        ok = False
    if ok:
        shutil.rmtree(tmp, ignore_errors=True)
        return 0
    log = os.path.join(tmp, "logs", "rekenuil.log")
    if os.path.exists(log):
        with open(log, errors="replace") as f:
            print(f.read()[-2000:])
    print(f"{name}: files kept in {tmp}")
    return 1


def run_on_bus(name, tools, make):
    """The command line of a test that needs a session bus of its own."""
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print(f"{name}: run me under dbus-run-session", file=sys.stderr)
        return 1
    return e2e.run_main(name, f"{name}.py <program file>", tools, make)


class A11y:
    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.tmp = tempfile.mkdtemp(prefix="rekenuil-a11y-")
        self.s = e2e.Session(self.tmp)
        self.events = []
        self.failures = []

    # --- finding the program and its windows

    def frame(self, title):
        return frame(title)

    def one(self, root, name, what=None):
        found = named(root, lambda n: n == name)
        check(len(found) == 1, f"{what or name!r}: {len(found)} nodes named so")
        return found[0]

    # --- steps

    def start(self):
        cwd = os.path.join(self.tmp, "program")
        e2e.copy_program(self.program, cwd)
        self.s.start_x()
        env = dict(self.s.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.proc = self.s.spawn("rekenuil", [os.path.join(cwd, os.path.basename(self.program))], cwd=cwd, env=env)
        pyatspi.Registry.registerEventListener(self.heard, "object:property-change:accessible-name")

    def heard(self, event):
        try:
            self.events.append(event.source.name or "")
        except Exception:
            pass

    def name_prompt(self):
        answer_name_prompt("anna")
        return wait_for("the game screen", lambda: self.frame(GAME_TITLE), 20, 0.3)

    def check_tree(self, game):
        nodes = [(fresh(n).name or "", role(n), n) for n in walk(game)]
        by_name = {}
        for name, r, n in nodes:
            by_name.setdefault(name, []).append((r, n))
        for d in range(10):
            found = by_name.get(f"Cijfer {d}", [])
            check([r for r, _ in found] == [pyatspi.ROLE_PUSH_BUTTON], f"digit button {d}: {found}")
            check(not enabled(found[0][1]), f"digit button {d} can be pressed before a mark is chosen")
        for tip in TOOL_TIPS:
            found = by_name.get(tip, [])
            check([r for r, _ in found] == [pyatspi.ROLE_PUSH_BUTTON], f"toolbar picture {tip!r}: {found}")
        marks = [(name, n) for name, r, n in nodes if name.startswith("Vraagteken")]
        check(len(marks) == N, f"{len(marks)} waiting marks: {[m for m, _ in marks]}")
        for name, n in marks:
            check(re.fullmatch(r"Vraagteken, kolom [1-4] van rechts, (bovenste|onderste) getal", name),
                  f"a mark is named {name!r}")
            check(role(n) == pyatspi.ROLE_PUSH_BUTTON, f"{name!r} is a {n.getRoleName()}")
        columns = sorted(int(re.search(r"kolom (\d)", m).group(1)) for m, _ in marks)
        check(columns == [1, 2, 3, 4], f"the marks stand in the columns {columns}")
        shown = [name for name, r, n in nodes if re.fullmatch(r"[1-9], kolom [1-4] van rechts, \w+ getal", name)]
        check(len(shown) == N, f"the shown digits are named {shown}")
        sums = [name for name, r, n in nodes if name.startswith("De som: ")]
        check(len(sums) == 1, f"the whole sum is read as {sums}")
        status = [name for name, r, n in nodes if name.startswith("Er werden reeds")]
        check(status == ["Er werden reeds 0 sommen juist opgelost. Je behaalde al 0 punten."],
              f"the status sentence reads {status}")
        check("Je punten : 0" in by_name, "the points cannot be read")
        return sums[0]

    def solve_units(self, game, sum_text):
        # "De som: a b c d plus e f g h is r r r r r": the units column, with one place hidden.
        m = re.fullmatch(r"De som: (.+) plus (.+) is (.+)", sum_text)
        check(m, f"the sum reads {sum_text!r}")
        top, bottom, result = (g.split(" ") for g in m.groups())
        shown = int(top[-1] if top[-1] != "vraagteken" else bottom[-1])
        right = (int(result[-1]) - shown) % 10
        mark = named(game, lambda n: n.startswith("Vraagteken, kolom 1 van rechts"))
        check(len(mark) == 1, f"the units column has {len(mark)} marks")
        mark = mark[0]
        place = mark.name.split(", ", 1)[1]
        self.events.clear()
        press(mark)
        wait_for("the digit buttons to be enabled after Press on the mark",
                 lambda: enabled(self.one(game, "Cijfer 5")), 5)
        check(not any("press" == a.lower() for a in self.action_names(mark)),
              "the chosen mark still offers Press")
        # The digit the sum needs, worked out from what the reader hears of it.
        press(self.one(game, f"Cijfer {right}"))
        try:
            wait_for("the units place to show its digit", lambda: fresh(mark).name == f"{right}, {place}", 5)
        except Failure:
            raise Failure(f"after Press on Cijfer {right} the units place reads {fresh(mark).name!r}")
        wait_for("the points to read 1", lambda: named(game, lambda n: n == "Je punten : 1"), 5)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and not ("Je punten : 1" in self.events and
                                                   any(e.endswith("Je behaalde al 1 punt.") for e in self.events)):
            pump()
            time.sleep(0.05)
        check("Je punten : 1" in self.events, f"no change of the points was heard: {self.events}")
        check(any(e.endswith("Je behaalde al 1 punt.") for e in self.events),
              f"no change of the status sentence was heard: {self.events}")
        return right

    def action_names(self, node):
        try:
            a = node.queryAction()
            return [a.getName(i) for i in range(a.nActions)]
        except NotImplementedError:
            return []

    def info_screen(self, game):
        press(self.one(game, "INFO : over KLAVER"))
        info = wait_for("the info screen", lambda: self.frame("   KLAVER - Uw partner in educatieve software"), 10, 0.3)
        links = [n for n in walk(info) if role(n) == pyatspi.ROLE_LINK]
        names = sorted(fresh(n).name for n in links)
        check(names == ["E-mail : info@klaver-educatief.nl", "Website : https://www.klaver-educatief.nl"],
              f"the info screen's links are {names}")
        for n in links:
            check("press" in [a.lower() for a in self.action_names(n)], f"the link {n.name!r} cannot be opened")
        back = named(info, lambda n: n.startswith("Ik heb de overeenkomst"))
        check(len(back) == 1, "no way back on the info screen")
        press(back[0])
        return wait_for("the game screen back", lambda: self.frame(GAME_TITLE), 10, 0.3)

    def score_board(self, game):
        press(self.one(game, "Het PUNTENBORD tonen"))
        board = wait_for("the score board", lambda: self.frame("   DE BESTE RESULTATEN BIJ REKEN-UIL"), 10, 0.3)
        tables = [n for n in walk(board) if role(n) == pyatspi.ROLE_TABLE]
        check(len(tables) == 1, f"the score board has {len(tables)} tables")
        t = tables[0].queryTable()
        check((t.nRows, t.nColumns) == (5, 4), f"the table has {t.nRows} rows and {t.nColumns} columns")
        heads = [t.getColumnDescription(k) for k in range(4)]
        check(heads == ["Naam", "Aantal sommen", "Aantal cijfers", "Punten"], f"the columns are {heads}")
        first = [fresh(t.getAccessibleAt(0, k)).name for k in range(4)]
        check(first == ["UIL", "12", "4", "25"], f"the best result reads {first}")
        press(self.one(board, "Sluiten"))
        return wait_for("the game screen back", lambda: self.frame(GAME_TITLE), 10, 0.3)

    def help_screen(self, game):
        press(self.one(game, "HELP : Uitleg"))
        helps = wait_for("the help screen", lambda: self.frame("   UITLEG  BIJ  REKEN-UIL"), 10, 0.3)
        text = self.one(helps, "Uitleg bij Reken-uil", "the help text")
        check("WELKOM BIJ REKEN-UIL" in (fresh(text).description or ""),
              f"the help text cannot be read: {text.description!r}")

    def main(self):
        t0 = time.monotonic()
        try:
            self.start()
            game = self.name_prompt()
            sum_text = self.check_tree(game)
            right = self.solve_units(game, sum_text)
            game = self.info_screen(game)
            game = self.score_board(game)
            self.help_screen(game)
            print(f"a11y: ok in {time.monotonic() - t0:.0f} s: {sum_text!r}, units digit {right} by Press alone")
            ok = True
        except Failure as e:
            print(f"a11y: FAILED: {e}")
            ok = False
        finally:
            left = self.s.stop_all()
        return finish("a11y", self.tmp, ok, left)


if __name__ == "__main__":
    sys.exit(run_on_bus("a11y", e2e.TOOLS, A11y))
