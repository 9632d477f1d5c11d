"""The Reken-uil owl, drawn as SVG in a 200 x 240 box (origin top-left).

One drawing serves the game background, the farewell picture and the icon:
warm browns, a cream belly, big friendly eyes and round glasses.
"""

INK = "#4a2f1b"
BODY = "#b8733a"
WING = "#8f5528"
BELLY = "#f8e2b4"
FACE = "#f3c98b"
BEAK = "#f39a1e"


def _wing(side, raise_deg):
    """One wing; side -1 is the owl's right (viewer's left). raise_deg lifts it outwards."""
    if side < 0:
        path = "M44,118 C14,136 12,196 42,214 C52,190 56,150 52,122 Z"
        pivot = (48, 122)
        rot = raise_deg
    else:
        path = "M156,118 C186,136 188,196 158,214 C148,190 144,150 148,122 Z"
        pivot = (152, 122)
        rot = -raise_deg
    feathers = ("M30,170 Q38,176 46,172 M28,188 Q36,194 44,190" if side < 0 else
                "M170,170 Q162,176 154,172 M172,188 Q164,194 156,190")
    return (f'<g transform="rotate({rot} {pivot[0]} {pivot[1]})">'
            f'<path d="{path}" fill="{WING}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{feathers}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round" opacity="0.55"/>'
            '</g>')


def _eye(cx, cy, closed, look):
    if closed:
        return (f'<path d="M{cx-18},{cy+2} Q{cx},{cy+14} {cx+18},{cy+2}" fill="none" '
                f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    lx, ly = look
    return (f'<circle cx="{cx}" cy="{cy}" r="24" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{cx+lx}" cy="{cy+ly}" r="12" fill="#3a2414"/>'
            f'<circle cx="{cx+lx+4}" cy="{cy+ly-5}" r="4.5" fill="#ffffff"/>')


def owl(wave=0, closed=False, look=(2, 3), glasses=True, other_wave=0):
    """SVG group of the owl. wave lifts the owl's left wing (viewer's right) in degrees."""
    parts = []
    # feet behind the body's lower edge
    for fx in (78, 122):
        parts.append(f'<g fill="{BEAK}" stroke="{INK}" stroke-width="3">'
                     f'<ellipse cx="{fx-9}" cy="228" rx="7" ry="9"/>'
                     f'<ellipse cx="{fx}" cy="230" rx="7" ry="9"/>'
                     f'<ellipse cx="{fx+9}" cy="228" rx="7" ry="9"/></g>')
    parts.append(_wing(-1, other_wave))
    # ear tufts and body in one outline
    parts.append(f'<path d="M46,70 L40,18 L80,46 Q100,40 120,46 L160,18 L154,70 '
                 f'C182,110 178,190 150,214 C130,232 70,232 50,214 C22,190 18,110 46,70 Z" '
                 f'fill="{BODY}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    parts.append(f'<ellipse cx="100" cy="170" rx="44" ry="52" fill="{BELLY}"/>')
    for row, y in enumerate((140, 160, 180, 200)):
        xs = (84, 100, 116) if row % 2 == 0 else (76, 92, 108, 124)
        for x in xs:
            if (x - 100) ** 2 / 44 ** 2 + (y - 170) ** 2 / 52 ** 2 < 0.7:
                parts.append(f'<path d="M{x-6},{y} Q{x},{y+7} {x+6},{y}" fill="none" '
                             f'stroke="#d7a262" stroke-width="3" stroke-linecap="round"/>')
    parts.append(_wing(1, wave))
    # face disc
    parts.append(f'<path d="M100,72 C84,54 40,58 42,96 C44,130 84,134 100,118 '
                 f'C116,134 156,130 158,96 C160,58 116,54 100,72 Z" fill="{FACE}"/>')
    parts.append(_eye(72, 94, closed, look))
    parts.append(_eye(128, 94, closed, look))
    if glasses and not closed:
        parts.append('<g fill="none" stroke="#7a4a9e" stroke-width="4">'
                     '<circle cx="72" cy="94" r="28"/><circle cx="128" cy="94" r="28"/>'
                     '<path d="M98,90 Q100,86 102,90"/></g>')
    parts.append(f'<path d="M100,108 L89,118 Q100,138 111,118 Z" fill="{BEAK}" '
                 f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    # rosy cheeks
    parts.append('<circle cx="54" cy="124" r="8" fill="#f28c7a" opacity="0.55"/>'
                 '<circle cx="146" cy="124" r="8" fill="#f28c7a" opacity="0.55"/>')
    return "<g>" + "".join(parts) + "</g>"


def branch(x0, x1, y):
    """A leafy branch for the owl to sit on."""
    leaves = "".join(
        f'<path d="M{x},{y-2} q{10},-22 {26},-18 q-6,18 -26,18 Z" fill="#7cbf4a" stroke="#3f6b26" stroke-width="2.5"/>'
        for x in range(x0 + 16, x1 - 20, 58))
    return (f'<path d="M{x0},{y+6} Q{(x0+x1)/2},{y-6} {x1},{y+4} L{x1},{y+16} '
            f'Q{(x0+x1)/2},{y+8} {x0},{y+20} Z" fill="#9a6434" stroke="{INK}" stroke-width="3.5" '
            f'stroke-linejoin="round"/>' + leaves)
