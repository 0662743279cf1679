#!/usr/bin/env python3
"""Writes the sample data files of scatterview: 100 (x, y) points each, one "x,y" pair per
line, every file once with LF line ends (NAME.dat) and once with CR LF line ends
(NAME-crlf.dat). Run from anywhere; the files land beside this script."""

import cmath
import math
import pathlib

POINTS = 100


def spiral():
    """An Archimedean spiral of three turns out from the origin."""
    for i in range(POINTS):
        t = 3 * 2 * math.pi * i / (POINTS - 1)
        r = t / (2 * math.pi)
        yield r * math.cos(t), r * math.sin(t)


def ellipse():
    """An ellipse with half-axes 4 and 1.5, centred at (1, 2) and turned by 30 degrees."""
    turn = math.radians(30)
    for i in range(POINTS):
        t = 2 * math.pi * i / POINTS
        u, v = 4 * math.cos(t), 1.5 * math.sin(t)
        yield (1 + u * math.cos(turn) - v * math.sin(turn),
               2 + u * math.sin(turn) + v * math.cos(turn))


def nyquist():
    """The Nyquist curve of G(jw) = 1/((jw+1)(jw+2)) for w from 0.01 to 100 rad/s on a
    logarithmic sweep: from near 0.5 on the real axis through -j/3 at w = sqrt(2) towards the
    origin."""
    for i in range(POINTS):
        w = 10 ** (-2 + 4 * i / (POINTS - 1))
        g = 1 / ((1j * w + 1) * (1j * w + 2))
        yield g.real, g.imag


def write(name, points):
    here = pathlib.Path(__file__).resolve().parent
    lines = [f"{x:.6g},{y:.6g}" for x, y in points]
    for suffix, end in (("", "\n"), ("-crlf", "\r\n")):
        path = here / f"{name}{suffix}.dat"
        path.write_bytes("".join(line + end for line in lines).encode("ascii"))


def main():
    for name, points in (("spiral", spiral), ("ellipse", ellipse), ("nyquist", nyquist)):
        write(name, list(points()))


if __name__ == "__main__":
    main()
