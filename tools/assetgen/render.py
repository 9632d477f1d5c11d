"""Rendering helpers: SVG text -> PNG (rsvg-convert), pixels through ImageMagick."""
import os
import subprocess
import tempfile

CONVERT = "/usr/bin/convert"
RSVG = "/usr/bin/rsvg-convert"


def svg_doc(width, height, body, view=None):
    """Wraps drawing elements in a complete SVG document."""
    vb = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{vb}">\n{body}\n</svg>\n')


def svg_to_png(svg_text, png_path, width=None, height=None):
    """Renders SVG text to a PNG file (with alpha)."""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        tmp = f.name
    try:
        cmd = [RSVG, "-f", "png", "-o", png_path]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        subprocess.run(cmd + [tmp], check=True)
    finally:
        os.unlink(tmp)


def magick(*args):
    """Runs ImageMagick convert without date chunks so that output is reproducible."""
    subprocess.run([CONVERT, *args], check=True)


def png_flatten(src, dst, background="#e0e0e0"):
    magick(src, "-background", background, "-flatten", "+set", "date:create",
           "+set", "date:modify", "-define", "png:exclude-chunks=date,time", dst)


def quantized_rgb(pngs, colours, dither=False):
    """Quantizes a list of equally sized opaque PNGs to one shared palette.

    Returns (palette, [index bytes per frame], width, height)."""
    info = subprocess.run([CONVERT, pngs[0], "-format", "%w %h", "info:"],
                          check=True, capture_output=True, text=True).stdout.split()
    w, h = int(info[0]), int(info[1])
    args = [CONVERT, *pngs, "-background", "white", "-alpha", "remove", "-append",
            "-dither", "FloydSteinberg" if dither else "None", "-colors", str(colours),
            "-depth", "8", "rgb:-"]
    raw = subprocess.run(args, check=True, capture_output=True).stdout
    palette, lookup = [], {}
    idx = bytearray(len(raw) // 3)
    for i in range(len(idx)):
        c = raw[3 * i:3 * i + 3]
        k = lookup.get(c)
        if k is None:
            k = lookup[c] = len(palette)
            palette.append(bytes(c))
        idx[i] = k
    if len(palette) > 256:
        raise ValueError("too many colours after quantization")
    frame = w * h
    frames = [bytes(idx[n * frame:(n + 1) * frame]) for n in range(len(pngs))]
    return palette, frames, w, h
