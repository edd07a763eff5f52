#!/usr/bin/python3
"""Turns per-script WOFF subsets of one font into one TrueType file.

Usage: woff-to-ttf.py OUTPUT.ttf MAIN.woff [MORE.woff ...]
The subsets are merged into one font where fontTools can; otherwise the first (the Arabic
subset) is written alone and a note goes to standard error.
"""
import sys
import tempfile
from pathlib import Path

from fontTools.merge import Merger
from fontTools.ttLib import TTFont


def as_ttf(source, folder):
    font = TTFont(source)
    font.flavor = None
    target = Path(folder) / (Path(source).stem + ".ttf")
    font.save(target)
    return str(target)


def main():
    output, *sources = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        plain = [as_ttf(source, folder) for source in sources]
        if len(plain) > 1:
            try:
                Merger().merge(plain).save(output)
                return
            except Exception as error:  # fontTools refuses fonts whose layout tables it cannot join
                print(f"{Path(output).name}: kept the Arabic subset alone ({error})", file=sys.stderr)
        TTFont(plain[0]).save(output)


if __name__ == "__main__":
    main()
