"""Checks the delivered files: tunes rendered through FluidSynth and measured with
sox, the sound effects, the mascot animations' frame separators, picture sizes,
the twice-size twins of the pictures and the text files. Prints one line per file and exits non-zero on any fault."""
import array
import os
import struct
import subprocess
import sys
import tempfile

from .gif import separator_faults

SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
TUNES = ["cooleys", "wilucome", "ballet", "highreel", "furelise2", "duits", "singingrain", "pipeswed"]
PICTURES = {"Beeld/uil01.jpg": (800, 600), "Beeld/uil01_rand.jpg": (1600, 1200), "Beeld/uil02.gif": (593, 441), "Beeld/scores.gif": (774, 544),
            "ui/klaver.png": (217, 145), "ui/hand.png": (32, 32)}
PICTURES.update({f"ui/tb_{n}.png": (42, 42) for n in
                 ("info", "muziek", "muziek2", "help", "scores", "instellen", "sluiten")})
PICTURES.update({f"ui/rekenuil-{s}.png": (s, s) for s in (16, 32, 48, 64, 128, 256)})


def sox_levels(wav):
    out = subprocess.run(["sox", wav, "-n", "stats"], capture_output=True, text=True).stderr
    vals = {}
    for line in out.splitlines():
        parts = line.rsplit(None, 1)
        if len(parts) == 2 and parts[0].startswith(("Pk lev dB", "RMS lev dB")):
            vals[parts[0].split()[0]] = float(parts[1].replace("-inf", "-999"))
    return vals["Pk"], vals["RMS"]


def quiet_seconds(wav, until):
    """Whole seconds, from the second one up to `until`, whose level stays below -55 dBFS."""
    raw = subprocess.run(["sox", wav, "-r", "4000", "-c", "1", "-t", "s16", "-"],
                         capture_output=True, check=True).stdout
    pcm = array.array("h", raw)
    quiet = []
    for s in range(1, min(until, len(pcm) // 4000)):
        block = pcm[s * 4000:(s + 1) * 4000]
        rms = (sum(v * v for v in block) / len(block)) ** 0.5
        if rms < 32768 * 10 ** (-55 / 20):
            quiet.append(s)
    return quiet


def midi_seconds(path):
    """Length of a MIDI file in seconds, following its tempo changes."""
    data = open(path, "rb").read()
    _, _, ntrk, tpq = struct.unpack(">IHHH", data[4:14])
    pos, events = 14, []
    for _ in range(ntrk):
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        trk, i, tick, status = data[pos + 8:pos + 8 + length], 0, 0, 0
        while i < len(trk):
            delta = 0
            while True:
                b = trk[i]
                i += 1
                delta = (delta << 7) | (b & 0x7F)
                if b < 0x80:
                    break
            tick += delta
            if trk[i] == 0xFF:
                kind, n = trk[i + 1], trk[i + 2]
                if kind == 0x51:
                    events.append((tick, int.from_bytes(trk[i + 3:i + 6], "big")))
                i += 3 + n
            else:
                status = trk[i] if trk[i] & 0x80 else status
                i += (1 if trk[i] & 0x80 else 0) + (1 if status & 0xF0 in (0xC0, 0xD0) else 2)
        events.append((tick, None))
        pos += 8 + length
    end = max(t for t, _ in events)
    secs, last, tempo = 0.0, 0, 500000
    for t, us in sorted((e for e in events if e[1]), key=lambda e: e[0]):
        secs += (t - last) * tempo / tpq / 1e6
        last, tempo = t, us
    return secs + (end - last) * tempo / tpq / 1e6


def check_tunes(root, faults, tmp):
    for name in TUNES:
        mid = os.path.join(root, "Geluid", name + ".mid")
        wav = os.path.join(tmp, name + ".wav")
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "1.0", "-r", "44100", "-F", wav, SOUNDFONT, mid],
                       check=True, capture_output=True)
        secs = midi_seconds(mid)
        pk, rms = sox_levels(wav)
        quiet = quiet_seconds(wav, int(secs))
        print(f"tune  {name:12s} {secs:5.1f} s  peak {pk:6.1f} dBFS  RMS {rms:6.1f} dBFS"
              + (f"  silent at {quiet[:5]} s" if quiet else ""))
        if not 30 <= secs <= 90:
            faults.append(f"{name}: {secs:.1f} s long")
        if pk >= -1.0:
            faults.append(f"{name}: clips (peak {pk} dBFS at full synth gain)")
        if not -36 <= rms <= -10:
            faults.append(f"{name}: RMS {rms} dBFS out of range")
        if quiet:
            faults.append(f"{name}: silent seconds {quiet}")


