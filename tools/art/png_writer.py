"""Writes RGB or RGBA pictures as PNG files with the standard library only (zlib)."""
import struct
import zlib


def _chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filter_rows(raw, stride, height, bpp):
    """Chooses per row the filter (None, Sub or Up) with the smallest sum of magnitudes."""
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        up = bytes((a - b) & 0xFF for a, b in zip(row, prev))
        sub = bytes(row[:bpp]) + bytes((row[i] - row[i - bpp]) & 0xFF for i in range(bpp, stride))
        best = min(((0, row), (1, sub), (2, up)),
                   key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(best[0])
        out += best[1]
        prev = row
    return bytes(out)


def write_png(path, width, height, rgba, keep_alpha=True):
    """rgba: bytes-like of width*height*4. Drops the alpha channel when keep_alpha is False."""
    if keep_alpha:
        raw, bpp, colour_type = bytes(rgba), 4, 6
    else:
        raw = bytearray(width * height * 3)
        raw[0::3] = rgba[0::4]
        raw[1::3] = rgba[1::4]
        raw[2::3] = rgba[2::4]
        raw, bpp, colour_type = bytes(raw), 3, 2
    stride = width * bpp
    data = zlib.compress(_filter_rows(raw, stride, height, bpp), 9)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", data))
        f.write(_chunk(b"IEND", b""))
