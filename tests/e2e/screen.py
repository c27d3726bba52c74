"""A screenshot of the whole X screen, read pixel by pixel and saved as PNG."""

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
