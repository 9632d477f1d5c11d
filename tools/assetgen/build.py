"""Entry point of make_assets.sh: makes every shipped file into the assets folder."""
import os
import shutil
import tempfile

from . import mascots, scenes, sounds, texts, tunes, ui


def main(assets):
    folders = {k: os.path.join(assets, k) for k in ("Beeld", "Geluid", "Data", "ui")}
    for path in folders.values():
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
    with tempfile.TemporaryDirectory() as tmp:
        scenes.make_all(folders["Beeld"], tmp)
        mascots.make_all(folders["Beeld"], tmp)
        ui.make_all(folders["ui"], tmp)
    sounds.make_all(folders["Geluid"])
    tunes.make_all(folders["Geluid"])
    texts.make_all(folders["Data"])
    print("assets made in", os.path.abspath(assets))
