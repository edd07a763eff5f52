"""Writes a tiny CFF-flavoured OpenType font with one glyph, "a": a contour of two lines,
one cubic curve and one more line, so tests can check outlines of CFF fonts exactly."""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen


def charstring(width, draw=None):
    pen = T2CharStringPen(width, None)
    if draw:
        draw(pen)
    return pen.getCharString()


def letter_a(pen):
    pen.moveTo((100, 0))
    pen.lineTo((500, 0))
    pen.curveTo((500, 200), (400, 300), (300, 300))
    pen.lineTo((100, 300))
    pen.closePath()


builder = FontBuilder(1000, isTTF=False)
builder.setupGlyphOrder([".notdef", "a"])
builder.setupCharacterMap({ord("a"): "a"})
builder.setupCFF("VarqelTestCff", {"FullName": "Varqel Test CFF"},
                 {".notdef": charstring(500), "a": charstring(600, letter_a)}, {})
builder.setupHorizontalMetrics({".notdef": (500, 0), "a": (600, 100)})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Varqel Test CFF", "styleName": "Regular"})
builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
builder.setupPost()
builder.save(sys.argv[1])
