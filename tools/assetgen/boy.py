"""The mascot boy ("knul"), posed by hand and foot positions, in a 158 x 191 frame."""
import math

INK = "#4a2f1b"
SKIN = "#f7c9a0"
HAIR = "#7a4420"
SHIRT = "#f2663a"
SHORTS = "#3d6fc8"
SHOE = "#d9412b"
W, H = 158, 191
GROUND = 181


def _ik(a, b, l1, l2, bend):
    """Elbow/knee position for a two-part limb from a to b; bend picks the side."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    d = min(math.hypot(dx, dy), l1 + l2 - 0.01)
    base = math.atan2(dy, dx)
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    ang = base + bend * math.acos(max(-1.0, min(1.0, cos_a)))
    return (a[0] + l1 * math.cos(ang), a[1] + l1 * math.sin(ang))


def _pts(*ps):
    return " L".join(f"{x:.1f},{y:.1f}" for x, y in ps)


def _limb(a, b, l1, l2, bend, width, colour):
    j = _ik(a, b, l1, l2, bend)
    d = "M" + _pts(a, j, b)
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width+4}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'), j


def background(flowers=True):
    """Sky, two clouds and a grassy hill; the same behind every frame."""
    cloud = ('<g fill="#ffffff" opacity="0.95"><circle cx="0" cy="0" r="9"/><circle cx="11" cy="-4" r="11"/>'
             '<circle cx="23" cy="0" r="8"/><rect x="0" y="0" width="23" height="8" rx="4"/></g>')
    out = [f'<rect width="{W}" height="{H}" fill="#d6eeff"/>',
           f'<g transform="translate(14,30)">{cloud}</g>',
           f'<g transform="translate(118,58) scale(0.8)">{cloud}</g>',
           '<path d="M0,166 Q40,156 80,162 Q120,168 158,158 L158,191 L0,191 Z" fill="#a8da72"/>',
           '<path d="M0,166 Q40,156 80,162 Q120,168 158,158" fill="none" stroke="#74b044" stroke-width="3"/>']
    if flowers:
        for x, y, c in ((14, 178, "#ffd23f"), (140, 176, "#ff8fb1"), (28, 186, "#ffffff")):
            out.append(f'<g fill="{c}" stroke="#c77d1a" stroke-width="0.8">'
                       + "".join(f'<circle cx="{x+3.2*math.cos(k*1.2566):.1f}" cy="{y+3.2*math.sin(k*1.2566):.1f}" r="2.6"/>'
                                 for k in range(5))
                       + f'</g><circle cx="{x}" cy="{y}" r="1.8" fill="#f0a020"/>')
    return "".join(out)


def _head(cx, cy, eyes, mouth, look, tilt):
    lx, ly = look
    g = [f'<g transform="rotate({tilt} {cx} {cy+26})">']
    g.append(f'<circle cx="{cx-29}" cy="{cy+4}" r="7" fill="{SKIN}" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="{cx+29}" cy="{cy+4}" r="7" fill="{SKIN}" stroke="{INK}" stroke-width="3"/>')
    g.append(f'<ellipse cx="{cx}" cy="{cy}" rx="29" ry="28" fill="{SKIN}" stroke="{INK}" stroke-width="3.5"/>')
    # hair: a rounded cap with a cheeky tuft and fringe
    g.append(f'<path d="M{cx-30},{cy+2} C{cx-34},{cy-26} {cx-12},{cy-36} {cx+4},{cy-33} '
             f'L{cx+8},{cy-44} L{cx+14},{cy-32} C{cx+30},{cy-30} {cx+34},{cy-12} {cx+30},{cy+2} '
             f'C{cx+24},{cy-10} {cx+16},{cy-14} {cx+8},{cy-12} L{cx+2},{cy-20} L{cx-4},{cy-11} '
             f'C{cx-14},{cy-12} {cx-24},{cy-8} {cx-30},{cy+2} Z" fill="{HAIR}" stroke="{INK}" '
             f'stroke-width="3" stroke-linejoin="round"/>')
    ex = (cx - 11, cx + 11)
    ey = cy + 2
    if eyes == "closed":
        for x in ex:
            g.append(f'<path d="M{x-5},{ey} Q{x},{ey+5} {x+5},{ey}" fill="none" stroke="{INK}" '
                     f'stroke-width="3" stroke-linecap="round"/>')
    else:
        for x in ex:
            g.append(f'<ellipse cx="{x+lx}" cy="{ey+ly}" rx="4.3" ry="5.8" fill="#2b1a10"/>'
                     f'<circle cx="{x+lx+1.5}" cy="{ey+ly-2}" r="1.7" fill="#ffffff"/>')
    by = ey - 10 - (3 if eyes == "wide" else 0)
    for x in ex:
        g.append(f'<path d="M{x-5},{by+1} Q{x},{by-3} {x+5},{by+1}" fill="none" stroke="{HAIR}" '
                 f'stroke-width="2.6" stroke-linecap="round"/>')
    g.append(f'<circle cx="{cx-17}" cy="{cy+12}" r="5" fill="#f28c7a" opacity="0.5"/>'
             f'<circle cx="{cx+17}" cy="{cy+12}" r="5" fill="#f28c7a" opacity="0.5"/>')
    g.append(f'<path d="M{cx-1},{cy+6} Q{cx+2},{cy+10} {cx-2},{cy+11}" fill="none" stroke="{INK}" '
             f'stroke-width="2" stroke-linecap="round"/>')
    my = cy + 15
    if mouth == "open":
        g.append(f'<path d="M{cx-9},{my} Q{cx},{my+14} {cx+9},{my} Z" fill="#a8322a" stroke="{INK}" '
                 f'stroke-width="2.5" stroke-linejoin="round"/>'
                 f'<path d="M{cx-4},{my+6} Q{cx},{my+3} {cx+4},{my+6} Q{cx},{my+9} {cx-4},{my+6} Z" fill="#f47c7c"/>')
    elif mouth == "o":
        g.append(f'<ellipse cx="{cx+2}" cy="{my+3}" rx="3.5" ry="4" fill="#a8322a" stroke="{INK}" stroke-width="2"/>')
    elif mouth == "hmm":
        g.append(f'<path d="M{cx-5},{my+4} Q{cx+1},{my+1} {cx+7},{my+3}" fill="none" stroke="{INK}" '
                 f'stroke-width="2.6" stroke-linecap="round"/>')
    else:
        g.append(f'<path d="M{cx-9},{my} Q{cx},{my+10} {cx+9},{my}" fill="none" stroke="{INK}" '
                 f'stroke-width="2.8" stroke-linecap="round"/>')
    g.append("</g>")
    return "".join(g)


def boy(pose):
    """SVG of the boy. pose keys: dx, dy (body shift), hands ((x,y),(x,y)) relative to the
    standing body, feet likewise, eyes, mouth, look, tilt."""
    dx, dy = pose.get("dx", 0), pose.get("dy", 0)
    cx = 79 + dx
    sh_l, sh_r = (cx - 21, 96 + dy), (cx + 21, 96 + dy)
    hip_l, hip_r = (cx - 11, 140 + dy), (cx + 11, 140 + dy)
    hands = pose.get("hands", ((49, 136), (109, 136)))
    hands = [(h[0] + dx, h[1] + dy) if pose.get("hands_follow", True) else h for h in hands]
    feet = pose.get("feet", ((67, 174), (91, 174)))
    feet = [(f[0] + dx, f[1] + pose.get("feet_dy", 0)) for f in feet]
    out = []
    if pose.get("shadow", True):
        s = max(0.45, 1 - (GROUND - 8 - feet[0][1]) / 60 if feet[0][1] < 174 else 1)
        out.append(f'<ellipse cx="{cx}" cy="{GROUND-2}" rx="{30*s:.1f}" ry="{5*s:.1f}" fill="#6ea83f" opacity="0.55"/>')
    for hip, foot, bend in ((hip_l, feet[0], 1), (hip_r, feet[1], -1)):
        path, _ = _limb(hip, foot, 18, 17, bend, 9, SKIN)
        out.append(path)
        out.append(f'<rect x="{foot[0]-5}" y="{foot[1]-6}" width="10" height="5" rx="2" fill="#ffffff" '
                   f'stroke="{INK}" stroke-width="1.5"/>')
    for foot, side in ((feet[0], -1), (feet[1], 1)):
        out.append(f'<path d="M{foot[0]-9+side*3},{foot[1]+5} Q{foot[0]-9+side*3},{foot[1]-3} '
                   f'{foot[0]+side*3},{foot[1]-2} Q{foot[0]+10+side*3},{foot[1]-1} {foot[0]+11+side*3},{foot[1]+5} Z" '
                   f'fill="{SHOE}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    out.append(f'<rect x="{cx-6}" y="{74+dy}" width="12" height="16" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>')
    # shorts and shirt
    out.append(f'<path d="M{cx-24},{124+dy} L{cx+24},{124+dy} L{cx+25},{148+dy} L{cx+2},{148+dy} '
               f'L{cx},{138+dy} L{cx-2},{148+dy} L{cx-25},{148+dy} Z" fill="{SHORTS}" stroke="{INK}" '
               f'stroke-width="3" stroke-linejoin="round"/>')
    out.append(f'<path d="M{cx-22},{90+dy} Q{cx},{84+dy} {cx+22},{90+dy} L{cx+25},{130+dy} '
               f'Q{cx},{134+dy} {cx-25},{130+dy} Z" fill="{SHIRT}" stroke="{INK}" stroke-width="3" '
               f'stroke-linejoin="round"/>')
    out.append(f'<path d="M{cx-5},{112+dy} h10 M{cx},{107+dy} v10" stroke="#ffe14d" stroke-width="5" '
               f'stroke-linecap="round"/>')
    out.append(_head(cx, 54 + dy, pose.get("eyes", "open"), pose.get("mouth", "smile"),
                     pose.get("look", (0, 0)), pose.get("tilt", 0)))
    for sh, hand, bend in ((sh_l, hands[0], pose.get("bend_l", -1)), (sh_r, hands[1], pose.get("bend_r", 1))):
        path, elbow = _limb(sh, hand, 19, 18, bend, 8, SKIN)
        out.append(path)
        ex, ey = sh[0] + (elbow[0] - sh[0]) * 0.45, sh[1] + (elbow[1] - sh[1]) * 0.45
        out.append(f'<path d="M{sh[0]:.1f},{sh[1]:.1f} L{ex:.1f},{ey:.1f}" stroke="{INK}" stroke-width="16" '
                   f'stroke-linecap="round"/><path d="M{sh[0]:.1f},{sh[1]:.1f} L{ex:.1f},{ey:.1f}" '
                   f'stroke="{SHIRT}" stroke-width="11" stroke-linecap="round"/>')
        out.append(f'<circle cx="{hand[0]:.1f}" cy="{hand[1]:.1f}" r="6.5" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>')
    return "".join(out)
