"""The large pictures: game background, farewell picture and score board backdrop."""
import math
import os

from . import gif, owl, render

FONT = 'font-family="DejaVu Sans" font-weight="bold"'
GREY = "#e0e0e0"  # the windows' own light grey (224, 224, 224)


def _star(x, y, r, fill, stroke="#c98a1a", width=1.5, rot=0):
    pts = []
    for k in range(10):
        rad = r if k % 2 == 0 else r * 0.45
        a = math.radians(rot) - math.pi / 2 + k * math.pi / 5
        pts.append(f"{x + rad * math.cos(a):.1f},{y + rad * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{width}" stroke-linejoin="round"/>')


def _flower(x, y, r, petal, centre="#f0a020"):
    petals = "".join(f'<circle cx="{x + r * math.cos(k * 1.2566):.1f}" cy="{y + r * math.sin(k * 1.2566):.1f}" '
                     f'r="{r * 0.8:.1f}"/>' for k in range(5))
    return (f'<g fill="{petal}" stroke="#b06a2a" stroke-width="1">{petals}</g>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.6:.1f}" fill="{centre}"/>')


def _fade_edges(w, h, band):
    """Fades the right and bottom edges into the window grey so no hard edge shows."""
    return (f'<defs><linearGradient id="fr" x1="0" x2="1" y1="0" y2="0">'
            f'<stop offset="0" stop-color="{GREY}" stop-opacity="0"/><stop offset="1" stop-color="{GREY}"/>'
            f'</linearGradient><linearGradient id="fb" x1="0" x2="0" y1="0" y2="1">'
            f'<stop offset="0" stop-color="{GREY}" stop-opacity="0"/><stop offset="1" stop-color="{GREY}"/>'
            f'</linearGradient></defs>'
            f'<rect x="{w - band}" y="0" width="{band}" height="{h}" fill="url(#fr)"/>'
            f'<rect x="0" y="{h - band}" width="{w}" height="{band}" fill="url(#fb)"/>')


_WALL = (f'<stop offset="0" stop-color="#f4f1e8"/><stop offset="1" stop-color="{GREY}"/>')
_HILL = ("C200,576 300,566 380,548 C470,510 560,522 620,524 C700,526 760,508 800,500")


def _flowers(spots, stem="#6da544"):
    return "".join(f'<path d="M{x},{y + 6} v14" stroke="{stem}" stroke-width="2"/>' + _flower(x, y, 4.5, c)
                   for x, y, c in spots)


def _game_scene():
    """The game screen's own 800 x 600 drawing, on a transparent ground."""
    p = []
    # a squared notebook card behind the sum
    p.append('<rect x="40" y="84" width="362" height="232" rx="16" fill="#fbfaf4" stroke="#d9d0bb" stroke-width="2"/>')
    grid = "".join(f"M{x},86 V314 " for x in range(61, 400, 21)) + "".join(f"M42,{y} H400 " for y in range(105, 314, 21))
    p.append(f'<path d="{grid}" stroke="#e2e8f1" stroke-width="1"/>')
    # moon and stars in the free top-right corner
    p.append('<path d="M722,16 A26,26 0 1 0 742,58 A22,22 0 1 1 722,16 Z" fill="#fbe3a0"/>')
    for x, y, r in ((640, 30, 7), (672, 66, 5), (770, 70, 6), (600, 58, 4)):
        p.append(_star(x, y, r, "#fbe29a", "#e8c670", 1))
    # the owl on a branch between the sum and the mascot, looking at the sum
    p.append(owl.branch(402, 606, 300))
    p.append(f'<g transform="translate(434,134) scale(0.72)">{owl.owl(look=(-5, 3))}</g>')
    # a picture frame for the mascot
    p.append('<rect x="598" y="166" width="178" height="211" rx="12" fill="#fffdf6" stroke="#c9b68f" stroke-width="3"/>')
    # a gentle hill with flowers right of the toolbar
    p.append(f'<path d="M0,584 {_HILL} L800,600 L0,600 Z" fill="#c8e4a6"/>')
    p.append(_flowers(((420, 556, "#ffd23f"), (470, 540, "#ff9eb8"), (530, 550, "#ffffff"), (600, 540, "#ffd23f"),
                       (660, 548, "#b9a3ff"), (720, 530, "#ff9eb8"), (760, 545, "#ffffff"))))
    return "".join(p)


def game_background():
    w, h = 800, 600
    p = [f'<defs><radialGradient id="bg" cx="0.35" cy="0.3" r="0.9">{_WALL}</radialGradient></defs>',
         f'<rect width="{w}" height="{h}" fill="url(#bg)"/>', _game_scene(), _fade_edges(w, h, 26)]
    return render.svg_doc(w, h, "".join(p))


# The wide scene reaches this far beyond the game screen on each side: twice its size each way.
RAND_X, RAND_Y = 400, 300


def _surround():
    """What lies around the game screen, in its coordinates: everything outside (0..800, 0..600),
    or fading in from nothing at its edges, so that the middle stays the game screen's own drawing."""
    x0, y0, x1, y1 = -RAND_X, -RAND_Y, 800 + RAND_X, 600 + RAND_Y
    p = ['<defs>'
         # the evening sky above the wall, from nothing at the screen's top edge
         f'<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{y0}">'
         '<stop offset="0" stop-color="#c9d8f2" stop-opacity="0"/>'
         '<stop offset="1" stop-color="#b8caee" stop-opacity="0.75"/></linearGradient>'
         # a second soft light on the wall right of the screen; its circle only touches the edge
         '<radialGradient id="licht" gradientUnits="userSpaceOnUse" cx="1060" cy="250" r="260">'
         '<stop offset="0" stop-color="#f6f2e6"/><stop offset="1" stop-color="#f6f2e6" stop-opacity="0"/>'
         '</radialGradient>'
         '<radialGradient id="licht2" gradientUnits="userSpaceOnUse" cx="-210" cy="420" r="210">'
         '<stop offset="0" stop-color="#f3efe2" stop-opacity="0.8"/>'
         '<stop offset="1" stop-color="#f3efe2" stop-opacity="0"/></radialGradient>'
         '</defs>']
    p.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{-y0}" fill="url(#sky)"/>')
    p.append('<rect x="800" y="-10" width="520" height="520" fill="url(#licht)"/>')
    p.append('<rect x="-420" y="210" width="420" height="420" fill="url(#licht2)"/>')
    # stars over the whole sky, fewer further down the wall; none on the screen itself
    stars = ((-350, -240, 6), (-250, -120, 8), (-130, -250, 5), (-40, -160, 7), (60, -60, 5), (140, -220, 9),
             (250, -130, 6), (330, -40, 4), (400, -250, 7), (480, -150, 5), (560, -70, 8), (640, -230, 6),
             (720, -120, 9), (800, -40, 5), (880, -250, 6), (960, -150, 8), (1060, -60, 6), (1140, -230, 5),
             (1100, -150, 4), (-320, -30, 5), (-180, 40, 6), (-330, 120, 4), (-90, 170, 5), (-260, 260, 4),
             (860, 40, 7), (950, 110, 5), (1130, 30, 6), (1040, 180, 4), (1160, 300, 5), (880, 260, 4),
             (-380, -150, 4), (210, -280, 4), (1180, -100, 5), (20, -270, 4), (600, -290, 4))
    for x, y, r in stars:
        p.append(_star(x, y, r, "#fbe29a", "#e8c670", 1))
    # the hill runs on both ways: flatter to the left, over a gentle top to the right
    p.append(f'<path d="M{x0},600 C-260,598 -120,589 0,584 {_HILL} C840,492 900,470 960,468 '
             f'C1040,466 1120,500 {x1},520 L{x1},{y1} L{x0},{y1} Z" fill="#c8e4a6"/>')
    # a second, nearer hill below the screen
    p.append(f'<path d="M{x0},700 C-200,650 0,640 200,664 C400,690 560,640 760,648 C920,654 1060,690 {x1},660 '
             f'L{x1},{y1} L{x0},{y1} Z" fill="#b5d98c"/>')
    p.append(f'<path d="M{x0},700 C-200,650 0,640 200,664 C400,690 560,640 760,648 C920,654 1060,690 {x1},660" '
             'fill="none" stroke="#9fcb72" stroke-width="3"/>')
    colours = ("#ffd23f", "#ff9eb8", "#ffffff", "#b9a3ff")
    far = [(-370, 582), (-300, 586), (-220, 574), (-150, 588), (-60, 578), (830, 500), (880, 470), (940, 486),
           (1000, 462), (1060, 490), (1120, 478), (1170, 500)]
    near = [(-350, 720), (-260, 690), (-160, 740), (-60, 700), (40, 720), (120, 780), (230, 700), (300, 820),
            (380, 730), (470, 790), (540, 700), (620, 760), (700, 690), (780, 800), (860, 710), (950, 760),
            (1030, 720), (1110, 800), (1170, 700), (-300, 840), (-100, 860), (80, 870), (640, 860), (1000, 860)]
    p.append(_flowers([(x, y, colours[k % 4]) for k, (x, y) in enumerate(far)]))
    p.append(_flowers([(x, y, colours[(k + 1) % 4]) for k, (x, y) in enumerate(near)], "#5f9a3a"))
    return "".join(p)


def game_surround():
    """The game screen's scene as wide as a window may be: the screen's own drawing in the middle,
    without the edges that fade into the window grey, and the wall, sky and hill all around."""
    w, h = 800 + 2 * RAND_X, 600 + 2 * RAND_Y
    p = ['<defs><radialGradient id="bg" gradientUnits="userSpaceOnUse" cx="280" cy="180" r="720" '
         f'gradientTransform="translate(0,45) scale(1,0.75)">{_WALL}</radialGradient></defs>',
         f'<rect x="{-RAND_X}" y="{-RAND_Y}" width="{w}" height="{h}" fill="url(#bg)"/>',
         _game_scene(), _surround()]
    return render.svg_doc(w, h, "".join(p), view=f"{-RAND_X} {-RAND_Y} {w} {h}")


def farewell():
    w, h = 593, 441
    p = ['<defs><linearGradient id="sky" x1="0" x2="0" y1="0" y2="1">'
         '<stop offset="0" stop-color="#cfe9ff"/><stop offset="0.75" stop-color="#fff3dc"/></linearGradient></defs>',
         f'<rect width="{w}" height="{h}" fill="url(#sky)"/>',
         '<circle cx="500" cy="80" r="40" fill="#ffe27a" stroke="#f2b93b" stroke-width="4"/>']
    for k in range(10):
        a = k * math.pi / 5
        p.append(f'<path d="M{500 + 50 * math.cos(a):.1f},{80 + 50 * math.sin(a):.1f} '
                 f'L{500 + 64 * math.cos(a):.1f},{80 + 64 * math.sin(a):.1f}" stroke="#f2b93b" '
                 f'stroke-width="5" stroke-linecap="round"/>')
    for cx, cy, s in ((90, 70, 1.2), (300, 40, 0.9)):
        p.append(f'<g transform="translate({cx},{cy}) scale({s})" fill="#ffffff">'
                 '<circle cx="0" cy="0" r="18"/><circle cx="22" cy="-8" r="22"/><circle cx="46" cy="0" r="16"/>'
                 '<rect x="0" y="0" width="46" height="16" rx="8"/></g>')
    p.append('<path d="M0,350 Q150,320 300,338 Q450,356 593,326 L593,441 L0,441 Z" fill="#bfe39a"/>')
    p.append('<path d="M0,350 Q150,320 300,338 Q450,356 593,326" fill="none" stroke="#86bf55" stroke-width="4"/>')
    p.append('<rect x="0" y="392" width="593" height="49" fill="#fbf6ea" opacity="0.9"/>')
    p.append('<ellipse cx="312" cy="344" rx="120" ry="12" fill="#8fc765"/>')
    p.append(f'<g transform="translate(190,48) scale(1.22)">{owl.owl(wave=135, look=(3, 2))}</g>')
    # speech bubble
    p.append('<path d="M412,150 h150 a18,18 0 0 1 18,18 v44 a18,18 0 0 1 -18,18 h-106 l-36,24 l10,-24 '
             'h-18 a18,18 0 0 1 -18,-18 v-44 a18,18 0 0 1 18,-18 Z" fill="#ffffff" stroke="#4a2f1b" '
             'stroke-width="4" stroke-linejoin="round"/>')
    p.append(f'<text x="487" y="203" text-anchor="middle" font-size="29" {FONT} fill="#c0392b">Tot ziens!</text>')
    for x, y, r, c in ((60, 200, 10, "#ffd23f"), (120, 260, 7, "#ff9eb8"), (560, 280, 9, "#ffd23f"),
                       (400, 96, 7, "#b9a3ff"), (40, 330, 6, "#ffffff")):
        p.append(_star(x, y, r, c))
    for x, c in ((40, "#ffd23f"), (96, "#ff9eb8"), (520, "#ffffff"), (566, "#b9a3ff")):
        p.append(_flower(x, 372, 6, c))
    return render.svg_doc(w, h, "".join(p))


def _trophy(x, y, s):
    return (f'<g transform="translate({x},{y}) scale({s})" stroke="#8a5a12" stroke-width="4" stroke-linejoin="round">'
            '<path d="M-34,-60 C-70,-60 -66,-10 -22,-8" fill="none" stroke-width="9"/>'
            '<path d="M34,-60 C70,-60 66,-10 22,-8" fill="none" stroke-width="9"/>'
            '<path d="M-34,-60 C-70,-60 -66,-10 -22,-8" fill="none" stroke="#ffc83d" stroke-width="4"/>'
            '<path d="M34,-60 C70,-60 66,-10 22,-8" fill="none" stroke="#ffc83d" stroke-width="4"/>'
            '<path d="M-40,-66 H40 V-40 C40,0 18,10 8,14 V30 H-8 V14 C-18,10 -40,0 -40,-40 Z" fill="#ffc83d"/>'
            '<path d="M-24,34 H24 L30,52 H-30 Z" fill="#e8a628"/>'
            '<rect x="-40" y="52" width="80" height="18" rx="4" fill="#9a5a2c"/>'
            f'</g>' + _star(x, y - 34 * s, 14 * s, "#fff3b0", "#d99a1a", 2))


def score_backdrop():
    w, h = 774, 544
    p = [f'<rect width="{w}" height="{h}" fill="#ffe0c0"/>',
         '<rect x="10" y="8" width="754" height="528" rx="24" fill="none" stroke="#f2b27a" stroke-width="6" '
         'stroke-dasharray="2 14" stroke-linecap="round"/>',
         '<rect x="128" y="10" width="520" height="398" rx="22" fill="#fff4e4" stroke="#f4c08c" stroke-width="3"/>']
    p.append(_trophy(68, 214, 0.9))
    p.append(_trophy(712, 210, 0.85))
    # two garlands of little flags, one each side of the podium
    for x0, x1 in ((14, 322), (452, 760)):
        p.append(f'<path d="M{x0},420 Q{(x0 + x1) / 2},460 {x1},420" fill="none" stroke="#c0784a" stroke-width="2.5"/>')
        for k in range(7):
            t = (k + 0.5) / 7
            x = x0 + (x1 - x0) * t
            y = 420 + 2 * t * (1 - t) * 40
            c = ("#ff8a65", "#ffd54f", "#81c784", "#64b5f6")[k % 4]
            p.append(f'<path d="M{x - 17:.1f},{y - 1:.1f} L{x + 17:.1f},{y - 1:.1f} L{x:.1f},{y + 30:.1f} Z" '
                     f'fill="{c}" stroke="#c0784a" stroke-width="1.5" stroke-linejoin="round"/>')
    # the owl on the winners' podium
    p.append('<rect x="317" y="500" width="140" height="40" rx="6" fill="#ffc83d" stroke="#8a5a12" stroke-width="3"/>')
    p.append(f'<text x="387" y="530" text-anchor="middle" font-size="26" {FONT} fill="#8a5a12">1</text>')
    p.append('<rect x="227" y="516" width="90" height="24" rx="6" fill="#cfd8dc" stroke="#6d7b82" stroke-width="3"/>')
    p.append('<rect x="457" y="520" width="90" height="20" rx="6" fill="#e0a878" stroke="#8a5a3a" stroke-width="3"/>')
    p.append(f'<g transform="translate(352,424) scale(0.32)">{owl.owl(wave=135)}</g>')
    for x, y, r, c in ((40, 40, 14, "#ffd54f"), (100, 330, 10, "#ff8a65"), (30, 380, 8, "#64b5f6"),
                       (736, 40, 14, "#ffd54f"), (680, 340, 10, "#81c784"), (748, 390, 8, "#ff8a65"),
                       (96, 80, 8, "#81c784"), (676, 84, 9, "#64b5f6"), (200, 480, 9, "#ffd54f"),
                       (590, 486, 9, "#ffd54f")):
        p.append(_star(x, y, r, c))
    return render.svg_doc(w, h, "".join(p))


def make_all(beeld, tmpdir):
    png = os.path.join(tmpdir, "uil01.png")
    # Also at twice the size, for a large screen where the program draws everything larger.
    for suffix, scale in (("", 1), ("@2x", 2)):
        for name, svg, w, h in (("uil01", game_background(), 800, 600),
                                ("uil01_rand", game_surround(), 800 + 2 * RAND_X, 600 + 2 * RAND_Y)):
            render.svg_to_png(svg, png, w * scale, h * scale)
            render.magick(png, "-background", GREY, "-flatten", "-strip", "-quality", "90",
                          "-sampling-factor", "1x1", os.path.join(beeld, f"{name}{suffix}.jpg"))
    # The farewell picture and the score board's backdrop likewise, each with its own palette.
    for name, svg, size in (("uil02", farewell(), (593, 441)), ("scores", score_backdrop(), (774, 544))):
        render.svg_to_png(svg, os.path.join(tmpdir, f"{name}.png"))
        render.svg_to_png(svg, os.path.join(tmpdir, f"{name}@2x.png"), 2 * size[0], 2 * size[1])
        for suffix in ("", "@2x"):
            png = os.path.join(tmpdir, f"{name}{suffix}.png")
            palette, idx, w, h = render.quantized_rgb([png], 255, dither=True)
            gif.write_gif(os.path.join(beeld, f"{name}{suffix}.gif"), w, h, palette, idx)
