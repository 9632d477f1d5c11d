"""The two sound effects, synthesised: a happy jingle and a soft "oops"."""
import math
import os
import struct
import wave

RATE = 22050


def _tone(freq, start, dur, amp, decay, buf, glide=0.0, attack=0.008):
    """Adds a bell-like tone (fundamental with two soft overtones) into buf."""
    first = int(start * RATE)
    phase = 0.0
    for n in range(int(dur * RATE)):
        t = n / RATE
        f = freq * (1 + glide * t / dur)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        tail = min(1.0, (dur - t) / 0.02)  # no click at the end
        s = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase)
        if first + n < len(buf):
            buf[first + n] += amp * env * tail * s / 1.38


def _write(path, buf, peak):
    top = max(abs(v) for v in buf) or 1.0
    scale = peak * 32767 / top
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * scale))) for v in buf))


def goed():
    """About one second: a rising C major arpeggio that lands on a ringing chord."""
    buf = [0.0] * int(1.05 * RATE)
    c5 = 523.25
    for k, semis in enumerate((0, 4, 7, 12)):
        _tone(c5 * 2 ** (semis / 12), 0.11 * k, 0.30, 0.55, 9.0, buf)
    for semis in (0, 4, 7, 12):
        _tone(c5 * 2 ** (semis / 12), 0.46, 0.58, 0.32, 4.5, buf)
    _tone(c5 * 4, 0.46, 0.4, 0.10, 8.0, buf)  # a little sparkle on top
    return buf


def fout():
    """A third of a second: two soft falling notes, "uh-oh", quiet and round."""
    buf = [0.0] * int(0.34 * RATE)
    _tone(392.0, 0.0, 0.15, 0.6, 6.0, buf, glide=-0.03, attack=0.02)
    _tone(311.1, 0.14, 0.20, 0.6, 9.0, buf, glide=-0.06, attack=0.02)
    return buf


def make_all(geluid):
    _write(os.path.join(geluid, "goed.wav"), goed(), 0.70)
    _write(os.path.join(geluid, "fout.wav"), fout(), 0.34)
