#!/usr/bin/python3
# Writes the fixture of fitted R12 POLYLINEs with ezdxf, an independent DXF
# library:
#   dxf_fit_polylines.dxf      one POLYLINE per layer:
#                              F1 open cubic spline-fit (flag 4), the fitted
#                                 vertices (flag 8), then the frame (flag 16)
#                              F2 closed quadratic spline-fit (flags 5)
#                              F3 curve-fit (flag 2) with bulges, every
#                                 second vertex added by the fit (flag 1)
#                              F4 a plain polyline (no flags)
#   dxf_fit_polylines_ref.txt  the outline of each as the writing program
#                              draws it, read back with ezdxf: a line
#                              "<layer> <count> <closed>", then count lines
#                              "x y bulge"; a spline-fit polyline's outline
#                              is its fitted vertices, any other's all of them
# Run it with the system's python (python3-ezdxf): /usr/bin/python3 make_dxf_fit_polylines.py
import os

import ezdxf
from ezdxf.lldxf import const
from ezdxf.render.r12spline import R12Spline

here = os.path.dirname(os.path.abspath(__file__))
dxf_path = os.path.join(here, "dxf_fit_polylines.dxf")

doc = ezdxf.new("R12")
msp = doc.modelspace()
for name in ("F1", "F2", "F3", "F4"):
    doc.layers.add(name)

R12Spline([(0, 0), (10, 20), (30, -10), (45, 25), (60, 0)], degree=3, closed=False).render(
    msp, segments=12, dxfattribs={"layer": "F1"}
)

# A closed spline-fit polyline lists each fitted vertex once; the closing
# flag joins the last to the first.
frame = [(100, 0), (130, 0), (130, 30), (100, 30)]
fitted = R12Spline(frame, degree=2, closed=True).approximate(12)[:-1]
closed = msp.add_polyline2d([], dxfattribs={"layer": "F2"})
closed.dxf.flags = const.POLYLINE_CLOSED | const.POLYLINE_SPLINE_FIT_VERTICES_ADDED
closed.dxf.smooth_type = const.POLYMESH_QUADRATIC_BSPLINE
closed.append_vertices(fitted, dxfattribs={"layer": "F2", "flags": const.VTX_SPLINE_VERTEX_CREATED})
closed.append_vertices(frame, dxfattribs={"layer": "F2", "flags": const.VTX_SPLINE_FRAME_CONTROL_POINT})

curve = msp.add_polyline2d(
    [(0, 50, 0.2), (10, 53, 0.2), (20, 50, -0.2), (30, 47, -0.2), (40, 50, 0)],
    format="xyb",
    dxfattribs={"layer": "F3"},
)
curve.dxf.flags = const.POLYLINE_CURVE_FIT_VERTICES_ADDED
for i, v in enumerate(curve.vertices):
    v.dxf.flags = const.VTX_EXTRA_VERTEX_CREATED if i % 2 else 0

msp.add_polyline2d([(0, 80), (20, 90), (40, 80)], dxfattribs={"layer": "F4"})
doc.saveas(dxf_path)

with open(os.path.join(here, "dxf_fit_polylines_ref.txt"), "w") as out:
    for p in ezdxf.readfile(dxf_path).modelspace().query("POLYLINE"):
        vertices = list(p.vertices)
        if p.dxf.flags & const.POLYLINE_SPLINE_FIT_VERTICES_ADDED:
            vertices = [v for v in vertices if v.dxf.flags & const.VTX_SPLINE_VERTEX_CREATED]
        out.write("%s %d %d\n" % (p.dxf.layer, len(vertices), 1 if p.is_closed else 0))
        for v in vertices:
            out.write("%.17g %.17g %.17g\n" % (v.dxf.location.x, v.dxf.location.y, v.dxf.bulge))
