#!/usr/bin/env python3
"""Packs a folder's files into a zip archive, the folder's own files at its top:

    zip-folder.py FOLDER ARCHIVE.zip

The members come in the order of their names, each with its file's time of change, so that
the same files give the same archive.
"""

import os
import sys
import zipfile


def main(folder, archive):
    paths = []
    for directory, subdirectories, files in os.walk(folder):
        subdirectories.sort()
        paths += [os.path.join(directory, name) for name in sorted(files)]
    if not paths:
        sys.exit(f"zip-folder: {folder} holds no files")
    partial = archive + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as packed:
        for path in paths:
            packed.write(path, os.path.relpath(path, folder))
    os.replace(partial, archive)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
