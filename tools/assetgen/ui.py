"""Small pictures the screens compile in: maker's logo, toolbar, hand pointer, program icon."""
import math
import os

from . import owl, render

INK = "#3b2a1a"
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def _leaf(angle, colour):
    # a heart-shaped clover leaf pointing away from the centre
    return (f'<path transform="rotate({angle})" d="M0,0 C-6,-10 -30,-18 -30,-38 C-30,-52 -12,-56 0,-42 '
            f'C12,-56 30,-52 30,-38 C30,-18 6,-10 0,0 Z" fill="{colour}" stroke="#1f5d2a" stroke-width="3.5" '
            f'stroke-linejoin="round"/>'
            f'<path transform="rotate({angle})" d="M0,-6 L0,-36" stroke="#a8e08a" stroke-width="3" '
            f'stroke-linecap="round" opacity="0.8"/>')


def clover(x, y, s):
    leaves = "".join(_leaf(a, c) for a, c in ((-45, "#4caf50"), (45, "#43a047"), (135, "#4caf50"), (225, "#43a047")))
    return (f'<g transform="translate({x},{y}) scale({s})">'
            f'<path d="M0,0 C10,30 24,44 40,52" fill="none" stroke="#1f5d2a" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M0,0 C10,30 24,44 40,52" fill="none" stroke="#5cb85c" stroke-width="4" stroke-linecap="round"/>'
            f'{leaves}<circle r="6" fill="#2e7d32"/>'
            # a little ladybird for luck
            f'<g transform="translate(24,-34) rotate(30)"><ellipse rx="8" ry="9" fill="#e53935" stroke="{INK}" '
            f'stroke-width="2"/><path d="M0,-9 V9" stroke="{INK}" stroke-width="1.5"/><circle cx="-4" cy="2" r="1.8" '
            f'fill="{INK}"/><circle cx="4" cy="-1" r="1.8" fill="{INK}"/><circle cy="-10" r="4" fill="{INK}"/></g>'
            '</g>')


def logo():
    body = clover(108, 62, 0.92)
    body += (f'<text x="108.5" y="138" text-anchor="middle" font-size="34" {FONT} letter-spacing="3" '
             f'fill="#ffffff" stroke="#ffffff" stroke-width="7" stroke-linejoin="round">KLAVER</text>'
             f'<text x="108.5" y="138" text-anchor="middle" font-size="34" {FONT} letter-spacing="3" '
             f'fill="#2e7d32" stroke="#1f5d2a" stroke-width="1">KLAVER</text>')
    return render.svg_doc(217, 145, body)


def _tile(colour, dark, symbol):
    """Toolbar picture drawn on an 84 x 84 grid and rendered at 42 x 42."""
    return render.svg_doc(42, 42, (
        f'<defs><linearGradient id="g" x1="0" x2="0" y1="0" y2="1"><stop offset="0" stop-color="{colour}"/>'
        f'<stop offset="1" stop-color="{dark}"/></linearGradient></defs>'
        f'<rect x="3" y="3" width="78" height="78" rx="16" fill="url(#g)" stroke="{INK}" stroke-width="4"/>'
        f'<rect x="11" y="8" width="62" height="16" rx="8" fill="#ffffff" opacity="0.25"/>{symbol}'), "0 0 84 84")


def _note(x, y, s=1.0, colour="#ffffff"):
    return (f'<g transform="translate({x},{y}) scale({s})" fill="{colour}" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"><path d="M-14,-30 L16,-38 L16,6 A9,7 -20 1 1 10,-2 L10,-26 L-8,-21 '
            f'L-8,14 A9,7 -20 1 1 -14,6 Z"/></g>')


def _gear(cx, cy, r, teeth=8):
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        rad = r if (k % 4) in (1, 2) else r * 0.74
        pts.append(f"{cx + rad * math.cos(a):.1f},{cy + rad * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="#ffffff" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/><circle cx="{cx}" cy="{cy}" r="{r * 0.3:.1f}" fill="#5c7fa3" '
            f'stroke="{INK}" stroke-width="3"/>')


