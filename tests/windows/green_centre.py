#!/usr/bin/env python3
"""Prints "x y", the centre of the green cube in a screenshot (PPM, P6).

The cube of 10.1 is the only green thing on the screen: lit or shaded, its
pixels have far more green than red or blue. Exits 1 when there is none.
Usage: green_centre.py SCREEN.ppm
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6":
        raise SystemExit(f"{path}: not a binary PPM ({fields[0]!r})")
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = data[pos + 1:]
    if maxval > 255:
        # Two bytes a sample, most significant first: keep the high byte.
        pixels = pixels[0::2]
    elif maxval != 255:
        pixels = bytes(v * 255 // maxval for v in pixels)
    return width, height, pixels


def main(path):
    width, height, pixels = read_ppm(path)
    xs = ys = count = 0
    for y in range(height):
        row = pixels[3 * width * y:3 * width * (y + 1)]
        for x in range(width):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if g > 80 and g > 2 * r and g > 2 * b:
                xs += x
                ys += y
                count += 1
    if count < 50:
        raise SystemExit(1)
    print(xs // count, ys // count)


if __name__ == "__main__":
    main(sys.argv[1])
