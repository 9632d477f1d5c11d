"""The start tune and the seven background tunes, as note text with accompaniment.

Every melody is public domain: traditional tunes, or composers who died long ago.
tools/README.md says which melody each file carries.
"""
import os

from . import arrange, tunes_more
from .midi import TPQ, Song

E8, Q = TPQ // 2, TPQ


REEL_DRUMS = [(0, 36, 46), (Q, 42, 26), (2 * Q, 36, 38), (3 * Q, 42, 26), (3 * Q + E8, 42, 18)]


def cooleys(path):
    song, bar = Song(100), 4 * Q
    song.band([(0, 110, 100, 64, 50, "Fiddle"), (1, 25, 80, 40, 40, "Guitar"),
               (2, 32, 100, 64, 30, "Bass"), (3, 73, 88, 88, 50, "Flute"), (9, 0, 70, 64, 30, "Drums")])
    a = "EBBA B2EB | B2AB dBAG | FDAD BDAD | FDAD dAFD | EBBA B2EB | B2AB defg | afge dBAF |"
    b = "eB B2 efge | eB B2 gedB | A2FA DAFA | A2FA defg | eB B2 eBgB | eB B2 defg | afge dBAF |"
    ch = "Em | Em | D | D | Em | Em | D | D Em"
    t = 0
    for mel, voices in ((a + "DEFD E2D2", ((0, 96, 0),)), (a + "DEFD E2gf", ((0, 96, 0),)),
                        (b + "DEFD E2gf", ((0, 96, 0), (3, 70, 0))), (b + "DEFD E4", ((0, 96, 0), (3, 70, 0)))):
        t = arrange.section(song, bar, mel, ch, "D", lead=voices, backing=[(1, "offbeat", 62)],
                     bass_line=(2, "two", 88), kit=REEL_DRUMS if t else None, at=t)
    song.write(path, "Cooley's Reel")


def oh_susanna(path):
    song, bar = Song(116, 2, 4), 2 * Q
    song.band([(0, 105, 96, 54, 40, "Banjo"), (1, 24, 80, 80, 40, "Guitar"), (2, 32, 100, 64, 30, "Bass"),
               (3, 22, 84, 70, 50, "Harmonica"), (9, 0, 70, 64, 30, "Drums")])
    verse = ("z2 CD | EG GA | GE CD | EE DC | D2 CD | EG GA | GE CD | EE DD | C2 z2 |",
             "C | C | C | C | G | C | C | G | C")
    chorus = ("F4 | FA A2 | AG GE | C2 D2 | EG GA | GE CD | EE DD | C2 z2 |",
              "F | F | C | G | C | C | G | C")
    kit = [(0, 36, 40), (Q, 38, 28), (Q + E8, 42, 18)]
    t = 0
    for (mel, ch), voices in ((verse, ((0, 100, 0),)), (chorus, ((0, 100, 0),)),
                              (verse, ((3, 88, 0),)), (chorus, ((3, 88, 0), (0, 70, 1))),
                              (chorus, ((0, 100, 0), (3, 80, 0)))):
        t = arrange.section(song, bar, mel, ch, "C", lead=voices, backing=[(1, "offbeat", 64)],
                     bass_line=(2, "two", 90), kit=kit if t else None, at=t, transpose=2)
    song.write(path, "Oh! Susanna")


def swan_lake(path):
    song, bar = Song(76), 4 * Q
    song.band([(0, 68, 100, 64, 70, "Oboe"), (1, 46, 84, 40, 70, "Harp"), (2, 48, 66, 88, 80, "Strings"),
               (3, 43, 86, 64, 60, "Contrabass"), (4, 73, 96, 70, 70, "Flute"),
               (5, 40, 92, 60, 70, "Violin")])
    theme = ("f4 Bcde | f6 d2 | f6 d2 | f6 B2 | d2B2 G2d2 | B8 |", "Bm | Bm | G | Bm | G Em | Bm")
    middle = ("c4 d2e2 | f4 e2d2 | c4 B2c2 | d8 | e4 f2g2 | a4 g2f2 | e4 d2c2 | f8 |",
              "A | D | F#m | Bm | Em | D | A | F#")
    t = 0
    for (mel, ch), voice in ((theme, (0, 96, 0)), (theme, (5, 92, 0)), (middle, (4, 92, 0)),
                             (theme, (0, 100, 0))):
        t = arrange.section(song, bar, mel, ch, "D", lead=(voice,), at=t, bass_line=(3, "long", 80),
                     backing=[(1, "arp", 58), (2, "pad", 44)])
    song.write(path, "Swan theme")


def drowsy_maggie(path):
    song, bar = Song(104), 4 * Q
    song.band([(0, 78, 100, 70, 50, "Whistle"), (1, 21, 70, 44, 40, "Accordion"),
               (2, 32, 100, 64, 30, "Bass"), (3, 110, 90, 84, 50, "Fiddle"), (9, 0, 70, 64, 30, "Drums")])
    a = ("E2BE dEBE | E2BE AFDF | E2BE dEBE | BABc dAFD |", "Em | Em D | Em | G D")
    b1 = ("d2fd c2ec | defg afge | d2fd c2ec | BABc dAFA |", "D A | D A | D A | G D")
    b2 = ("d2fd c2ec | defg afge | d2fd c2ec | BABc dAFD |", "D A | D A | D A | G D")
    t = 0
    for voices in (((0, 96, 0),), ((3, 96, 0), (0, 64, 0))):
        for mel, ch in (a, a, b1, b2):
            t = arrange.section(song, bar, mel, ch, "D", lead=voices, backing=[(1, "offbeat", 58)],
                         bass_line=(2, "two", 86), kit=REEL_DRUMS if t else None, at=t)
    song.write(path, "Drowsy Maggie")


def make_all(geluid):
    for name, make in (("cooleys", cooleys), ("wilucome", oh_susanna), ("ballet", swan_lake),
                       ("highreel", drowsy_maggie), ("furelise2", tunes_more.fur_elise),
                       ("duits", tunes_more.augustin), ("singingrain", tunes_more.rain_round),
                       ("pipeswed", tunes_more.bridal_chorus)):
        make(os.path.join(geluid, name + ".mid"))
