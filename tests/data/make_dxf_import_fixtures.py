#!/usr/bin/python3
# Writes the DXF import fixtures with ezdxf, an independent DXF library:
#   dxf_passed_over.dxf  lines and circles beside entities the import does
#                        not read (ellipses, block references, a hatch, a
#                        dimension, points, a solid)
#   dxf_splines.dxf      one SPLINE per layer S1..S9: open, degree 2 with
#                        uneven knots, closed periodic, rational, closed
#                        rational, fit points with and without end tangents,
#                        and a long one of 310 control points
#   dxf_splines_ref.txt  points on each spline as ezdxf evaluates it: a line
#                        "<layer> <count>", then count lines "x y"; the
#                        points lie on the curve and the straight pieces
#                        between them stay within 0.0001 mm of it
# Run it with the system's python (python3-ezdxf): /usr/bin/python3 make_dxf_import_fixtures.py
import math
import os

import ezdxf

here = os.path.dirname(os.path.abspath(__file__))


def passed_over():
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    block = doc.blocks.new(name="BOLT")
    block.add_circle((0, 0), 3)
    block.add_line((-4, 0), (4, 0))
    msp.add_line((0, 0), (100, 0))
    msp.add_line((100, 0), (100, 50))
    msp.add_circle((50, 25), 10)
    msp.add_ellipse((20, 20), major_axis=(10, 0), ratio=0.5)
    msp.add_ellipse((80, 20), major_axis=(0, 8), ratio=0.25)
    for x in (10, 50, 90):
        msp.add_blockref("BOLT", (x, 40))
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    msp.add_linear_dim(base=(50, -10), p1=(0, 0), p2=(100, 0)).render()
    msp.add_point((5, 5))
    msp.add_point((95, 45))
    msp.add_solid([(60, 60), (70, 60), (60, 70), (70, 70)])
    doc.saveas(os.path.join(here, "dxf_passed_over.dxf"))


def splines():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    made = []

    def layer(n):
        name = "S%d" % n
        doc.layers.add(name)
        return {"layer": name}

    wave = [(0, 0), (10, 25), (30, -15), (45, 30), (60, 5), (75, 20)]
    made.append(msp.add_open_spline(wave, degree=3, dxfattribs=layer(1)))
    made.append(
        msp.add_open_spline(
            [(0, 0), (15, 30), (40, 35), (55, -10), (80, 10)],
            degree=2,
            knots=[0, 0, 0, 1, 3, 4, 4, 4],
            dxfattribs=layer(2),
        )
    )
    closed = msp.add_spline(dxfattribs=layer(3))
    closed.set_closed([(0, 0, 0), (40, -10, 0), (60, 20, 0), (35, 45, 0), (5, 30, 0)], degree=3)
    made.append(closed)
    made.append(
        msp.add_rational_spline(
            [(0, 0), (20, 40), (50, -20), (70, 30), (90, 0)],
            weights=[1, 4, 0.5, 2, 1],
            degree=3,
            dxfattribs=layer(4),
        )
    )
    closed_rational = msp.add_spline(dxfattribs=layer(5))
    closed_rational.set_closed_rational(
        [(0, 0, 0), (30, 0, 0), (30, 30, 0), (0, 30, 0)], weights=[1, 3, 1, 0.5], degree=2
    )
    made.append(closed_rational)
    fit = [(0, 0), (12, 18), (30, 22), (45, 5), (60, 15), (70, 40)]
    made.append(msp.add_spline(fit, dxfattribs=layer(6)))
    with_tangents = msp.add_spline(fit, dxfattribs=layer(7))
    with_tangents.dxf.start_tangent = (0, 1, 0)
    with_tangents.dxf.end_tangent = (1, 1, 0)
    made.append(with_tangents)
    long_wave = [(i * 2.0, 4.0 * math.sin(i * 0.25)) for i in range(310)]
    made.append(msp.add_open_spline(long_wave, degree=3, dxfattribs=layer(8)))
    # An arc of radius 20 as a rational quadratic: a curve with a known
    # shape besides ezdxf's own reading.
    arc = msp.add_arc((0, -60), 20, 10, 170)
    made.append(ezdxf.entities.Spline.from_arc(arc))
    made[-1].dxf.layer = layer(9)["layer"]
    msp.delete_entity(arc)
    msp.add_entity(made[-1])
    doc.saveas(os.path.join(here, "dxf_splines.dxf"))

    with open(os.path.join(here, "dxf_splines_ref.txt"), "w") as out:
        for s in made:
            points = list(s.construction_tool().flattening(0.0001, segments=16))
            out.write("%s %d\n" % (s.dxf.layer, len(points)))
            for p in points:
                out.write("%.7f %.7f\n" % (p.x, p.y))


passed_over()
splines()
