"""A screenshot of the whole X screen, read pixel by pixel and saved as PNG; and the pixels
of a PNG picture of the program's own."""

import struct
import zlib


class Shot:
    """An RGB picture of the screen, 8 bits a channel, as `import ... ppm:-` gives it."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    @classmethod
    def from_ppm(cls, data):
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        at += 1  # the single blank after the maximum value
        if fields[0] != b"P6":
            raise ValueError("not a binary PPM picture: %r" % fields[0])
        width, height, maximum = (int(f) for f in fields[1:])
        raw = data[at:]
        if maximum < 256:
            return cls(width, height, raw[:width * height * 3])
        # 16 bits a channel: keep the high byte of each sample.
        return cls(width, height, raw[0:width * height * 6:2])

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def region(self, x, y, width, height):
        """The bytes of a rectangle, row by row: two equal regions show the same picture."""
        rows = []
        for row in range(y, y + height):
            at = (row * self.width + x) * 3
            rows.append(self.rgb[at:at + width * 3])
        return b"".join(rows)

    def crop(self, x, y, width, height):
        return Shot(width, height, self.region(x, y, width, height))

    def save_png(self, path):
        scanlines = b"".join(
            b"\x00" + self.rgb[row * self.width * 3:(row + 1) * self.width * 3]
            for row in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(scanlines)) + chunk(b"IEND", b""))


def read_png(path):
    """Width, height and the pixels, row by row, as (red, green, blue, alpha) of an 8-bit RGBA
    PNG without interlacing: the program's icons are saved so."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    at, header, compressed = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError(path + " is not an 8-bit RGBA PNG without interlacing")
    raw, stride, rows = zlib.decompress(compressed), width * 4, []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up, up_left = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - up_left), 2, up_left))[2]
                row[x] = (row[x] + near) & 0xFF
        rows.append(bytes(row))
        previous = row
    pixels = b"".join(rows)
    return width, height, [tuple(pixels[i:i + 4]) for i in range(0, len(pixels), 4)]
