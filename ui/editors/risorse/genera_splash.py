#!/usr/bin/env python3
"""Writes splash.png, the picture of the start-up window: soil strata with
their hatches under a footing and the program's name in block letters.
Standard library only (zlib PNG writer); run it again to rebuild the file."""
import struct
import zlib

L, A = 480, 300
img = [[(255, 255, 255)] * L for _ in range(A)]


def punto(x, y, c):
    if 0 <= x < L and 0 <= y < A:
        img[y][x] = c


def rettangolo(x1, y1, x2, y2, c):
    for y in range(y1, y2):
        for x in range(x1, x2):
            punto(x, y, c)


# Sky gradient.
for y in range(0, 150):
    t = y / 150
    c = (int(230 - 40 * t), int(240 - 30 * t), 255)
    for x in range(L):
        img[y][x] = c

# Strata: colour and hatch (0 none, 1 horizontal, 2 diagonal, 3 cross).
strati = [(150, 190, (214, 190, 140), 1), (190, 235, (176, 150, 110), 2),
          (235, 270, (150, 130, 120), 3), (270, 300, (120, 110, 105), 0)]
for y1, y2, colore, retino in strati:
    for y in range(y1, y2):
        for x in range(L):
            scuro = tuple(max(0, v - 60) for v in colore)
            segno = ((retino == 1 and y % 6 == 0) or (retino == 2 and (x + y) % 8 == 0)
                     or (retino == 3 and ((x + y) % 10 == 0 or (x - y) % 10 == 0)))
            img[y][x] = scuro if segno else colore
    rettangolo(0, y1, L, y1 + 1, (90, 70, 50))

# Footing and column.
rettangolo(300, 160, 420, 185, (150, 150, 150))
rettangolo(345, 100, 375, 160, (170, 170, 170))
for x in range(300, 420):
    punto(x, 160, (60, 60, 60))
    punto(x, 184, (60, 60, 60))
for y in range(160, 185):
    punto(300, y, (60, 60, 60))
    punto(419, y, (60, 60, 60))
# Stress bulb dots under the footing.
for r in range(20, 100, 16):
    for i in range(0, 180, 6):
        import math
        a = math.radians(i)
        punto(int(360 + r * math.cos(a)), int(185 + r * 0.8 * math.sin(a)), (80, 60, 40))

# A light plate in the lower right corner for the build label.
rettangolo(228, 220, 474, 296, (246, 242, 230))
for x in range(228, 474):
    punto(x, 220, (90, 70, 50))
    punto(x, 295, (90, 70, 50))
for y in range(220, 296):
    punto(228, y, (90, 70, 50))
    punto(473, y, (90, 70, 50))

# Name in 5x7 block letters.
FONT = {
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
}
x0, y0, s = 30, 40, 6
for lettera in "VANTORA":
    for r, riga in enumerate(FONT[lettera]):
        for c, bit in enumerate(riga):
            if bit == "1":
                rettangolo(x0 + c * s, y0 + r * s, x0 + (c + 1) * s, y0 + (r + 1) * s, (128, 64, 0))
    x0 += 6 * s


def png(percorso):
    grezzo = b"".join(b"\x00" + bytes(v for p in riga for v in p) for riga in img)

    def blocco(tipo, dati):
        return struct.pack(">I", len(dati)) + tipo + dati + struct.pack(">I", zlib.crc32(tipo + dati) & 0xFFFFFFFF)

    with open(percorso, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(blocco(b"IHDR", struct.pack(">IIBBBBB", L, A, 8, 2, 0, 0, 0)))
        f.write(blocco(b"IDAT", zlib.compress(grezzo, 9)))
        f.write(blocco(b"IEND", b""))


if __name__ == "__main__":
    import os
    png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "splash.png"))
