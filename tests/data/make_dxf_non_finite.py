#!/usr/bin/python3
# Writes drawings with values that are no finite number, as ezdxf (an
# independent DXF library) writes them, beside the same drawing with
# ordinary values:
#   dxf_finite.dxf            a LINE, a CIRCLE and an ARC
#   dxf_non_finite_line.dxf   the same, the LINE ending at x = inf
#   dxf_non_finite_circle.dxf the same, the CIRCLE of radius nan
#   dxf_non_finite_arc.dxf    the same, the ARC starting at -inf degrees
# Run it with the system's python (python3-ezdxf): /usr/bin/python3 make_dxf_non_finite.py
import os

import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
inf = float("inf")
nan = float("nan")


def drawing(name, line_end_x=40.0, radius=5.0, start_angle=30.0):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (line_end_x, 10))
    msp.add_circle((20, 20), radius)
    msp.add_arc((50, 0), 8, start_angle, 120)
    doc.saveas(os.path.join(here, name))


drawing("dxf_finite.dxf")
drawing("dxf_non_finite_line.dxf", line_end_x=inf)
drawing("dxf_non_finite_circle.dxf", radius=nan)
drawing("dxf_non_finite_arc.dxf", start_angle=-inf)
