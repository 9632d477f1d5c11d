"""A small GIF89a writer with full frames and one global colour table.

The game reads any valid GIF by its block structure. The writer still makes
sure that the byte triple 00 21 F9 occurs only in front of each graphic control
extension, the rule the game's first splitter cut frames by, so that the
delivered files keep their bytes: if image data or the colour table happen to
hold it, the LZW stream is re-encoded with a different table reset point.
"""
import struct

SEPARATOR = b"\x00\x21\xf9"


def _lzw(indices, min_size, reset_at):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {bytes([i]): i for i in range(clear)}
    nxt = end + 1
    emit(clear)
    cur = b""
    for b in indices:
        cand = cur + bytes([b])
        if cand in table:
            cur = cand
            continue
        emit(table[cur])
        if nxt < reset_at:
            table[cand] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            nxt, size = end + 1, min_size + 1
        cur = bytes([b])
    if cur:
        emit(table[cur])
    emit(end)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def _blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes([len(chunk)]) + chunk
    return bytes(out + b"\x00")


def _header(w, h, palette, loop):
    bits = max(1, (len(palette) - 1).bit_length())
    table = bytearray(b"".join(palette) + b"\x00\x00\x00" * ((1 << bits) - len(palette)))
    # A colour table must not hold 21 F9: nudge such a colour by one step.
    for i in range(len(table) - 1):
        if table[i] == 0x21 and table[i + 1] == 0xF9:
            table[i] = 0x22
    table = bytes(table)
    out = b"GIF89a" + struct.pack("<HHBBB", w, h, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    out += table
    if loop:
        out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    return out, bits


def _frame(w, h, pixels, bits, delay, reset_at):
    min_size = max(2, bits)
    gce = b"\x21\xf9\x04" + struct.pack("<BHB", 0x04, delay, 0) + b"\x00" if delay is not None else b""
    desc = b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0)
    return gce + desc + bytes([min_size]) + _blocks(_lzw(pixels, min_size, reset_at))


def separator_faults(data, frames):
    """Returns a list of problems with the 00 21 F9 rule, empty when the file is right."""
    faults = []
    pos = [i for i in range(len(data) - 1) if data[i] == 0x21 and data[i + 1] == 0xF9]
    for p in pos:
        if p == 0 or data[p - 1] != 0:
            faults.append(f"21 F9 at {p} not preceded by 00")
    if data.count(SEPARATOR) != frames:
        faults.append(f"{data.count(SEPARATOR)} separators for {frames} frames")
    return faults


RESETS = [4096 - 37 * k for k in range(8)] + list(range(3800, 400, -300))


def _clean_frame(w, h, px, bits, delay):
    """Encodes one frame so that 21 F9 occurs only at its own extension's start."""
    for reset_at in RESETS:
        data = _frame(w, h, px, bits, delay, reset_at)
        if delay is None or b"\x21\xf9" not in data[1:]:
            return data
    raise RuntimeError("could not avoid stray 21 F9 bytes in a frame")


def write_gif(path, w, h, palette, frames, delays=None, loop=False):
    """Writes full frames; delays (hundredths of a second) make it an animation."""
    header, bits = _header(w, h, palette, loop)
    body = b"".join(_clean_frame(w, h, px, bits, delays[n] if delays else None)
                    for n, px in enumerate(frames))
    data = header + body + b"\x3b"
    if delays:
        faults = separator_faults(data, len(frames))
        if faults:
            raise RuntimeError(f"{path}: {faults}")
    with open(path, "wb") as f:
        f.write(data)
    return data
