"""The three mascot animations: waving, thinking about a sum, jumping for joy."""
import math
import os

from . import boy, gif, render

FONT = "font-family=\"DejaVu Sans\" font-weight=\"bold\""


def _scaled(svg):
    # The boy stands a little smaller than the frame so that jumps and bubbles fit.
    return f'<g transform="translate(79,{boy.GROUND}) scale(0.86) translate(-79,-{boy.GROUND})">{svg}</g>'


def _sparkle(x, y, r, colour="#ffd23f"):
    pts = []
    for k in range(10):
        rad = r if k % 2 == 0 else r * 0.42
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{x + rad * math.cos(a):.1f},{y + rad * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{colour}" stroke="#c77d1a" '
            f'stroke-width="1.5" stroke-linejoin="round"/>')


def _bubble(stage, text, size=20):
    out = []
    if stage >= 1:
        out.append('<circle cx="104" cy="78" r="4" fill="#fff" stroke="#4a2f1b" stroke-width="2"/>')
    if stage >= 2:
        out.append('<circle cx="114" cy="64" r="6.5" fill="#fff" stroke="#4a2f1b" stroke-width="2"/>')
    if stage >= 3:
        out.append('<path d="M100,32 C94,14 114,4 124,12 C132,0 152,4 152,18 C160,26 154,44 140,44 '
                   'C132,54 112,52 108,44 C96,46 92,36 100,32 Z" fill="#fff" stroke="#4a2f1b" '
                   'stroke-width="2.5" stroke-linejoin="round"/>')
        out.append(f'<text x="126" y="{31 + size * 0.36:.0f}" text-anchor="middle" font-size="{size}" '
                   f'{FONT} fill="#2a54b0">{text}</text>')
    return "".join(out)


def waving():
    frames = []
    for n in range(10):
        t = math.sin(n / 10 * 2 * math.pi)
        pose = {"hands": ((58, 124), (121 + 13 * t, 44 - 3 * abs(t))), "bend_l": 1,
                "mouth": "open" if n % 5 in (1, 2, 3) else "smile",
                "eyes": "closed" if n == 7 else "open", "tilt": 3 * t, "look": (1, 0)}
        frames.append((boy.background() + _scaled(boy.boy(pose)), 10))
    return frames


def thinking():
    chin = {"dx": -16, "hands": ((80, 94), (109, 136)), "bend_l": 1, "look": (3, -3),
            "mouth": "hmm", "tilt": -5}
    steps = [(0, "", {}, 30), (1, "", {}, 20), (2, "", {}, 20), (3, "?", {}, 30),
             (3, "?", {"tilt": 4, "look": (2, -4)}, 25), (3, "3+4", {}, 30),
             (3, "3+4", {"eyes": "closed"}, 20), (3, "= 7", {"eyes": "wide", "mouth": "o"}, 20)]
    frames = []
    for stage, text, extra, delay in steps:
        pose = dict(chin, **extra)
        frames.append((boy.background() + _scaled(boy.boy(pose)) + _bubble(stage, text), delay))
    aha = {"dx": -16, "hands": ((58, 124), (110, 36)), "bend_l": 1, "mouth": "open",
           "eyes": "wide", "look": (1, -1)}
    for k in range(2):
        extra = _sparkle(142 - 6 * k, 86 + 4 * k, 7 + 2 * k) + _sparkle(24 + 4 * k, 40, 5 + k)
        frames.append((boy.background() + _scaled(boy.boy(aha)) + _bubble(3, "7 !", 22) + extra, 30))
    rest = {"dx": -16}
    frames.append((boy.background() + _scaled(boy.boy(rest)), 20))
    frames.append((boy.background() + _scaled(boy.boy(dict(rest, eyes="closed"))), 12))
    return frames


def jumping():
    crouch_feet = ((63, 174), (95, 174))
    seq = [
        ({}, 15),
        ({"dy": 9, "hands": ((40, 128), (118, 128)), "feet": crouch_feet, "mouth": "smile"}, 10),
        ({"dy": -8, "hands": ((42, 54), (116, 54)), "feet_dy": -6, "mouth": "open"}, 8),
        ({"dy": -18, "hands": ((36, 40), (122, 40)), "feet": ((60, 170), (98, 170)),
          "feet_dy": -20, "mouth": "open", "eyes": "wide"}, 8),
        ({"dy": -22, "hands": ((30, 34), (128, 34)), "feet": ((58, 168), (100, 168)),
          "feet_dy": -26, "mouth": "open", "eyes": "closed"}, 14),
        ({"dy": -16, "hands": ((36, 42), (122, 42)), "feet": ((62, 170), (96, 170)),
          "feet_dy": -18, "mouth": "open"}, 8),
        ({"dy": -6, "hands": ((44, 70), (114, 70)), "feet_dy": -5, "mouth": "open"}, 8),
        ({"dy": 8, "hands": ((40, 126), (118, 126)), "feet": crouch_feet}, 10),
        ({"mouth": "open"}, 14),
        ({"eyes": "closed"}, 12),
    ]
    frames = []
    for n, (pose, delay) in enumerate(seq):
        extra = ""
        if n in (3, 4, 5):
            extra = _sparkle(20, 30 + 4 * (n - 4), 8) + _sparkle(138, 36 - 4 * (n - 4), 7, "#ff8fb1")
        frames.append((boy.background() + _scaled(boy.boy(pose)) + extra, delay))
    return frames


def write(path, frames, tmpdir, colours=96, scale=1):
    pngs = []
    for n, (svg, _) in enumerate(frames):
        png = os.path.join(tmpdir, f"{os.path.basename(path)}-{n:02d}.png")
        size = (boy.W * scale, boy.H * scale) if scale > 1 else (None, None)
        render.svg_to_png(render.svg_doc(boy.W, boy.H, svg), png, *size)
        pngs.append(png)
    palette, idx, w, h = render.quantized_rgb(pngs, colours)
    return gif.write_gif(path, w, h, palette, idx, [d for _, d in frames], loop=True)


def make_all(beeld, tmpdir):
    for name, frames in (("knul", waving()), ("knul2", thinking()), ("knul3", jumping())):
        # Also at twice the size, frame for frame, for a screen where the program draws larger.
        for suffix, scale in (("", 1), ("@2x", 2)):
            write(os.path.join(beeld, f"{name}{suffix}.gif"), frames, tmpdir, scale=scale)
