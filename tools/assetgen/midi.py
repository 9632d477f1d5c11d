"""A small Standard MIDI File (format 1) writer and a note-text reader.

Melodies are written in a compact letter notation close to the folk musician's
ABC: C D E F G A B is the octave from middle C, c d e ... the octave above,
' and , shift by an octave, ^ sharp, _ flat, = natural (accidentals hold for
one note only), a number after a note multiplies the unit length, /2 halves it,
> and < dot the note before or after, z is a rest, - ties to the next note,
(3 makes a triplet of the next three notes, and bar lines | are only for reading.
"""
import re
import struct

TPQ = 480
SEMI = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
KEYS = {  # letters raised or lowered by the key signature
    "C": {}, "G": {"F": 1}, "D": {"F": 1, "C": 1}, "A": {"F": 1, "C": 1, "G": 1},
    "E": {"F": 1, "C": 1, "G": 1, "D": 1}, "F": {"B": -1}, "Bb": {"B": -1, "E": -1},
}
TOKEN = re.compile(r"\(3|[<>]|-|(\^{1,2}|_{1,2}|=)?([A-Ga-gz])([',]*)(\d*)(/?)(\d*)")


def notes(text, key="C", unit=TPQ // 2, transpose=0):
    """Reads note text into a list of [start, length, pitch or None] from tick 0."""
    sig = KEYS[key]
    out, t, triplet, tie, pending = [], 0, 0, False, None
    for m in TOKEN.finditer(text.replace("|", " ").replace(":", " ")):
        tok = m.group(0)
        if tok == "(3":
            triplet = 3
            continue
        if tok in "<>":
            pending = tok
            continue
        if tok == "-":
            tie = True
            continue
        acc, letter, octs, num, slash, den = m.groups()
        length = unit * (int(num) if num else 1)
        if slash:
            length //= int(den) if den else 2
        if triplet:
            length = length * 2 // 3
            triplet -= 1
        if pending and out:
            prev = out[-1]
            delta = prev[1] // 2
            if pending == ">":
                prev[1] += delta
                length -= delta
            else:
                prev[1] -= delta
                length += delta
            t = prev[0] + prev[1]
            pending = None
        pitch = None
        if letter != "z":
            base = 60 + SEMI[letter.upper()] + (12 if letter.islower() else 0)
            base += 12 * octs.count("'") - 12 * octs.count(",")
            if acc:
                base += {"^": 1, "^^": 2, "_": -1, "__": -2, "=": 0}[acc]
            else:
                base += sig.get(letter.upper(), 0)
            pitch = base + transpose
        if tie and out and out[-1][2] == pitch:
            out[-1][1] += length
        else:
            out.append([t, length, pitch])
        tie = False
        t += length
    return [n for n in out if n[2] is not None], t


CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
                "maj7": (0, 4, 7, 11), "dim": (0, 3, 6), "sus4": (0, 5, 7)}


def chord(name):
    """Root pitch class and intervals of a chord name such as Em, D7, F#m, Bb."""
    m = re.fullmatch(r"([A-G])([#b]?)(.*)", name)
    root = SEMI[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return root % 12, CHORD_SHAPES[m.group(3)]


def chords(text, bar):
    """'Em | D G | ...' -> list of (start, length, name); chords share their bar evenly."""
    out = []
    for b, cell in enumerate(c for c in text.split("|") if c.strip()):
        names = cell.split()
        for k, name in enumerate(names):
            out.append((b * bar + k * bar // len(names), bar // len(names), name))
    return out


class Song:
    """Collects channel events and writes a format 1 file, one track per channel."""

    def __init__(self, bpm, beats=4, beat_unit=4):
        self.tempo = [(0, bpm)]
        self.sig = (beats, beat_unit)
        self.tracks = {}

    def _ev(self, ch, tick, data, order=1):
        self.tracks.setdefault(ch, []).append((tick, order, bytes(data)))

    def instrument(self, ch, program, volume=100, pan=64, reverb=40, name=""):
        self._ev(ch, 0, [0xB0 | ch, 7, volume], 0)
        self._ev(ch, 0, [0xB0 | ch, 10, pan], 0)
        self._ev(ch, 0, [0xB0 | ch, 91, reverb], 0)
        if ch != 9:
            self._ev(ch, 0, [0xC0 | ch, program], 0)
        if name:
            self._ev(ch, 0, b"\xff\x03" + bytes([len(name)]) + name.encode(), -1)

    def band(self, players):
        """Sets up several channels: (channel, program, volume, pan, reverb, name) each."""
        for player in players:
            self.instrument(*player)

    def note(self, ch, start, length, pitch, vel):
        start, length = int(start), max(1, int(length))
        self._ev(ch, start, [0x90 | ch, pitch, vel], 2)
        self._ev(ch, start + length, [0x80 | ch, pitch, 0], 0)

    def add(self, ch, seq, offset, vel, gap=0.9, accent=None):
        for start, length, pitch in seq:
            v = vel if accent is None else accent(start, vel)
            self.note(ch, offset + start, length * gap, pitch, v)

    def set_tempo(self, tick, bpm):
        self.tempo.append((tick, bpm))

    @staticmethod
    def _chunk(events):
        out, last = bytearray(), 0
        for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
            delta, var = tick - last, bytearray([(tick - last) & 0x7F])
            delta >>= 7
            while delta:
                var.insert(0, 0x80 | (delta & 0x7F))
                delta >>= 7
            out += var + data
            last = tick
        out += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + out

    def write(self, path, title):
        meta = [(0, 0, b"\xff\x03" + bytes([len(title)]) + title.encode()),
                (0, 0, b"\xff\x58\x04" + bytes([self.sig[0], {2: 1, 4: 2, 8: 3}[self.sig[1]], 24, 8]))]
        for tick, bpm in self.tempo:
            meta.append((tick, 1, b"\xff\x51\x03" + (60_000_000 // bpm).to_bytes(3, "big")))
        chunks = [self._chunk(meta)] + [self._chunk(self.tracks[ch]) for ch in sorted(self.tracks)]
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TPQ) + b"".join(chunks))