def toolbar():
    arrows = ('<g fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round">'
              '<path d="M18,30 A26,26 0 0 1 62,22"/><path d="M66,54 A26,26 0 0 1 22,62"/></g>'
              '<path d="M56,12 L70,22 L56,30 Z M28,54 L14,62 L28,72 Z" fill="#ffffff" stroke="none"/>')
    trophy = ('<g stroke="#7a4e0f" stroke-width="3" stroke-linejoin="round">'
              '<path d="M26,22 C12,22 12,42 30,44 M58,22 C72,22 72,42 54,44" fill="none" stroke="#fff3b0" stroke-width="5"/>'
              '<path d="M24,18 H60 V30 C60,46 50,52 46,54 V60 H38 V54 C34,52 24,46 24,30 Z" fill="#fff3b0"/>'
              '<rect x="28" y="60" width="28" height="10" rx="3" fill="#ffffff"/></g>')
    door = ('<rect x="20" y="14" width="34" height="58" rx="3" fill="#8d5a2b" stroke="#3b2a1a" stroke-width="3"/>'
            '<path d="M24,18 L42,22 L42,74 L24,70 Z" fill="#c98a4b" stroke="#3b2a1a" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="38" cy="46" r="2.6" fill="#3b2a1a"/>'
            '<path d="M50,44 H72" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M62,32 L76,44 L62,56 Z" fill="#ffffff" stroke="#3b2a1a" stroke-width="2" stroke-linejoin="round"/>')
    info = ('<circle cx="42" cy="44" r="26" fill="#ffffff" stroke="#3b2a1a" stroke-width="3"/>'
            '<circle cx="42" cy="31" r="5" fill="#2a6fc9"/><rect x="37" y="40" width="10" height="24" rx="3" fill="#2a6fc9"/>'
            + clover(68, 66, 0.22))
    onoff = ('<rect x="44" y="54" width="32" height="18" rx="9" fill="#7ed957" stroke="#3b2a1a" stroke-width="3"/>'
             '<circle cx="67" cy="63" r="7" fill="#ffffff" stroke="#3b2a1a" stroke-width="2.5"/>')
    question = (f'<circle cx="42" cy="44" r="27" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
                f'<text x="42" y="59" text-anchor="middle" font-size="42" {FONT} fill="#2e9d4a">?</text>')
    return {
        "tb_info.png": _tile("#6fb2ff", "#2a6fc9", info),
        "tb_muziek.png": _tile("#b48cff", "#7a4fd1", _note(34, 44, 0.86) + onoff),
        "tb_muziek2.png": _tile("#ff8ccf", "#d14f9a", arrows + _note(42, 46, 0.72)),
        "tb_help.png": _tile("#8fe08a", "#3aa64a", question),
        "tb_scores.png": _tile("#ffd54f", "#e8a628", trophy),
        "tb_instellen.png": _tile("#9fc3e6", "#5c7fa3", _gear(42, 44, 26)),
        "tb_sluiten.png": _tile("#ff8a80", "#d84339", door),
    }


def hand():
    # pointing hand; the index fingertip is the hot spot at (13, 5)
    return render.svg_doc(32, 32, (
        '<g fill="#ffffff" stroke="#000000" stroke-width="1.3" stroke-linejoin="round">'
        '<path d="M10.5,18 V7 A2.5,2.5 0 0 1 15.5,7 V15 M15.5,14 A2.3,2.3 0 0 1 20,14 V16 '
        'M20,15 A2.3,2.3 0 0 1 24.5,15 V17 M24.5,16.5 A2.2,2.2 0 0 1 28.5,17 V23 C28.5,27 26,30 22,30 '
        'H16 C13,30 11,28 9.5,26 L4.5,20 A2,2 0 0 1 7.5,17.5 L10.5,20 Z"/>'
        '<path d="M15.5,15 V19 M20,16 V19 M24.5,17 V19.5" fill="none"/></g>'))


def icon_svg():
    return render.svg_doc(256, 256, (
        '<circle cx="128" cy="128" r="122" fill="#2a9d9d" stroke="#1c6b6b" stroke-width="8"/>'
        f'<g transform="translate(30,8) scale(0.98)">{owl.owl(glasses=False, look=(0, 2))}</g>'))


def _with_larger(svg, path, width, height):
    """The picture at its own size, and at twice that size as name@2x.png: the program uses the
    larger one on a screen where it draws everything larger, so that the picture stays sharp."""
    render.svg_to_png(svg, path)
    render.svg_to_png(svg, path[:-len(".png")] + "@2x.png", 2 * width, 2 * height)


def make_all(ui, tmpdir):
    _with_larger(logo(), os.path.join(ui, "klaver.png"), 217, 145)
    for name, svg in toolbar().items():
        _with_larger(svg, os.path.join(ui, name), 42, 42)
    _with_larger(hand(), os.path.join(ui, "hand.png"), 32, 32)
    svg = icon_svg()
    with open(os.path.join(ui, "rekenuil.svg"), "w") as f:
        f.write(svg)
    for size in (16, 32, 48, 64, 128, 256):
        render.svg_to_png(svg, os.path.join(ui, f"rekenuil-{size}.png"), size, size)
