#!/usr/bin/env python3
"""Installs Reken-uil into the build's own prefix and checks what lies there: the program file, the
delivered files in its data folder, the desktop entry, icons, AppStream metainfo and man page (each
through its validator), and the program's answers on a terminal without a display.

Usage: test_install.py <build folder> <version>
Needs: cmake, desktop-file-validate (desktop-file-utils), appstreamcli (appstream), groff.
"""

import filecmp
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

from installed import APP_ID, SOURCE, desktop_entry, environment_without_display, install_fresh

sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from e2e import SOUND_MODULE, SOUND_OFF  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(args, env=None, cwd=None, timeout=20):
    def no_core_limit():
        # A crash would leave a core file here: the test looks for one.
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    try:
        return subprocess.run(args, capture_output=True, text=True, env=env, cwd=cwd, timeout=timeout,
                              preexec_fn=no_core_limit)
    except subprocess.TimeoutExpired:
        failures.append(f"{' '.join(args)} did not finish within {timeout} s")
        return None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def check_files(prefix):
    program = os.path.join(prefix, "bin", "rekenuil")
    check(os.path.isfile(program) and os.access(program, os.X_OK), f"{program} is not an executable file")
    data = os.path.join(prefix, "share", "rekenuil")
    for folder in ("Beeld", "Geluid", "Data"):
        src, dst = os.path.join(SOURCE, "assets", folder), os.path.join(data, folder)
        if not check(os.path.isdir(dst), f"{dst} is missing"):
            continue
        cmp = filecmp.dircmp(src, dst)
        check(not cmp.left_only and not cmp.right_only and not cmp.diff_files,
              f"{dst} differs from the delivered files: missing {cmp.left_only}, extra {cmp.right_only},"
              f" changed {cmp.diff_files}")
    check(not os.path.exists(os.path.join(data, "ui")), "the built-in pictures were installed as well")


def sound_modules(prefix):
    return [os.path.join(d, f) for d, _, files in os.walk(prefix) for f in files if f == SOUND_MODULE]


def check_sound_module(prefix, tmp):
    """The sound module lies in lib/.../rekenuil/, exports its factory alone, and the installed program
    loads it: SDL's disk driver starts its file when the module opens the audio device, 300 ms after
    the splash, and no line says the sound is off."""
    modules = sound_modules(prefix)
    if not check(len(modules) == 1 and os.path.relpath(modules[0], prefix).startswith("lib")
                 and os.path.basename(os.path.dirname(modules[0])) == "rekenuil",
                 f"expected one {SOUND_MODULE} in lib/.../rekenuil/, found {modules}"):
        return
    p = run(["nm", "-D", "--defined-only", modules[0]])
    exported = [line.split()[-1] for line in p.stdout.splitlines() if line.split()[1] in "TtWw"] if p else []
    check(len(exported) == 1 and exported[0].startswith("rekenuil_geluid_v"),
          f"the module exports the functions {exported}, not its factory alone")
    program = os.path.join(prefix, "bin", "rekenuil")
    home = tempfile.mkdtemp(dir=tmp)
    audio = os.path.join(home, "geluid.raw")
    env = {k: v for k, v in environment_without_display().items() if not k.startswith("XDG_")}
    # No system-wide settings of this computer either.
    env.update(QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio, HOME=home,
               XDG_RUNTIME_DIR=home, XDG_CONFIG_DIRS=os.path.join(home, "xdg"))
    app = subprocess.Popen([program], env=env, cwd=home, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, start_new_session=True)
    deadline = time.monotonic() + 20
    while not os.path.exists(audio) and app.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    opened = os.path.exists(audio)
    if app.poll() is None:
        os.killpg(app.pid, signal.SIGKILL)
    _, err = app.communicate()
    check(opened, f"the installed program opened no audio device: {err!r}")
    check(SOUND_OFF not in err, f"the installed program plays without sound: {err!r}")


def check_desktop(prefix):
    path = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
    if not check(os.path.isfile(path), f"no desktop entry {path}"):
        return
    p = run(["desktop-file-validate", path])
    check(p and p.returncode == 0 and "error" not in p.stdout.lower(),
          f"desktop-file-validate: {p and (p.stdout + p.stderr)}")
    keys = desktop_entry(prefix)
    check(keys.get("Name") == "Reken-uil", f"Name is {keys.get('Name')!r}")
    check("optellen" in keys.get("Comment", ""), f"the comment is not Dutch: {keys.get('Comment')!r}")
    categories = keys.get("Categories", "").rstrip(";").split(";")
    check(categories == ["Education", "Game", "KidsGame"], f"Categories are {categories}")
    icon = keys.get("Icon", "")
    for size in (16, 32, 48, 64, 128, 256):
        png = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps", icon + ".png")
        check(os.path.isfile(png) and png_size(png) == (size, size), f"icon {png} is missing or not {size}px")
    svg = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", icon + ".svg")
    check(os.path.isfile(svg), f"no scalable icon {svg}")
    check(keys.get("Exec", "").split()[0] == "rekenuil", f"Exec is {keys.get('Exec')!r}")


