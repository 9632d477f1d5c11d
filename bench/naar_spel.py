#!/usr/bin/env python3
"""From Enter in the name prompt to the game screen mapped, under Xvfb, for a learning record of a
given size and for a record that another program holds.

Usage: bench/naar_spel.py BUILD_DIR [--runs N] [--answers 0,1000000] [--held]

The record lies beside the program (a copy of the program folder, as measure.py makes), filled once
per size with first answers of ANNA (the store itself is made by the program, so its schema is the
program's own). Each run starts the program, waits for the prompt, types the name and presses Enter;
the clock runs from handing Enter to the X server until xdotool finds the game screen's window
visible, asked every 2 ms (so up to a few milliseconds late). With --held a second connection holds
the record with an exclusive lock, as `sqlite3` can, for the whole run. Median and range of N runs.
"""
import argparse
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import program_copy, start_x, stop, wait_for_window  # noqa: E402


def make_store(work, env):
    """Lets the program make its own store, then leaves it."""
    store = os.path.join(work, "Data", "voortgang.sqlite")
    p = subprocess.Popen([os.path.join(work, "rekenuil")], env=env, cwd=work, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(store):
                with sqlite3.connect(store, timeout=5) as db:
                    if db.execute("PRAGMA user_version").fetchone()[0] > 0:
                        return store
            time.sleep(0.1)
        raise RuntimeError("the program made no store")
    finally:
        stop(p)


def fill(store, answers):
    db = sqlite3.connect(store)
    db.execute("DELETE FROM antwoord")
    day = 24 * 3600 * 1000
    now = int(time.time() * 1000)
    start = now - 365 * day
    rows = ((start + i * (365 * day // max(answers, 1)), "ANNA", 4, 1 + i % 4, "boven" if i % 2 else "onder",
             i % 3 == 0, i % 5 == 0, 5, 5 if i % 4 else 6, i % 4 != 0, 1500 + i % 3000, 1)
            for i in range(answers))
    db.executemany("INSERT INTO antwoord (tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit,"
                   " gegeven, juist, goed, ms, eerste) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
    db.commit()
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()


def hold(store):
    db = sqlite3.connect(store, isolation_level=None)
    db.execute("PRAGMA locking_mode=EXCLUSIVE")
    db.execute("BEGIN EXCLUSIVE")
    db.execute("DELETE FROM som WHERE 0")
    return db


def enter_to_game(work, env):
    p = subprocess.Popen([os.path.join(work, "rekenuil")], env=env, cwd=work, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        prompt = wait_for_window(env, "WELKOM BIJ REKEN-UIL", time.time() + 30)
        if not prompt:
            raise RuntimeError("no name prompt")
        subprocess.run(["xdotool", "windowactivate", "--sync", prompt], env=env, capture_output=True)
        subprocess.run(["xdotool", "type", "--window", prompt, "anna"], env=env)
        time.sleep(0.3)
        t0 = time.perf_counter()
        subprocess.run(["xdotool", "key", "Return"], env=env)
        deadline = t0 + 30
        while time.perf_counter() < deadline:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "REKEN-UIL met"], env=env,
                                 capture_output=True, text=True).stdout.split()
            if out:
                return time.perf_counter() - t0
            time.sleep(0.002)
        raise RuntimeError("no game screen")
    finally:
        stop(p)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--answers", default="0,1000000")
    ap.add_argument("--held", action="store_true")
    a = ap.parse_args()
    work = program_copy(os.path.abspath(a.build), tunes=False)
    xvfb, wm, env = start_x()
    try:
        time.sleep(0.5)
        store = make_store(work, env)
        for n in (int(x) for x in a.answers.split(",")):
            fill(store, n)
            cases = [("free", False)] + ([("held", True)] if a.held else [])
            for label, held in cases:
                lock = hold(store) if held else None
                try:
                    ms = [enter_to_game(work, env) * 1000 for _ in range(a.runs)]
                finally:
                    if lock:
                        lock.close()
                print(f"{n} answers, store {label}: Enter to game screen {statistics.median(ms):.0f} ms "
                      f"(range {min(ms):.0f}-{max(ms):.0f}, {a.runs} runs, load {os.getloadavg()[0]:.1f})")
    finally:
        stop(wm, xvfb)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
