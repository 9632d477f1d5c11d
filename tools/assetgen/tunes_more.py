"""Background tunes 4 to 7: a piano piece, a German waltz, a rain round and a pipe tune."""

from . import arrange
from .midi import TPQ, Song, notes

E8, Q, S16 = TPQ // 2, TPQ, TPQ // 4


def fur_elise(path):
    song, bar = Song(70, 3, 8), 3 * E8
    song.band([(0, 10, 100, 70, 60, "Music box"), (1, 0, 108, 58, 50, "Piano"),
               (2, 49, 60, 80, 80, "Strings")])
    pickup = ("z4 e^d |", "-")
    a1 = ("e^d eB dc | A2 z CEA | B2 z E^GB | c2 z Ee^d | e^d eB dc | A2 z CEA | B2 z EcB | A2 z2 e^d |",
          "- | Am | E | Am | - | Am | E | Am")
    a2 = (a1[0].rsplit("|", 2)[0] + "| A2 z Bcd |", a1[1])
    b = ("e3 Gfe | d3 Fed | c3 Edc | B2 z Eez | z ee' zz^d | e zz^d e^d |", "C | G | Am | E | - | -")
    a3 = (a1[0].rsplit("|", 2)[0] + "| A4 z2 |", a1[1])
    t = 0
    for mel, ch in (pickup, a1, a2, b, a1, b, a3):
        t = arrange.section(song, bar, mel, ch, "C", unit=S16, at=t, lead=((0, 96, 0), (1, 80, 0)),
                     backing=[(1, "lh16", 70), (2, "pad", 40)])
    song.write(path, "Fur Elise")


def augustin(path):
    song, bar = Song(138, 3, 4), 3 * Q
    song.band([(0, 71, 100, 64, 40, "Clarinet"), (1, 58, 96, 64, 30, "Tuba"),
               (2, 21, 72, 44, 40, "Accordion"), (3, 9, 80, 84, 50, "Glockenspiel"),
               (4, 56, 76, 70, 50, "Trumpet")])
    a = ("d3/2e/ d/c/ | BGG | ADD | BGG | d3/2e/ d/c/ | BGG | ADD | G3 |", "G | G | D7 | G | G | G | D7 | G")
    b = ("ADD | BGG | ADD | BGG | d3/2e/ d/c/ | BGG | ADD | G3 |", "D7 | G | D7 | G | G | G | D7 | G")
    t = 0
    for voices in (((0, 96, 0),), ((0, 90, 0), (3, 64, 1)), ((0, 96, 0), (4, 70, 0))):
        for mel, ch in (a, b):
            t = arrange.section(song, bar, mel, ch, "G", unit=Q, at=t, lead=voices,
                         backing=[(2, "waltz", 62)], bass_line=(1, "waltz", 88))
    song.write(path, "Ach du lieber Augustin")


def rain_round(path):
    song, bar = Song(108), 4 * Q
    song.band([(0, 53, 100, 40, 70, "Voice"), (1, 73, 92, 88, 70, "Flute"),
               (2, 71, 86, 64, 70, "Clarinet"), (3, 12, 84, 100, 60, "Marimba"),
               (4, 8, 80, 64, 70, "Celesta"), (5, 45, 90, 64, 40, "Pizzicato"),
               (6, 52, 56, 64, 80, "Choir")])
    rain = ("c4 A4 | c2c2 A4 | d2d2 c2c2 | A2A2 F4 | c2c2 A2A2 | d2d2 c2A2 | c2A2 d2c2 | A8 |",
            "F | F | Bb | F | F | Bb | F C | F")
    t = arrange.section(song, bar, rain[0], rain[1], "F", at=0, lead=((4, 84, 0),), backing=[(6, "pad", 48)],
                 bass_line=(5, "two", 80))
    tune = ("F2G2 A2F2 | F2G2 A2F2 | A2B2 c4 | A2B2 c4 | cdcB A2F2 | cdcB A2F2 | F2C2 F4 | F2C2 F4 |")
    seq, length = notes(tune + tune, "F", E8)
    for k, (ch, octave, vel) in enumerate(((0, 0, 96), (1, 1, 80), (2, -1, 84), (3, 1, 76))):
        song.add(ch, [[s, n, p + 12 * octave] for s, n, p in seq], t + k * 2 * bar, vel)
    bars = (length + 6 * bar) // bar
    arrange.section(song, bar, "z8 |" * bars, "F C |" * bars, "F", at=t, bass_line=(5, "two", 80),
             backing=[(6, "pad", 46)])
    # raindrops: a light celesta figure on the off-beats
    drops = [86, 89, 84, 91, 86, 93, 89, 84]
    for n in range(bars * 2):
        song.note(4, t + n * 2 * Q + E8 * 3, E8, drops[n % len(drops)], 40)
    song.write(path, "Rain, rain / I hear thunder")


def bridal_chorus(path):
    song, bar = Song(80), 4 * Q
    song.band([(0, 109, 92, 64, 50, "Pipes"), (1, 109, 52, 64, 50, "Drone"),
               (2, 48, 60, 40, 70, "Strings"), (3, 32, 92, 64, 30, "Bass"), (9, 0, 80, 64, 30, "Drums")])
    mel = ("z3 G, | C3/2C/ C2 | z G, D B, | C3 G, | C F F3/2E/ | D C B, C | D3 G, | C3/2C/ C2 | "
           "z G, D B, | C3 G, | C F A3/2G/ | F E D E | C3 z |")
    ch = "- | C | G | C | F | G | G | C | G | C | F | F G | C"
    snare = [(0, 36, 52), (2 * Q, 36, 44)] + [(k * E8, 38, 30 if k % 2 else 40) for k in range(8)]
    t = 0
    for rnd in range(2):
        start = t
        t = arrange.section(song, bar, mel, ch, "C", unit=Q, transpose=-3, at=t, lead=((0, 100, 0),),
                     backing=[(2, "pad", 50)], bass_line=(3, "long", 80), kit=snare if rnd else None)
        song.note(1, start, t - start, 45, 56)  # the pipes' drone on A
    song.write(path, "Bridal Chorus for pipes")