def check_metainfo(prefix):
    path = os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
    if not check(os.path.isfile(path), f"no metainfo {path}"):
        return
    p = run(["appstreamcli", "validate", "--no-net", path])
    check(p and p.returncode == 0, f"appstreamcli validate: {p and (p.stdout + p.stderr)}")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for part in ("<screenshot", "<description>", "<content_rating", f"<launchable type=\"desktop-id\">{APP_ID}"):
        check(part in text, f"the metainfo has no {part}")
    check("@PROJECT_VERSION@" not in text, "the release version was not filled in")


def check_man(prefix, version):
    path = os.path.join(prefix, "share", "man", "man6", "rekenuil.6")
    if not check(os.path.isfile(path), f"no man page {path}"):
        return
    p = run(["groff", "-man", "-Tutf8", "-ww", "-z", path])
    check(p and p.returncode == 0 and not p.stderr.strip(), f"groff warns about the man page: {p and p.stderr}")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    check("--help" in text.replace("\\-", "-") and version in text, "the man page names no --help or version")


def check_command_line(prefix, version, tmp):
    program = os.path.join(prefix, "bin", "rekenuil")
    env = environment_without_display()
    p = run([program, "--version"], env=env, cwd=tmp)
    check(p and p.returncode == 0 and p.stdout == f"Reken-uil {version}\n" and not p.stderr,
          f"--version without a display: {p and (p.returncode, p.stdout, p.stderr)}")
    p = run([program, "--help"], env=env, cwd=tmp)
    check(p and p.returncode == 0 and "--version" in p.stdout and not p.stderr,
          f"--help without a display: {p and (p.returncode, p.stdout, p.stderr)}")
    for args in (["--vrolijk"], ["-platform", "offscreen"]):
        p = run([program] + args, env=env, cwd=tmp)
        check(p and p.returncode == 2 and not p.stdout and p.stderr.count("\n") == 1 and args[0] in p.stderr,
              f"{args}: expected one line and status 2, got {p and (p.returncode, p.stdout, p.stderr)}")
    # An argument is shown with its control characters made visible, never sent to the terminal as is.
    p = run([program, "\x1b[2J\x1b]0;x\x07"], env=env, cwd=tmp)
    check(p and p.returncode == 2 and p.stderr.count("\n") == 1 and '"\\x1b[2J\\x1b]0;x\\x07"' in p.stderr
          and "\x1b" not in p.stderr and "\x07" not in p.stderr,
          f"an escape sequence as argument: {p and (p.returncode, p.stderr)}")


def free_display():
    n = 4711
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


def check_no_display(prefix, tmp):
    program = os.path.join(prefix, "bin", "rekenuil")
    display = free_display()
    runtime = tempfile.mkdtemp(dir=tmp)  # no compositor in it
    wayland = dict(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="nergens")
    for what, env, named in (("no DISPLAY", environment_without_display(), "DISPLAY"),
                             (f"DISPLAY={display}", environment_without_display(DISPLAY=display), f'"{display}"'),
                             ("QT_QPA_PLATFORM=wayland",
                              environment_without_display(QT_QPA_PLATFORM="wayland", **wayland), "Wayland"),
                             ("QT_QPA_PLATFORM=wayland;xcb",
                              environment_without_display(QT_QPA_PLATFORM="wayland;xcb", **wayland), "Wayland"),
                             ("WAYLAND_DISPLAY naming nothing", environment_without_display(**wayland), "Wayland")):
        cwd = tempfile.mkdtemp(dir=tmp)
        p = run([program], env=env, cwd=cwd)
        if not p:
            continue
        lines = p.stderr.splitlines()
        check(p.returncode == 1, f"{what}: status {p.returncode}"
              f"{' (signal ' + signal.Signals(-p.returncode).name + ')' if p.returncode < 0 else ''}, expected 1")
        check(len(lines) == 1 and "grafisch bureaublad" in lines[0] and named in lines[0],
              f"{what}: expected one line naming {named}, got {p.stderr!r}")
        cores = [n for n in os.listdir(cwd) if n.startswith("core")]
        check(not cores, f"{what}: core files {cores}")


def main():
    if len(sys.argv) != 3:
        print("usage: test_install.py <build folder> <version>", file=sys.stderr)
        return 2
    build, version = sys.argv[1], sys.argv[2]
    for tool in ("cmake", "desktop-file-validate", "appstreamcli", "groff"):
        if not shutil.which(tool):
            print(f"install: {tool} is not installed (scripts/deps.sh --tests)", file=sys.stderr)
            return 1
    tmp = tempfile.mkdtemp(prefix="rekenuil-install-")
    prefix = None
    try:
        prefix = install_fresh(build)
        steps = [("files", lambda: check_files(prefix)), ("desktop entry and icons", lambda: check_desktop(prefix)),
                 ("metainfo", lambda: check_metainfo(prefix)), ("man page", lambda: check_man(prefix, version)),
                 ("sound module", lambda: check_sound_module(prefix, tmp)),
                 ("command line", lambda: check_command_line(prefix, version, tmp)),
                 ("no display", lambda: check_no_display(prefix, tmp))]
        passed = failed = 0
        for name, step in steps:
            before = len(failures)
            step()
            if len(failures) == before:
                passed += 1
                print(f"{name}: ok")
            else:
                failed += 1
                for message in failures[before:]:
                    print(f"{name}: FAILED: {message}")
        print(f"install: {passed} passed, {failed} failed")
        return 0 if failed == 0 else 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
        if prefix:
            shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
