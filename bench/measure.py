#!/usr/bin/env python3
"""Whole-program figures for Reken-uil under Xvfb, side by side with a bare Qt window.

Usage: bench/measure.py BUILD_DIR [--runs N] [--idle-seconds S]

1. Start-up: from starting the process to its first window being mapped, for the game (the
   splash) and for bench/bare_window, measured the same way (polling the X server), median of N.
2. Idle: CPU used by the game screen over S seconds while only its title scrolls and the mascot
   moves, as a share of one core; peak resident memory.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def start_x():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(w)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        display += chunk
    os.close(r)
    env = dict(os.environ, DISPLAY=":" + display.decode().strip(), QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy")
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          start_new_session=True)
    return xvfb, wm, env


def stop(*procs):
    for p in procs:
        if p and p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.wait()


def mapped_window_of(pid, env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def time_to_window(cmd, env, cwd):
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True)
    try:
        deadline = t0 + 20
        while time.perf_counter() < deadline:
            if mapped_window_of(p.pid, env):
                return time.perf_counter() - t0
            time.sleep(0.002)
        raise RuntimeError("no window for " + cmd[0])
    finally:
        stop(p)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--idle-seconds", type=float, default=30)
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    work = tempfile.mkdtemp(prefix="rekenuil-measure-")
    for d in ("Beeld", "Geluid", "Data"):
        shutil.copytree(os.path.join(build, d), os.path.join(work, d))
    shutil.copy2(os.path.join(build, "rekenuil"), work)
    xvfb, wm, env = start_x()
    try:
        time.sleep(0.5)  # let the window manager take the screen before the first run
        bare = [time_to_window([os.path.join(build, "bench", "bare_window")], env, work) for _ in range(a.runs)]
        game = [time_to_window([os.path.join(work, "rekenuil")], env, work) for _ in range(a.runs)]
        mb, mg = statistics.median(bare) * 1000, statistics.median(game) * 1000
        print(f"start-up to first window: bare Qt window {mb:.0f} ms, Reken-uil splash {mg:.0f} ms "
              f"(ratio {mg / mb:.2f}; {a.runs} runs, median)")

        # Tunes are looked up in the current directory: from an empty one the game runs silent.
        silent = tempfile.mkdtemp(prefix="rekenuil-silent-")
        for label, cwd in (("with music", work), ("without music", silent)):
            idle(work, cwd, env, a.idle_seconds, label)
        shutil.rmtree(silent, ignore_errors=True)
    finally:
        stop(wm, xvfb)
        shutil.rmtree(work, ignore_errors=True)


def idle(work, cwd, env, seconds, label):
        p = subprocess.Popen([os.path.join(work, "rekenuil")], env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                             stderr=open(os.path.join(tempfile.gettempdir(), "rekenuil-measure.log"), "w"),
                             start_new_session=True)
        try:
            deadline = time.time() + 20
            prompt = None
            while time.time() < deadline and not prompt:
                out = subprocess.run(["xdotool", "search", "--name", "WELKOM BIJ REKEN-UIL"], env=env,
                                     capture_output=True, text=True).stdout.split()
                prompt = out[0] if out else None
                time.sleep(0.05)
            if not prompt:
                raise RuntimeError(f"no name prompt (program {'running' if p.poll() is None else 'ended with ' + str(p.returncode)})")
            subprocess.run(["xdotool", "windowactivate", "--sync", prompt], env=env, capture_output=True)
            subprocess.run(["xdotool", "type", "--window", prompt, "anna"], env=env)
            # Not "--window": the prompt is gone before the key is let go, and a key that is never
            # let go would go on repeating into the next run.
            subprocess.run(["xdotool", "key", "Return"], env=env)
            time.sleep(3)  # the game screen loads and settles
            c0, t0 = cpu_seconds(p.pid), time.time()
            time.sleep(seconds)
            c1, t1 = cpu_seconds(p.pid), time.time()
            share = (c1 - c0) / (t1 - t0) * 100
            print(f"idle game screen {label}: {share:.2f}% of one core over {t1 - t0:.0f} s "
                  f"(title marquee and mascot running); peak resident memory {peak_rss_kib(p.pid) / 1024:.1f} MiB")
        finally:
            stop(p)


if __name__ == "__main__":
    sys.exit(main())
