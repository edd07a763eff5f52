#!/usr/bin/python3
"""Writes the kashida companion fonts: TrueType fonts whose only character is U+0640, drawn as one
rectangle that overlaps its neighbours so a run of strokes reads as one line.

Usage: make-kashida-companions.py OUTPUT_FOLDER
"""
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

TATWEEL = 0x0640

# file of the font served, family label, units per em, advance, x1, x2, y1, y2
COMPANIONS = [
    ("NafeesNaskh-Regular.ttf", "Nafees Naskh", 1000, 200, -15, 215, -60, 68),
    ("NafeesPakistaniNaskh-Regular.ttf", "Nafees Pakistani Naskh", 1000, 200, -15, 215, -60, 68),
    ("NafeesRiqa-Regular.ttf", "Nafees Riqa", 2048, 410, -31, 441, -108, 148),
    ("NafeesTahreerNaskh-Regular.ttf", "Nafees Tahreer Naskh", 2048, 410, -31, 441, 4, 144),
]

# The companions' own fonts are not available to read their vertical metrics from; these are the
# proportions of Nafees Web Naskh, the same foundry's Naskh, scaled to each font's units per em.
ASCENDER_EM = 1750 / 2048
DESCENDER_EM = -1013 / 2048


def rectangle(x1, x2, y1, y2):
    pen = TTGlyphPen(None)
    pen.moveTo((x1, y1))
    pen.lineTo((x1, y2))
    pen.lineTo((x2, y2))
    pen.lineTo((x2, y1))
    pen.closePath()
    return pen.glyph()


def build(label, upem, advance, x1, x2, y1, y2):
    family = "Varqel Kashida " + label
    ascender = round(upem * ASCENDER_EM)
    descender = round(upem * DESCENDER_EM)
    builder = FontBuilder(upem, isTTF=True)
    builder.setupGlyphOrder([".notdef", "tatweel"])
    builder.setupCharacterMap({TATWEEL: "tatweel"})
    builder.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "tatweel": rectangle(x1, x2, y1, y2)})
    builder.setupHorizontalMetrics({".notdef": (0, 0), "tatweel": (advance, x1)})
    builder.setupHorizontalHeader(ascent=ascender, descent=descender)
    builder.setupNameTable({"familyName": family, "styleName": "Regular", "psName": family.replace(" ", "") + "-Regular"})
    builder.setupOS2(
        sTypoAscender=ascender,
        sTypoDescender=descender,
        sTypoLineGap=0,
        usWinAscent=ascender,
        usWinDescent=-descender,
        usFirstCharIndex=TATWEEL,
        usLastCharIndex=TATWEEL,
        achVendID="VRQL",
    )
    builder.setupPost()
    return builder.font


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for file, label, upem, advance, x1, x2, y1, y2 in COMPANIONS:
        build(label, upem, advance, x1, x2, y1, y2).save(out / ("Kashida-" + file))


if __name__ == "__main__":
    main()
