#!/usr/bin/env python3
"""Whole-program figures for Reken-uil under Xvfb, side by side with a bare Qt window.

Usage: bench/measure.py BUILD_DIR [--runs N] [--idle-seconds S] [--idle-runs K] [--screen WxH]
                        [--before OTHER_BUILD_DIR] [--polling]

1. Start-up: from starting the process to its first window being mapped, for the game (the
   splash) and for bench/bare_window, measured the same way and in turns, median of N. The moment
   the window is mapped comes from the X server itself (bench/eerste_venster); --polling asks
   xdotool every 2 ms instead, as the older figures in docs/performance.md were taken.
2. Idle: the bare window and the game screen left alone for S seconds each (only the title
   scrolls and the mascot moves): CPU as a share of one core, wake-ups a second (context switches
   of all threads, from /proc, with the threads that cause them), resident memory now and at peak.
   The game runs with its music on, with the music turned off (Ctrl+M), and from a folder without
   tunes. The bare window also runs with the game's scrolling title: what any title that scrolls
   costs under this window manager. The music-off game and the scrolling bare window run K times
   in turn; a virtual machine's neighbours make single runs of so idle a program vary by a factor
   of two, so their median and range are reported. With --before, the music-off game of another
   build (the program before a change) runs in the same turns.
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


def start_x(screen="1366x768"):
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", screen + "x24", "-nolisten", "tcp"],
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


def time_to_window(watcher, cmd, env, cwd, drawn=False):
    """Seconds from starting cmd to its first window mapped, or mapped and drawn, as the X server
    tells it (watcher is bench/eerste_venster)."""
    r = subprocess.run([watcher] + (["--getekend"] if drawn else []) + cmd, env=env, cwd=cwd, stderr=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       text=True, timeout=30)
    if r.returncode != 0:
        raise RuntimeError("no window for " + cmd[0])
    return float(r.stdout) / 1000


def time_to_window_polling(watcher, cmd, env, cwd, drawn=False):
    """The same by asking xdotool every 2 ms, as the older figures were taken: the polling takes a
    processor of its own and sees the window up to some milliseconds late."""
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
    """CPU time of all the process's threads, from the scheduler's own accounting (nanoseconds,
    /proc/PID/task/TID/schedstat); the clock-tick counts in /proc/PID/stat are samples, too coarse
    for a program that wakes for a fraction of a millisecond at a time. Threads that ended are
    counted in /proc/PID/stat only, which is used when schedstat is missing."""
    total = 0
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                    total += int(f.read().split()[0])
            except FileNotFoundError:
                pass  # the thread ended meanwhile
        return total / 1e9
    except (FileNotFoundError, IndexError, ValueError):
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_kib(pid, key):
    """VmRSS (resident now) or VmHWM (peak resident) of a process."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def thread_switches(pid):
    """Context switches, voluntary and involuntary, of every thread: {tid: (name, count)}.
    Each one is a time the thread was put to sleep or taken off the core, so their growth is the
    number of wake-ups."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            count = 0
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        count += int(line.split()[1])
            out[tid] = (name, count)
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return out


def watch(pid, seconds):
    """CPU share of one core, wake-ups a second (whole process and per thread name), resident memory."""
    c0, s0, t0 = cpu_seconds(pid), thread_switches(pid), time.time()
    time.sleep(seconds)
    c1, s1, t1 = cpu_seconds(pid), thread_switches(pid), time.time()
    span = t1 - t0
    per_name = {}
    for tid, (name, count) in s1.items():
        per_name[name] = per_name.get(name, 0) + count - s0.get(tid, (name, 0))[1]
    return {"cpu": (c1 - c0) / span * 100, "wakeups": sum(per_name.values()) / span,
            "threads": {n: c / span for n, c in sorted(per_name.items(), key=lambda kv: -kv[1]) if c},
            "rss": memory_kib(pid, "VmRSS") / 1024, "peak": memory_kib(pid, "VmHWM") / 1024, "seconds": span}


def report(label, m):
    busiest = ", ".join(f"{n} {w:.1f}" for n, w in list(m["threads"].items())[:6])
    print(f"{label}: {m['cpu']:.2f}% of one core, {m['wakeups']:.1f} wake-ups/s over {m['seconds']:.0f} s; "
          f"resident {m['rss']:.1f} MiB (peak {m['peak']:.1f} MiB)\n    wake-ups/s by thread: {busiest or 'none'}")


def report_series(label, runs, bare):
    if not runs:  # --idle-runs 0
        return
    cpu = [m["cpu"] for m in runs]
    wake = [m["wakeups"] for m in runs]
    rss = [m["rss"] for m in runs]
    print(f"{label}, {len(runs)} runs: median {statistics.median(cpu):.2f}% of one core "
          f"(range {min(cpu):.2f}-{max(cpu):.2f}), {statistics.median(wake):.1f} wake-ups/s; "
          f"resident {statistics.median(rss):.1f} MiB, {statistics.median(rss) / bare['rss']:.2f} times the bare window")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--idle-seconds", type=float, default=30)
    ap.add_argument("--idle-runs", type=int, default=3)
    # The most common laptop screen, where the program draws at its own size; 1920x1080 makes it
    # scale by 1.5, and every picture and buffer grows with it.
    ap.add_argument("--screen", default="1366x768")
    ap.add_argument("--before", help="another build whose music-off game runs in the same turns")
    ap.add_argument("--polling", action="store_true",
                    help="time the start-up by polling with xdotool, as the older figures were")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    work = program_copy(build, tunes=True)
    before = program_copy(os.path.abspath(a.before), tunes=True) if a.before else None
    bare_window = os.path.join(build, "bench", "bare_window")
    watcher = os.path.join(build, "bench", "eerste_venster")
    to_window = time_to_window_polling if a.polling else time_to_window
    xvfb, wm, env = start_x(a.screen)
    print(f"screen {a.screen}")
    try:
        time.sleep(0.5)  # let the window manager take the screen before the first run
        if a.runs > 0:
            # In turns, so that a neighbour's load changing meanwhile weighs on both alike.
            # Mapped, and mapped with its inside drawn: the window manager shows a window before the
            # program has painted it, and what a program does before its first paint counts too.
            programs = {"bare": [bare_window], "plain": [bare_window, "--splash"],
                        "game": [os.path.join(work, "rekenuil")]}
            times = {(name, drawn): [] for name in programs for drawn in (False, True)}
            for _ in range(a.runs):
                for (name, drawn), found in times.items():
                    if drawn and a.polling:
                        continue
                    found.append(to_window(watcher, programs[name], env, work, drawn))
            for drawn in (False, True) if not a.polling else (False,):
                mb, mp, mg = (statistics.median(times[(n, drawn)]) * 1000 for n in ("bare", "plain", "game"))
                what = "drawn" if drawn else "first window"
                print(f"start-up to {what}: bare Qt window {mb:.0f} ms, Reken-uil splash {mg:.0f} ms "
                      f"(ratio {mg / mb:.2f}; {a.runs} runs, median)")
                print(f"    a bare Qt window showing the splash's texts and logo: {mp:.0f} ms (ratio {mp / mb:.2f})")

        bare = idle_bare([bare_window], env, work, a.idle_seconds)
        report("bare Qt window, left alone", bare)
        marquee, off, off_before = [], [], []
        for _ in range(a.idle_runs):
            print(f"    load average {os.getloadavg()[0]:.2f}")
            marquee.append(idle_bare([bare_window, "--marquee"], env, work, a.idle_seconds))
            report("bare Qt window with the scrolling title", marquee[-1])
            if before:
                off_before.append(idle_game(before, env, a.idle_seconds, True))
                report("before: game screen left alone, music turned off", off_before[-1])
            off.append(idle_game(work, env, a.idle_seconds, True))
            report("game screen left alone, music turned off", off[-1])
        report_series("bare Qt window with the scrolling title", marquee, bare)
        if before:
            report_series("before: game screen left alone, music turned off", off_before, bare)
        report_series("game screen left alone, music turned off", off, bare)
        # A program folder without its tunes runs silent.
        silent = program_copy(build, tunes=False)
        for label, folder in (("music on", work), ("no tunes found", silent)):
            m = idle_game(folder, env, a.idle_seconds, False)
            report(f"game screen left alone, {label}", m)
            print(f"    against the bare window: resident {m['rss'] / bare['rss']:.2f} times, "
                  f"{m['wakeups'] - bare['wakeups']:+.1f} wake-ups/s")
        shutil.rmtree(silent, ignore_errors=True)
    finally:
        stop(wm, xvfb)
        shutil.rmtree(work, ignore_errors=True)
        if before:
            shutil.rmtree(before, ignore_errors=True)


def program_copy(build, tunes):
    """The program and its data folders in a temporary folder, with or without the tunes."""
    work = tempfile.mkdtemp(prefix="rekenuil-measure-")
    skip = None if tunes else shutil.ignore_patterns("*.mid")
    for d in ("Beeld", "Geluid", "Data"):
        shutil.copytree(os.path.join(build, d), os.path.join(work, d), ignore=skip)
    shutil.copy2(os.path.join(build, "rekenuil"), work)
    # The sound module too (a build from before it was one has none): without it the program would
    # start and idle without its music.
    module = os.path.join(build, "rekenuil-geluid.so")
    if os.path.exists(module):
        shutil.copy2(module, work)
    return work


def idle_bare(command, env, cwd, seconds):
    p = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True)
    try:
        deadline = time.time() + 20
        while time.time() < deadline and not mapped_window_of(p.pid, env):
            time.sleep(0.05)
        time.sleep(3)  # settle as the game screen does
        return watch(p.pid, seconds)
    finally:
        stop(p)


def wait_for_window(env, name, deadline):
    while time.time() < deadline:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.05)
    return None


def idle_game(work, env, seconds, music_off):
    p = subprocess.Popen([os.path.join(work, "rekenuil")], env=env, cwd=work, stdout=subprocess.DEVNULL,
                         stderr=open(os.path.join(tempfile.gettempdir(), "rekenuil-measure.log"), "w"),
                         start_new_session=True)
    try:
        prompt = wait_for_window(env, "WELKOM BIJ REKEN-UIL", time.time() + 20)
        if not prompt:
            raise RuntimeError(f"no name prompt (program {'running' if p.poll() is None else 'ended with ' + str(p.returncode)})")
        subprocess.run(["xdotool", "windowactivate", "--sync", prompt], env=env, capture_output=True)
        subprocess.run(["xdotool", "type", "--window", prompt, "anna"], env=env)
        # Not "--window": the prompt is gone before the key is let go, and a key that is never
        # let go would go on repeating into the next run.
        subprocess.run(["xdotool", "key", "Return"], env=env)
        screen = wait_for_window(env, "REKEN-UIL met", time.time() + 20)
        if not screen:
            raise RuntimeError("no game screen")
        time.sleep(3)  # the game screen loads, the start tune opens and plays
        if music_off:
            # Ctrl+M, as the music picture does; the screen may be scaled, the key is not. The
            # pointer then rests over the window, as a child's hand leaves it.
            subprocess.run(["xdotool", "windowactivate", "--sync", screen], env=env, capture_output=True)
            subprocess.run(["xdotool", "key", "ctrl+m"], env=env)
            subprocess.run(["xdotool", "mousemove", "--window", screen, "400", "40"], env=env)
            time.sleep(6)  # what only the music needs is let go after a few seconds of silence
        return watch(p.pid, seconds)
    finally:
        stop(p)


if __name__ == "__main__":
    sys.exit(main())
