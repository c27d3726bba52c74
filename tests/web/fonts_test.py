"""The page's faces, as the build makes them (cmake/WebFonts.cmake): each holds every character
the game's texts can show, keeps the widths of the Liberation face it comes from, carries none of
that face's reserved names, and is the one fonts.css gives its family and weight; their licence
lies beside them, the same as THIRD-PARTY gives.

    fonts_test.py FONTS_FOLDER FONTS_CSS LIBERATION_FOLDER THIRD_PARTY SOURCE_FOLDER...
"""

import pathlib
import re
import sys
import unicodedata
import unittest

from fontTools.ttLib import TTFont

FONTS = CSS = LIBERATION = THIRD_PARTY = None
SOURCES = []

# What each family of the layouts stands in for, by weight: the Liberation face it must be.
FACES = {
    ("MS Sans Serif", 400): "LiberationSans-Regular",
    ("MS Sans Serif", 700): "LiberationSans-Bold",
    ("Times New Roman", 400): "LiberationSerif-Regular",
    ("Times New Roman", 700): "LiberationSerif-Bold",
}
# Characters of the sources' literals that the faces need not hold: the byte order mark a file
# begins with, which no window shows, and the replacement character that an undefined byte of
# the table reads as, which the Liberation faces lack (the browser draws it from a face of its
# own).
NOT_NEEDED = {"\ufeff", "\ufffd"}


def literals(text):
    """The string literals of a C++ source, escapes decoded, comments skipped."""
    found = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
        elif text[i] == "'":
            i = text.index("'", i + 1 + (text[i + 1] == "\\")) + 1
        elif text[i] == '"':
            raw = bytearray()
            i += 1
            while text[i] != '"':
                if text[i] == "\\":
                    escape = text[i + 1]
                    if escape == "x":
                        digits = re.match(r"[0-9a-fA-F]+", text[i + 2:]).group()
                        raw.append(int(digits, 16))
                        i += 2 + len(digits)
                    elif escape in "uU":
                        length = 4 if escape == "u" else 8
                        raw += chr(int(text[i + 2:i + 2 + length], 16)).encode()
                        i += 2 + length
                    else:
                        raw += {"n": b"\n", "t": b"\t", "0": b"\0"}.get(escape, escape.encode())
                        i += 2
                else:
                    raw += text[i].encode()
                    i += 1
            found.append(raw.decode("utf-8"))
            i += 1
        else:
            i += 1
    return found


def shown_characters():
    characters = set()
    for folder in SOURCES:
        for source in sorted(pathlib.Path(folder).glob("*.cpp")):
            for literal in literals(source.read_text(encoding="utf-8")):
                characters.update(literal)
    # A champion's name is kept in Windows-1251: it may hold any character of that code page.
    characters.update(bytes(range(0x20, 0x100)).decode("cp1251", errors="ignore"))
    return {c for c in characters if unicodedata.category(c) != "Cc" and c not in NOT_NEEDED}


def css_faces():
    """(family, weight) -> the file that fonts.css gives it."""
    faces = {}
    for rule in re.findall(r"@font-face\s*{([^}]*)}", CSS.read_text(encoding="utf-8")):
        family = re.search(r'font-family:\s*"([^"]+)"', rule).group(1)
        weight = int(re.search(r"font-weight:\s*(\d+)", rule).group(1))
        url = re.search(r'url\("([^"]+)"\)', rule).group(1)
        display = re.search(r"font-display:\s*([a-z]+)", rule).group(1)
        faces[(family, weight)] = (url, display)
    return faces


class PageFaces(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.faces = css_faces()
        cls.characters = shown_characters()

    def test_each_family_and_weight_has_its_face_shown_only_once_loaded(self):
        self.assertEqual(set(self.faces), set(FACES))
        for face, (url, display) in self.faces.items():
            with self.subTest(face=face):
                self.assertTrue(url.startswith("fonts/") and url.endswith(".woff2"), url)
                self.assertTrue((FONTS.parent / url).is_file(), url)
                self.assertEqual(display, "block")

    def test_every_character_the_windows_show_is_in_every_face(self):
        # The sources' own texts hold Cyrillic and the game's few symbols, or this checks nothing.
        for sample in "ЦветогадЁё«»№—→":
            self.assertIn(sample, self.characters)
        for face, (url, _) in self.faces.items():
            with self.subTest(face=face):
                mapped = TTFont(FONTS.parent / url).getBestCmap()
                missing = sorted(c for c in self.characters if ord(c) not in mapped)
                self.assertFalse(missing, f"{url} lacks {''.join(missing)}")

    def test_each_face_keeps_the_widths_of_its_liberation_face(self):
        for face, (url, _) in self.faces.items():
            with self.subTest(face=face):
                made = TTFont(FONTS.parent / url)
                source = TTFont(LIBERATION / f"{FACES[face]}.ttf")
                self.assertEqual(made["OS/2"].usWeightClass, face[1])
                made_map, source_map = made.getBestCmap(), source.getBestCmap()
                for character in sorted(self.characters):
                    self.assertEqual(made["hmtx"][made_map[ord(character)]][0],
                                     source["hmtx"][source_map[ord(character)]][0], character)
                self.assertEqual(made["head"].unitsPerEm, source["head"].unitsPerEm)
                self.assertEqual((made["hhea"].ascent, made["hhea"].descent),
                                 (source["hhea"].ascent, source["hhea"].descent))

    def test_no_face_carries_a_reserved_name_but_each_keeps_its_notices(self):
        for face, (url, _) in self.faces.items():
            with self.subTest(face=face):
                names = TTFont(FONTS.parent / url)["name"]
                for name_id in (1, 3, 4, 6, 16, 17):
                    for record in names.names:
                        if record.nameID == name_id:
                            text = record.toUnicode()
                            for reserved in ("Liberation", "Arimo", "Tinos"):
                                self.assertNotIn(reserved, text, f"name record {name_id}")
                self.assertIn("Red Hat", names.getDebugName(0))
                self.assertIn("SIL Open Font License", names.getDebugName(13))

    def test_the_licence_lies_beside_the_faces_as_third_party_gives_it(self):
        licence = (FONTS / "OFL.txt").read_text(encoding="utf-8")
        listed = THIRD_PARTY.read_text(encoding="utf-8")
        start = licence.index("Digitized data copyright")
        self.assertIn("SIL OPEN FONT LICENSE Version 1.1", licence)
        self.assertIn("with Reserved Font Name Liberation.", licence)
        self.assertIn("DISCLAIMER", licence)
        indented = "\n".join(("  " + line) if line else "" for line in licence[start:].split("\n"))
        self.assertIn(indented.rstrip("\n"), listed)


if __name__ == "__main__":
    FONTS, CSS, LIBERATION, THIRD_PARTY = (pathlib.Path(argument) for argument in sys.argv[1:5])
    SOURCES = sys.argv[5:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
