"""What a Windows shortcut (.lnk, the Shell Link format) holds: its target, working folder and
icon, read from the file as Explorer reads it."""

import struct

_HEADER_SIZE = 0x4C
_HAS_TARGET_ID_LIST = 0x01
_HAS_LINK_INFO = 0x02
_HAS_NAME = 0x04
_HAS_RELATIVE_PATH = 0x08
_HAS_WORKING_DIR = 0x10
_HAS_ARGUMENTS = 0x20
_HAS_ICON_LOCATION = 0x40
_IS_UNICODE = 0x80


class ShellLink:
    def __init__(self, target, working_directory, arguments, icon_location, icon_index):
        self.target = target
        self.working_directory = working_directory
        self.arguments = arguments
        self.icon_location = icon_location
        self.icon_index = icon_index


def _zero_terminated(data, offset, encoding):
    if encoding == "utf-16-le":
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode(encoding)
    return data[offset:data.index(b"\0", offset)].decode(encoding)


def read(data, ansi_code_page="cp1251"):
    """Parses the bytes of a .lnk; ANSI strings in it are in the given code page."""
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != _HEADER_SIZE or len(data) < _HEADER_SIZE:
        raise ValueError("not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    offset = _HEADER_SIZE
    if flags & _HAS_TARGET_ID_LIST:
        size, = struct.unpack_from("<H", data, offset)
        offset += 2 + size
    target = None
    if flags & _HAS_LINK_INFO:
        info = data[offset:]
        size, header, info_flags, _, base_offset = struct.unpack_from("<5I", info, 0)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:
                unicode_offset, = struct.unpack_from("<I", info, 0x1C)
                target = _zero_terminated(info, unicode_offset, "utf-16-le")
            else:
                target = _zero_terminated(info, base_offset, ansi_code_page)
        offset += size
    encoding = "utf-16-le" if flags & _IS_UNICODE else ansi_code_page
    width = 2 if flags & _IS_UNICODE else 1
    strings = {}
    for flag in (_HAS_NAME, _HAS_RELATIVE_PATH, _HAS_WORKING_DIR, _HAS_ARGUMENTS,
                 _HAS_ICON_LOCATION):
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            # Wine counts the terminating zero that Windows leaves out.
            strings[flag] = data[offset:offset + count * width].decode(encoding).rstrip("\0")
            offset += count * width
    return ShellLink(target, strings.get(_HAS_WORKING_DIR), strings.get(_HAS_ARGUMENTS),
                     strings.get(_HAS_ICON_LOCATION), icon_index)
