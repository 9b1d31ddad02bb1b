#!/usr/bin/python3
# Writes DXF import fixtures with ezdxf, an independent DXF library, beside
# make_dxf_import_fixtures.py:
#   dxf_world.dxf        MTEXTs with formatting codes, and LINEs, ARCs,
#                        CIRCLEs and MTEXTs seen from below (extrusion
#                        0, 0, -1) near the origin and at 1e7, beside the
#                        same kinds seen from above
#   dxf_world_ref.txt    each entity's world geometry as ezdxf gives it, in
#                        file order, one line each:
#                          LINE x1 y1 x2 y2
#                          ARC cx cy r sa ea   (counter-clockwise in the world)
#                          CIRCLE cx cy r
#                          MTEXT x y angle     then a line with its plain text,
#                                              line breaks as "\n"
#   dxf_small_spline.dxf a small cubic SPLINE of 4 control points whose
#                        curve turns back on itself
#   dxf_small_spline_ref.txt  points on it as ezdxf evaluates it ("x y" a
#                        line; the pieces between them stay within
#                        0.0001 mm of the curve)
# Run it with the system's python (python3-ezdxf): /usr/bin/python3 make_dxf_world_fixtures.py
import math
import os

import ezdxf
from ezdxf.math import OCS, Vec3

here = os.path.dirname(os.path.abspath(__file__))
DOWN = (0, 0, -1)


def angle_of(v):
    a = math.degrees(math.atan2(v.y, v.x))
    return a + 360.0 if a < 0.0 else a


def world_geometry(e):
    kind = e.dxftype()
    if kind == "LINE":
        s, t = e.dxf.start, e.dxf.end
        return "LINE %r %r %r %r" % (s.x, s.y, t.x, t.y)
    ocs = OCS(e.dxf.extrusion)
    c = ocs.to_wcs(e.dxf.center)
    if kind == "CIRCLE":
        return "CIRCLE %r %r %r" % (c.x, c.y, e.dxf.radius)
    if kind == "ARC":
        # The world directions of the arc's ends; seen from below the arc
        # runs clockwise in the world, so its world start is the file's end.
        start = ocs.to_wcs(Vec3.from_deg_angle(e.dxf.start_angle))
        end = ocs.to_wcs(Vec3.from_deg_angle(e.dxf.end_angle))
        if e.dxf.extrusion.z < 0:
            start, end = end, start
        return "ARC %r %r %r %r %r" % (c.x, c.y, e.dxf.radius, angle_of(start), angle_of(end))
    raise ValueError(kind)


def world():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    made = []
    # Formatting codes: the whole text stays, each code goes.
    made.append(msp.add_mtext("最初の行\\P\\A1;二行目の文字", dxfattribs={"insert": (0, 50), "char_height": 2.5}))
    made.append(msp.add_mtext("材質 SS400\\P数量 2個", dxfattribs={"insert": (0, 60), "char_height": 2.5}))
    made.append(msp.add_mtext("ふつうの文字", dxfattribs={"insert": (0, 70), "char_height": 2.5}))
    for base in (0.0, 1e7):
        up = {}
        down = {"extrusion": DOWN}
        made.append(msp.add_line((base, base), (base + 10, base + 10), dxfattribs=down))
        made.append(msp.add_line((base, base), (base + 10, base + 10), dxfattribs=up))
        # The arc of centre (-1e7 - 10, -1e7) in the world, r 3, 200 to 300
        # degrees in its own plane.
        made.append(msp.add_arc((base + 10, -base, 0), 3, 200, 300, dxfattribs=down))
        made.append(msp.add_arc((base + 5, base + 2, 0), 3, 30, 120, dxfattribs=down))
        made.append(msp.add_arc((base + 5, base + 2, 0), 3, 30, 120, dxfattribs=up))
        made.append(msp.add_circle((base + 5, base + 2, 0), 4, dxfattribs=down))
        made.append(msp.add_mtext("下から見た文字", dxfattribs={"insert": (base + 5, base + 6), "char_height": 2,
                                                           "rotation": 30, "extrusion": DOWN}))
        made.append(msp.add_mtext("上から見た文字", dxfattribs={"insert": (base + 5, base + 6), "char_height": 2,
                                                           "rotation": 30}))
    doc.saveas(os.path.join(here, "dxf_world.dxf"))

    with open(os.path.join(here, "dxf_world_ref.txt"), "w", encoding="utf-8") as out:
        for e in made:
            if e.dxftype() == "MTEXT":
                p = e.dxf.insert
                out.write("MTEXT %r %r %r\n" % (p.x, p.y, angle_of(e.get_text_direction())))
                out.write(e.plain_text(split=False).replace("\n", "\\n") + "\n")
            else:
                out.write(world_geometry(e) + "\n")


def small_spline():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    s = msp.add_open_spline(
        [(-0.052301, -0.057766), (-0.058308, -0.072471), (0.005241, 0.058590), (-0.075286, -0.099571)],
        degree=3,
    )
    doc.saveas(os.path.join(here, "dxf_small_spline.dxf"))
    with open(os.path.join(here, "dxf_small_spline_ref.txt"), "w") as out:
        for p in s.construction_tool().flattening(0.0001, segments=16):
            out.write("%.9f %.9f\n" % (p.x, p.y))


world()
small_spline()
