"""Accompaniment: bass lines, chord patterns and light percussion from chord lists."""
from .midi import TPQ, chord, chords, notes

E8, Q = TPQ // 2, TPQ


def _near(pc, low):
    """The pitch of pitch class pc at or just above low."""
    return low + (pc - low) % 12


def voicing(name, low=55):
    root, shape = chord(name)
    return sorted(_near((root + i) % 12, low) for i in shape)


def bass(chs, style, low=40):
    out = []
    for start, length, name in chs:
        root, shape = chord(name)
        r = _near(root, low)
        fifth = _near((root + shape[2]) % 12, low)
        if style == "two":  # root and fifth, one each half
            half = length // 2
            out += [[start, half, r], [start + half, length - half, fifth if length >= 2 * Q else r]]
        elif style == "waltz":
            out.append([start, Q, r])
        elif style == "long":
            out.append([start, length, r])
        elif style == "walk":  # a quarter on each beat: root, root, fifth, approach
            beats = max(1, length // Q)
            for b in range(beats):
                p = (r, r + 12 if r + 12 < 60 else r, fifth, fifth)[b % 4]
                out.append([start + b * Q, Q, p])
    return out


def comp(chs, style, low=55):
    out = []
    for start, length, name in chs:
        v = voicing(name, low)
        if style == "offbeat":  # chords on beats two and four
            for b in range(1, max(2, length // Q), 2):
                out += [[start + b * Q, E8, p] for p in v]
        elif style == "waltz":  # oom-pah-pah: chords on beats two and three
            for b in (1, 2):
                if b * Q < length:
                    out += [[start + b * Q, E8, p] for p in v]
        elif style == "pad":
            out += [[start, length, p] for p in v]
        elif style == "arp":  # broken chord in eighths, up and back
            seq = v + [v[0] + 12] + v[1:][::-1]
            for k in range(length // E8):
                out.append([start + k * E8, E8 * 2, seq[k % len(seq)]])
        elif style == "lh16":  # left hand of a piano piece: low root, fifth, octave in sixteenths
            root, shape = chord(name)
            r = _near(root, 45)
            for k, p in enumerate((r, _near((root + shape[2]) % 12, r), r + 12)):
                out.append([start + k * TPQ // 4, length - k * TPQ // 4, p])
    return out


def drums(bars, bar, pattern):
    """pattern: list of (tick within bar, GM drum note, velocity), repeated for each bar."""
    return [[b * bar + t, TPQ // 4, n, v] for b in range(bars) for t, n, v in pattern]


def add_drums(song, hits, offset=0):
    for start, length, note, vel in hits:
        song.note(9, offset + start, length, note, vel)


def section(song, bar, mel, chs, key="C", unit=E8, transpose=0, at=0, lead=(), backing=(),
            bass_line=None, kit=None):
    """Lays out one section at tick `at` and returns the tick where it ends.

    lead: (channel, velocity, octave shift) for each voice playing the melody.
    backing: list of (channel, comp style, velocity); bass_line: (channel, bass style, velocity);
    kit: one bar's pattern, repeated."""
    seq, length = notes(mel, key, unit, transpose)
    for ch, vel, octave in lead:
        song.add(ch, [[s, n, p + 12 * octave] for s, n, p in seq], at, vel)
    cl = [c for c in chords(chs, bar) if c[2] != "-"]
    for ch, style, vel in backing:
        song.add(ch, [[s, n, p + transpose] for s, n, p in comp(cl, style)], at, vel, 0.95)
    if bass_line:
        ch, style, vel = bass_line
        song.add(ch, [[s, n, p + transpose] for s, n, p in bass(cl, style)], at, vel, 0.95)
    if kit:
        add_drums(song, drums(length // bar, bar, kit), at)
    return at + length
