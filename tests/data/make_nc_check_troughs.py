#!/usr/bin/python3
# Writes two programs for the machine check's own test (nc_check_faults/),
# with the tool centre worked out here, independently of the product:
#   trough-narrower-than-the-tool  a plate 20 x 10 whose top edge is a wave
#       of amplitude 1 and wavelength 10 in 400 chords, its troughs (radius
#       2.53) narrower than the tool of radius 5, cut from outside at the
#       lowest place the tool can stand over every point of the top edge:
#       the check must pass it, the troughs' floors being out of reach;
#   crest-left-standing  the same, but over one crest the tool centre runs
#       0.002 higher: material the tool could reach is left, and the check
#       must say so.
# Run it with the system's python: /usr/bin/python3 make_nc_check_troughs.py
import math
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nc_check_faults")
R = 5.0
N = 400


def wave(x):
    return 10.0 + math.sin(2.0 * math.pi * x / 10.0)


edge = [(20.0 - 20.0 * k / N, wave(20.0 - 20.0 * k / N)) for k in range(N + 1)]


def lowest(x):
    # The lowest tool centre over x that keeps the radius from every chord
    # end and chord of the top edge.
    best = -1e9
    for (ax, ay), (bx, by) in zip(edge, edge[1:]):
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length
        if ny < 0:
            nx, ny = -nx, -ny
        # Square to the chord, where the foot falls on it.
        t = ((x - R * nx) - ax) / dx if dx != 0 else -1
        if 0.0 <= t <= 1.0:
            best = max(best, ay + t * dy + R * ny)
        for px, py in ((ax, ay), (bx, by)):
            if abs(x - px) <= R:
                best = max(best, py + math.sqrt(R * R - (x - px) ** 2))
    return best


def write(name, note, raise_crest):
    with open(os.path.join(here, name + ".check"), "w") as f:
        f.write("test %s\nmaterial inside\nclearance %r\ndiameter 0\nwirecut 0\nreach 0.0015\n" % (name, R))
        outline = [(0.0, 0.0), (20.0, 0.0)] + edge + [(0.0, 0.0)]
        for (ax, ay), (bx, by) in zip(outline, outline[1:]):
            f.write("line %.12g %.12g %.12g %.12g\n" % (ax, ay, bx, by))
    with open(os.path.join(here, name + ".nc"), "w") as f:
        f.write("(%s)\nG90\nG00 Z10.0\n X10.0 Y-5.0\nG01 Z-5.0F200\n" % note)
        f.write("G01 X20.0F50\nG03 X25.0 Y0.0 I0.0 J5.0\nG01 Y10.0\n")
        f.write("G03 X%.4f Y%.4f I-5.0 J0.0\n" % (20.0, 15.0))
        # Over the top edge until only the corner (0, 10) holds the tool,
        # then round that corner.
        k = 1
        while True:
            x = 20.0 - 0.01 * k
            y = lowest(x)
            if raise_crest and 11.0 < x < 14.0:
                y += 0.002
            f.write("G01 X%.4f Y%.4f\n" % (x, y))
            if x < 0.0 and abs(y - (10.0 + math.sqrt(R * R - x * x))) < 1e-9:
                break
            k += 1
        f.write("G03 X-5.0 Y10.0 I%.4f J%.4f\n" % (-float("%.4f" % x), 10.0 - float("%.4f" % y)))
        f.write("G01 Y0.0\nG03 X0.0 Y-5.0 I5.0 J0.0\n")
        f.write("G01 X10.0\nG00 Z10.0\nM30\n")


write("trough-narrower-than-the-tool",
      "A wave plate cut from outside with a tool wider than its troughs, at the lowest the tool can stand", False)
write("crest-left-standing", "The same, the tool centre 0.002 higher over one crest", True)
