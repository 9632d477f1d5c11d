"""What the install tests share: installing into a prefix, reading the desktop entry, and a
fingerprint of every file under a folder."""

import hashlib
import os
import shutil
import subprocess

APP_ID = "nl.klaver_educatief.rekenuil"
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def build_prefix(build):
    """The prefix the build was configured for: the installed program takes its sound module only from
    there. It must lie in the build folder, for the tests empty and fill it."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        prefix = next(line.split("=", 1)[1].strip() for line in f if line.startswith("CMAKE_INSTALL_PREFIX:"))
    if os.path.commonpath([os.path.realpath(prefix), os.path.realpath(build)]) != os.path.realpath(build):
        raise AssertionError(f"the build installs into {prefix}, outside the build folder {build}: the install tests"
                             " install only into a folder of the build (configure it without CMAKE_INSTALL_PREFIX)")
    return prefix


def install_fresh(build):
    """Installs the build into its own prefix, emptied first; returns the prefix."""
    prefix = build_prefix(build)
    shutil.rmtree(prefix, ignore_errors=True)
    install(build, prefix)
    return prefix


def install(build, prefix):
    p = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True,
                       timeout=120)
    if p.returncode != 0:
        raise AssertionError(f"cmake --install failed ({p.returncode}): {p.stdout}{p.stderr}")


def fingerprint(root):
    """Every file, link and folder under root with its kind, mode, and content hash."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for name in dirnames + filenames:
            path = os.path.join(dirpath, name)
            st = os.lstat(path)
            digest = ""
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            found[os.path.relpath(path, root)] = (st.st_mode, st.st_mtime_ns, digest)
    return found


def desktop_entry(prefix):
    """The keys of the [Desktop Entry] group of the installed desktop file."""
    path = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
    keys, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                k, v = line.split("=", 1)
                keys[k.strip()] = v.strip()
    return keys


def environment_without_display(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR")}
    env.update(extra)
    return env
