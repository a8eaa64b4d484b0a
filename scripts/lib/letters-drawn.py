#!/usr/bin/env python3
"""Whether the Greek letters of a PDF are drawn, not only present in its text.

    scripts/lib/letters-drawn.py PDF [COUNT] [DPI]

Finds the first COUNT (default 20) Greek letters and mathematical symbols of
the PDF with `pdftotext -bbox` (private-use characters U+F020..U+F0FF count
too: an office suite keeps Symbol-font bytes there) and renders each page
that holds one with `pdftoppm -gray` at DPI (default 150). The text layer
gives word boxes only: a letter's cell is its share of the word's width, and
the letter is drawn when the middle of that cell (the central half across,
the body of the line down) holds ink, at least a fifth of what a character
of the word holds on average. A face that has no glyph for the
letter draws nothing there: the text is still extracted, the page is blank.

Prints one line per letter checked; exits 1 when a letter has no ink or the
PDF holds no such letter, 2 when the tools fail.
"""
import html
import re
import subprocess
import sys
import tempfile
from pathlib import Path

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')
INK = 128  # grey level below which a pixel is ink
SHARE = 0.2  # of the mean ink of a character of the word


def target(ch):
    c = ord(ch)
    return 0x0370 <= c <= 0x03FF or 0x2200 <= c <= 0x22FF or 0xF020 <= c <= 0xF0FF


def letters(pdf, count):
    """(page, char, word, word box, letter cell) of the first count
    letters; boxes in points from the page's top left corner."""
    out = subprocess.run(["pdftotext", "-bbox", str(pdf), "-"], check=True, capture_output=True,
                         encoding="utf-8", errors="replace").stdout
    found = []
    page = 0
    for line in out.splitlines():
        if PAGE.search(line):
            page += 1
            continue
        m = WORD.search(line)
        if not m:
            continue
        x0, y0, x1, y1 = (float(v) for v in m.groups()[:4])
        word = html.unescape(m.group(5))
        for k, ch in enumerate(word):
            if not target(ch):
                continue
            cell = (x1 - x0) / len(word)
            found.append((page, ch, word, (x0, y0, x1, y1), (x0 + cell * k, y0, x0 + cell * (k + 1), y1)))
            if len(found) >= count:
                return found
    return found


def read_pgm(path):
    data = Path(path).read_bytes()
    # P5 header: magic, width, height, maxval, each after blanks.
    fields = []
    i = 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    i += 1
    if fields[0] != b"P5" or int(fields[3]) > 255:
        raise ValueError(f"{path}: not an 8-bit PGM")
    return int(fields[1]), int(fields[2]), data[i:]


def ink(image, box, scale, across=0.25, down=0.2):
    """Dark pixels in the box less the given fractions at each side."""
    width, height, pixels = image
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    px0, px1 = int((x0 + across * w) * scale), int((x1 - across * w) * scale) + 1
    py0, py1 = int((y0 + down * h) * scale), int((y1 - down * h) * scale) + 1
    px0, py0 = max(px0, 0), max(py0, 0)
    px1, py1 = min(px1, width), min(py1, height)
    dark = 0
    for y in range(py0, py1):
        row = pixels[y * width + px0:y * width + px1]
        dark += sum(1 for v in row if v < INK)
    return dark


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pdf = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    dpi = int(sys.argv[3]) if len(sys.argv) > 3 else 150
    scale = dpi / 72.0
    try:
        found = letters(pdf, count)
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"{pdf}: pdftotext failed: {e}", file=sys.stderr)
        return 2
    if not found:
        print(f"{pdf}: no Greek letter in the text", file=sys.stderr)
        return 1
    failures = 0
    images = {}
    with tempfile.TemporaryDirectory() as tmp:
        for page, ch, word, word_box, box in found:
            if page not in images:
                stem = Path(tmp) / f"p{page}"
                try:
                    subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", str(page), "-l", str(page),
                                    "-singlefile", str(pdf), str(stem)], check=True, capture_output=True)
                    images[page] = read_pgm(f"{stem}.pgm")
                except (OSError, subprocess.CalledProcessError, ValueError) as e:
                    print(f"{pdf}: page {page} not rendered: {e}", file=sys.stderr)
                    return 2
            # The central half across the cell, the line's body down (the
            # box runs from above the ascenders to below the descenders).
            dark = ink(images[page], box, scale)
            # A neighbour's stroke may reach into the cell of a blank letter
            # (the cells are shares of the word, not the glyphs' advances):
            # the letter needs a fair part of the ink that a character of
            # its word has on average.
            mean = ink(images[page], word_box, scale, 0.0, 0.0) / len(word)
            drawn = dark > 0 and dark >= SHARE * mean
            print(f"{pdf.name}: page {page} U+{ord(ch):04X} in \"{word}\" at "
                  f"({box[0]:.1f}, {box[1]:.1f}): {dark} ink pixels (word mean {mean:.0f}), "
                  f"{'drawn' if drawn else 'BLANK'}")
            if not drawn:
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
