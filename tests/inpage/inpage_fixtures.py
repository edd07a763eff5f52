#!/usr/bin/env python3
"""Builds InPage test files byte by byte from the format as the reader understands it:
the compound-file signature, container bytes, the text marker, then records whose Urdu
letters are stored as 04 followed by a code byte.

As a program it writes a small seed set into a folder (for the fuzz target):
    inpage_fixtures.py FOLDER"""
import os
import struct
import sys

SIGNATURE = bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1])
TEXT_MARKER = bytes([0x0D, 0, 0, 0, 0, 0])
FILLER = b"".join(struct.pack("<I", v) for v in list(range(1, 21)) + [0xFFFFFFFE] + [0xFFFFFFFF] * 107)

# Code bytes of the letters and marks used in the fixtures.
URDU_CODES = {
    "ا": 129, "ب": 130, "پ": 131, "ت": 132, "ٹ": 133, "ث": 134, "ج": 135, "چ": 136, "ح": 137, "خ": 138,
    "د": 139, "ڈ": 140, "ذ": 141, "ر": 142, "ڑ": 143, "ز": 144, "ژ": 145, "س": 146, "ش": 147, "ص": 148,
    "ض": 149, "ط": 150, "ظ": 151, "ع": 152, "غ": 153, "ف": 154, "ق": 155, "ک": 156, "گ": 157, "ل": 158,
    "م": 159, "ن": 160, "ں": 161, "و": 162, "ئ": 163, "ی": 164, "ے": 165, "ہ": 166, "ھ": 167, "آ": 200,
    "۔": 243, "؟": 238, "،": 237, " ": 32,
}


def encode(text):
    """Record text bytes: Urdu letters as 04 + code, ASCII as itself."""
    out = bytearray()
    for ch in text:
        if ch in URDU_CODES:
            out += bytes([0x04, URDU_CODES[ch]])
        elif ord(ch) < 0x80:
            out.append(ord(ch))
        else:
            raise ValueError(f"no code for {ch!r}")
    return bytes(out)


def record(text_bytes):
    """A record: the 4-byte header with the length of the text and its closing 0D."""
    body = text_bytes + b"\r"
    if len(body) > 0xFFFF:
        raise ValueError("a record holds at most 65535 bytes")
    return struct.pack("<HH", len(body), 0) + body


def inpage_file(*paragraphs, filler_at=None):
    """A record-form file holding the paragraphs; `filler_at` puts a filler block that many
    bytes into the records."""
    records = b"".join(record(encode(p)) for p in paragraphs)
    if filler_at is not None:
        records = records[:filler_at] + FILLER + records[filler_at:]
    return SIGNATURE + bytes(24) + TEXT_MARKER + records + b"\xff\xff\xff\xff"


def utf16_file(*paragraphs, offset=0):
    """A file with no records, its text stored as UTF-16 runs between container bytes."""
    body = b"\x00\x00".join(p.encode("utf-16-le") for p in paragraphs)
    return SIGNATURE + bytes(24 + offset) + body + bytes(16)


def write_seeds(folder):
    os.makedirs(folder, exist_ok=True)
    seeds = {
        "records.inp": inpage_file("اب A", "", "یہ ایک جملہ ہے۔"),
        "filler.inp": inpage_file("سلام دنیا", "کتاب", filler_at=7),
        "utf16.inp": utf16_file("یہ ایک جملہ ہے۔", "دوسرا جملہ"),
        "utf16-odd.inp": utf16_file("یہ ایک جملہ ہے۔", offset=1),
        "skip-and-end.inp": SIGNATURE + TEXT_MARKER + record(b"A") + bytes([0, 0, 0, 0, 3]) + record(b"\x04\xcb")
        + bytes([0, 0, 9, 9, 0, 0xFF, 0xFF, 0xFF, 0xFF]),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write_seeds(sys.argv[1])
