"""PNG reading and writing (8-bit grey, grey and alpha, RGB and RGBA, no interlacing) and a
comparison of two screenshots, for the browser test's artefacts. Standard library only."""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PictureError(Exception):
    pass


class Picture:
    """RGB pixels, row by row, three bytes a pixel (alpha dropped: the screenshots are opaque)."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise PictureError(f"{len(rgb)} bytes for a {width}x{height} picture")
        self.width, self.height, self.rgb = width, height, bytes(rgb)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(data):
    if not data.startswith(_SIGNATURE):
        raise PictureError("not a PNG file")
    offset = len(_SIGNATURE)
    header = None
    compressed = bytearray()
    while offset + 8 <= len(data):
        length, kind = struct.unpack_from("!I4s", data, offset)
        body = data[offset + 8 : offset + 8 + length]
        if len(body) != length:
            raise PictureError("a chunk runs past the end of the file")
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack("!IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PictureError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in _CHANNELS or interlace:
        raise PictureError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = _CHANNELS[colour]
    stride = width * channels
    try:
        raw = zlib.decompress(bytes(compressed))
    except zlib.error as error:
        raise PictureError(f"broken image data: {error}") from None
    if len(raw) < height * (stride + 1):
        raise PictureError("the image data is shorter than its rows")
    previous = bytearray(stride)
    rows = bytearray()
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 0xFF
        elif kind == 2:
            row = bytearray((a + b) & 0xFF for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                upper_left = previous[i - channels] if i >= channels else 0
                row[i] = (row[i] + _paeth(left, previous[i], upper_left)) & 0xFF
        elif kind != 0:
            raise PictureError(f"unknown row filter {kind}")
        rows += row
        previous = row
    if channels == 3:
        rgb = rows
    elif channels == 4:
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rows[0::4], rows[1::4], rows[2::4]
    else:
        grey = rows[0::channels]
        rgb = bytearray(width * height * 3)
        rgb[0::3] = rgb[1::3] = rgb[2::3] = grey
    return Picture(width, height, rgb)


def _chunk(kind, body):
    return struct.pack("!I", len(body)) + kind + body + struct.pack("!I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_png(picture):
    stride = picture.width * 3
    raw = b"".join(b"\x00" + picture.rgb[y * stride : (y + 1) * stride] for y in range(picture.height))
    header = struct.pack("!IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    return _SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 6)) + _chunk(b"IEND", b"")


# A pixel counts as different when one of its channels is off by more than this: anti-aliasing
# and the two text rasterisers differ by less along glyph edges.
DIFFERENT_PIXEL_THRESHOLD = 48


def compare(a, b):
    """How far apart two pictures of the same size are: the mean channel difference and the share
    of pixels that differ visibly, both as fractions of 1, and a picture of the differences
    (brighter where they differ more)."""
    if (a.width, a.height) != (b.width, b.height):
        raise PictureError(f"sizes differ: {a.width}x{a.height} and {b.width}x{b.height}")
    pixels = a.width * a.height
    # A plain per-pixel loop: about a second for a 540x960 pair, which the browser test affords.
    total = 0
    different = 0
    diff = bytearray(pixels * 3)
    ra, rb = a.rgb, b.rgb
    for p in range(pixels):
        i = p * 3
        d0 = abs(ra[i] - rb[i])
        d1 = abs(ra[i + 1] - rb[i + 1])
        d2 = abs(ra[i + 2] - rb[i + 2])
        total += d0 + d1 + d2
        largest = max(d0, d1, d2)
        if largest > DIFFERENT_PIXEL_THRESHOLD:
            different += 1
        shade = min(255, largest * 2)
        diff[i] = diff[i + 1] = diff[i + 2] = shade
    return {
        "meanDifference": total / (pixels * 3 * 255),
        "differentPixels": different / pixels,
    }, Picture(a.width, a.height, diff)


def is_uniform(picture):
    """True when every pixel has the first pixel's colour (a blank canvas)."""
    first = picture.rgb[:3]
    return picture.rgb == first * (picture.width * picture.height)
