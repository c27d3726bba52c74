"""Makes one face of the page: a Liberation face cut down to the characters the game's texts
can hold, renamed, as WOFF2.

    makefont.py SOURCE.ttf OUTPUT.woff2 FAMILY

The characters: ASCII and Latin-1, every character of Windows-1251 (the champions table keeps
its names in that code page, so a name can hold no other), and the arrows. The face is renamed
FAMILY: the Open Font License lets no modified face, a subset included, carry its reserved
names (Liberation, and Arimo and Tinos, on which it is based). Its copyright, trademark and
licence records stay in it.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RESERVED = ("Liberation", "Arimo", "Tinos")


def characters():
    wanted = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    wanted |= {ord(c) for c in bytes(range(0x80, 0x100)).decode("cp1251", errors="ignore")}
    wanted |= set(range(0x2190, 0x2194))  # ← ↑ → ↓
    wanted.add(0x2212)  # minus
    return wanted


def rename(font, family):
    style = font["name"].getDebugName(2) or "Regular"
    names = {
        1: family,
        3: f"{family} {style}",
        4: family if style == "Regular" else f"{family} {style}",
        6: f"{family.replace(' ', '')}-{style.replace(' ', '')}",
        16: family,
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            record.string = names[record.nameID]
        elif record.nameID in (17, 18, 21, 22):
            table.removeNames(nameID=record.nameID)
    for record in table.names:
        text = record.toUnicode()
        # The copyright, trademark and description records may name them; the names may not.
        if record.nameID in names and any(name in text for name in RESERVED):
            raise SystemExit(f"makefont: the name record {record.nameID} still says {text!r}")


def main():
    source, output, family = sys.argv[1:4]
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # the font editor's timestamps
    font = TTFont(source, recalcTimestamp=False)  # the same bytes from every build
    wanted = characters() & set(font.getBestCmap())
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=wanted)
    cutter.subset(font)
    rename(font, family)
    font.flavor = "woff2"
    font.save(output)


if __name__ == "__main__":
    main()