def check_effects(root, faults):
    import wave
    for name, lo, hi in (("goed", 0.8, 1.3), ("fout", 0.2, 0.5)):
        path = os.path.join(root, "Geluid", name + ".wav")
        with wave.open(path) as w:
            secs = w.getnframes() / w.getframerate()
            ok = w.getsampwidth() == 2 and w.getframerate() in (22050, 44100)
        pk, rms = sox_levels(path)
        print(f"sound {name:12s} {secs:5.2f} s  peak {pk:6.1f} dBFS  RMS {rms:6.1f} dBFS")
        if not ok or not lo <= secs <= hi or pk >= 0 or rms < -40:
            faults.append(f"{name}.wav: format, length or level wrong")


def gif_frames(data):
    """(delays of the graphic control extensions, loop extension present), walking the blocks."""
    packed = data[10]
    pos = 13 + (3 << ((packed & 7) + 1) if packed & 0x80 else 0)
    delays, loop = [], False
    while data[pos] != 0x3B:
        if data[pos] == 0x21:
            label = data[pos + 1]
            if label == 0xF9:
                delays.append(data[pos + 4] | data[pos + 5] << 8)
            if label == 0xFF and data[pos + 3:pos + 14] == b"NETSCAPE2.0":
                loop = True
            pos += 2
        else:  # image descriptor, optional local table, LZW data
            lpacked = data[pos + 9]
            pos += 10 + (3 << ((lpacked & 7) + 1) if lpacked & 0x80 else 0) + 1
        while data[pos]:
            pos += data[pos] + 1
        pos += 1
    return delays, loop


def check_mascots(root, faults):
    for name in ("knul", "knul2", "knul3"):
        path = os.path.join(root, "Beeld", name + ".gif")
        data = open(path, "rb").read()
        delays, loop = gif_frames(data)
        sep = separator_faults(data, len(delays))
        size = struct.unpack("<HH", data[6:10])
        print(f"gif   {name:12s} {len(delays)} frames, delays {min(delays)}..{max(delays)}, "
              f"{len(data) // 1024} KB, separators {'ok' if not sep else sep}")
        if not 8 <= len(delays) <= 16 or min(delays) < 8 or max(delays) > 30 or not loop \
                or sep or len(data) >= 150 * 1024 or size != (158, 191):
            faults.append(f"{name}.gif breaks the mascot rules")


def check_pictures(root, faults):
    for rel, size in PICTURES.items():
        out = subprocess.run(["identify", "-format", "%w %h\n", os.path.join(root, rel)],
                             capture_output=True, text=True).stdout.split()
        if tuple(map(int, out[:2] or (0, 0))) != size:
            faults.append(f"{rel}: size {out[:2]} instead of {size}")


def twin(rel):
    stem, ext = os.path.splitext(rel)
    return f"{stem}@2x{ext}"


def picture_facts(path):
    """(width, height, delays, loops): delays and the loop flag only for a GIF."""
    data = open(path, "rb").read()
    if data[:6] in (b"GIF87a", b"GIF89a"):
        return (*struct.unpack("<HH", data[6:10]), *gif_frames(data))
    out = subprocess.run(["identify", "-format", "%w %h\n", path], capture_output=True, text=True).stdout.split()
    return int(out[0]), int(out[1]), [], False


def check_twins(root, faults):
    """Every picture the program shows has a rendering at twice its size beside it (name@2x.ext), with
    the same frames, delays and looping; the program icon alone is the desktop's to scale."""
    for folder in ("Beeld", "ui"):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            rel = f"{folder}/{name}"
            if "@" in name or name.startswith("rekenuil") or not name.endswith((".gif", ".jpg", ".png")):
                continue
            if not os.path.exists(os.path.join(root, twin(rel))):
                faults.append(f"{rel}: no {twin(rel)}")
                continue
            w, h, delays, loops = picture_facts(os.path.join(root, rel))
            w2, h2, delays2, loops2 = picture_facts(os.path.join(root, twin(rel)))
            print(f"twin  {twin(rel):24s} {w2} x {h2}, {max(1, len(delays2))} frames")
            if (w2, h2) != (2 * w, 2 * h):
                faults.append(f"{twin(rel)}: {w2} x {h2} is not twice {w} x {h}")
            if delays2 != delays or loops2 != loops:
                faults.append(f"{twin(rel)}: frames or delays {delays2} differ from {delays}")
            elif delays and separator_faults(open(os.path.join(root, twin(rel)), "rb").read(), len(delays)):
                faults.append(f"{twin(rel)}: frame separators")


def main(root):
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        check_tunes(root, faults, tmp)
    check_effects(root, faults)
    check_mascots(root, faults)
    check_pictures(root, faults)
    check_twins(root, faults)
    for f in faults:
        print("FAULT:", f)
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
