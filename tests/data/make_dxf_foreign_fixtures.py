#!/usr/bin/python3
# Writes DXF import fixtures with ezdxf, an independent DXF library, in the
# forms other programs write them:
#   dxf_bulges.dxf       an LWPOLYLINE and a 2D POLYLINE through the same
#                        vertices with an ordinary bulge, flat bulges (one as
#                        a tracing program writes them, one too flat for any
#                        arc record) and nearly half-circle bulges
#   dxf_bulges_ref.txt   each segment as ezdxf gives it, in file order:
#                          ARC cx cy r sagitta x1 y1 x2 y2
#                          LINE x1 y1 x2 y2
#   dxf_meshes.dxf       a polyface mesh (a cube of shared vertices, one face
#                        with an invisible edge) and an open and a closed
#                        polygon mesh, between two LINEs
#   dxf_meshes_ref.txt   per entity "ENTITY kind", then its visible edges,
#                        each once, "EDGE x1 y1 z1 x2 y2 z2"
#   dxf_justified_text.dxf  TEXTs of every alignment at different points,
#                        some with group 10 equal to group 11, some with
#                        group 10 the start of their base line
#   dxf_justified_text_ref.txt  per TEXT "TEXT x y attachment", the point
#                        the text is placed by and the corner of the text
#                        that lies there (1 top left .. 9 bottom right)
#   dxf_mtext_columns.dxf   an MTEXT with static columns as R2018 writes it
#                        (one entity whose embedded object carries its own
#                        points and sizes), beside a plain MTEXT
#   dxf_mtext_columns_ref.txt  per MTEXT "MTEXT x y height", then its plain
#                        text, line and column breaks as "\n"
# Run it with the system's python (python3-ezdxf):
#   /usr/bin/python3 make_dxf_foreign_fixtures.py
import math
import os

import ezdxf
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import bulge_to_arc

here = os.path.dirname(os.path.abspath(__file__))


def bulges():
    # (x, y, bulge of the segment to the next vertex)
    vertices = [
        (1000.5, 2000.25, 0.5),           # ordinary
        (1013.59, 2000.25, -5e-05),      # flat, 13.09 mm chord, R 65450
        (1026.68, 2000.25, 0.9999999),   # nearly a half circle
        (1036.68, 2000.25, -1.0000001),  # nearly a half circle, clockwise
        (1046.68, 2000.25, 1e-13),       # far too flat for an arc record
        (1059.77, 2001.0, 0.0),
        (1070.0, 2010.0, 0.0),
    ]
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in vertices], format="xyseb")
    msp.add_polyline2d([(x, y, 0, 0, b) for x, y, b in vertices], format="xyseb")
    doc.saveas(os.path.join(here, "dxf_bulges.dxf"))
    with open(os.path.join(here, "dxf_bulges_ref.txt"), "w") as out:
        for _ in range(2):
            for (x1, y1, b), (x2, y2, _b) in zip(vertices, vertices[1:]):
                if b == 0.0:
                    out.write("LINE %r %r %r %r\n" % (x1, y1, x2, y2))
                    continue
                c, sa, ea, r = bulge_to_arc((x1, y1), (x2, y2), b)
                chord = math.hypot(x2 - x1, y2 - y1)
                sagitta = r - math.sqrt(max(r * r - chord * chord / 4.0, 0.0))
                if abs(b) > 1.0:
                    sagitta = 2.0 * r - sagitta
                out.write("ARC %r %r %r %r %r %r %r %r\n" % (c.x, c.y, r, sagitta, x1, y1, x2, y2))


def edge_key(a, b):
    a, b = tuple(a), tuple(b)
    return (a, b) if a <= b else (b, a)


def meshes():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    made = []
    made.append(msp.add_line((-20, -20), (-10, -20)))
    cube = msp.add_polyface()
    p = [(10, 10, 0), (30, 10, 0), (30, 30, 0), (10, 30, 0), (10, 10, 20), (30, 10, 20), (30, 30, 20), (10, 30, 20)]
    for face in ((0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
        cube.append_face([p[i] for i in face])
    cube.optimize()
    # A triangle beside it whose edge from its first vertex is invisible.
    cube_faces = list(cube.faces())
    made.append(cube)
    tri = msp.add_polyface()
    tri.append_face([(50, 10, 0), (60, 10, 0), (55, 18, 0)])
    tri.optimize()
    record = list(tri.faces())[0][-1]
    record.dxf.vtx0 = -abs(record.dxf.vtx0)
    made.append(tri)
    grid = msp.add_polymesh(size=(3, 4))
    for i in range(3):
        for j in range(4):
            grid.set_mesh_vertex((i, j), (100 + 10 * j, 10 * i, i * j))
    made.append(grid)
    ring = msp.add_polymesh(size=(2, 5))
    for i in range(2):
        for j in range(5):
            a = 2 * math.pi * j / 5
            ring.set_mesh_vertex((i, j), (200 + 10 * math.cos(a), 10 * math.sin(a), 5 * i))
    ring.close(m_close=False, n_close=True)
    made.append(ring)
    made.append(msp.add_line((-20, -30), (-10, -30)))
    doc.saveas(os.path.join(here, "dxf_meshes.dxf"))
    del cube_faces

    # The reference reads the file back.
    back = ezdxf.readfile(os.path.join(here, "dxf_meshes.dxf"))
    with open(os.path.join(here, "dxf_meshes_ref.txt"), "w") as out:
        for e in back.modelspace():
            kind = e.dxftype()
            edges = []
            if kind == "LINE":
                edges.append((e.dxf.start, e.dxf.end))
            elif e.is_poly_face_mesh:
                for face in e.faces():
                    *vertices, record = face
                    indices = [record.get_dxf_attrib(n, 0) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]
                    indices = indices[: len(vertices)]
                    for k, v in enumerate(vertices):
                        if indices[k] < 0:
                            continue  # an invisible edge starts here
                        edges.append((v.dxf.location, vertices[(k + 1) % len(vertices)].dxf.location))
                kind = "POLYFACE"
            elif e.is_polygon_mesh:
                m, n = e.dxf.m_count, e.dxf.n_count
                cache = e.get_mesh_vertex_cache()
                for i in range(m):
                    for j in range(n):
                        here_point = cache[i, j]
                        if j + 1 < n or e.is_n_closed:
                            edges.append((here_point, cache[i, (j + 1) % n]))
                        if i + 1 < m or e.is_m_closed:
                            edges.append((here_point, cache[(i + 1) % m, j]))
                kind = "POLYMESH"
            seen = set()
            out.write("ENTITY %s\n" % kind)
            for a, b in edges:
                key = edge_key(a, b)
                if key in seen:
                    continue
                seen.add(key)
                out.write("EDGE %r %r %r %r %r %r\n" % (a[0], a[1], a[2], b[0], b[1], b[2]))


def justified_text():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    corner = {
        TextEntityAlignment.LEFT: 7, TextEntityAlignment.CENTER: 8, TextEntityAlignment.RIGHT: 9,
        TextEntityAlignment.BOTTOM_LEFT: 7, TextEntityAlignment.BOTTOM_CENTER: 8,
        TextEntityAlignment.BOTTOM_RIGHT: 9, TextEntityAlignment.MIDDLE_LEFT: 4,
        TextEntityAlignment.MIDDLE_CENTER: 5, TextEntityAlignment.MIDDLE_RIGHT: 6,
        TextEntityAlignment.TOP_LEFT: 1, TextEntityAlignment.TOP_CENTER: 2, TextEntityAlignment.TOP_RIGHT: 3,
        TextEntityAlignment.MIDDLE: 5,
    }
    made = []
    for n, align in enumerate(corner):
        t = msp.add_text("φ25 H7 穴", dxfattribs={"height": 2.5})
        t.set_placement((40.0 + 7 * n, 20.0 + 3 * n), align=align)
        if n % 2 == 1 and align != TextEntityAlignment.LEFT:
            # As a program that measures its texts writes them: group 10
            # the start of the base line, group 11 the alignment point.
            t.dxf.insert = (30.0 + 7 * n, 19.0 + 3 * n)
        made.append(t)
    rotated = msp.add_text("斜め", dxfattribs={"height": 2.5, "rotation": 30})
    rotated.set_placement((12.5, -4.0), align=TextEntityAlignment.TOP_RIGHT)
    made.append(rotated)
    doc.saveas(os.path.join(here, "dxf_justified_text.dxf"))
    with open(os.path.join(here, "dxf_justified_text_ref.txt"), "w") as out:
        for t in made:
            align, at, _ = t.get_placement()
            out.write("TEXT %r %r %d\n" % (at.x, at.y, corner[align]))


def mtext_columns():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_mtext("段のない文字", dxfattribs={"insert": (0, 20), "char_height": 2.5})
    msp.add_mtext_static_columns(["第一段の文字", "第二段の文字"], width=20, gutter_width=2, height=10,
                                 dxfattribs={"insert": (5, 50), "char_height": 3.5})
    doc.saveas(os.path.join(here, "dxf_mtext_columns.dxf"))
    back = ezdxf.readfile(os.path.join(here, "dxf_mtext_columns.dxf"))
    with open(os.path.join(here, "dxf_mtext_columns_ref.txt"), "w", encoding="utf-8") as out:
        for e in back.modelspace().query("MTEXT"):
            p = e.dxf.insert
            out.write("MTEXT %r %r %r\n" % (p.x, p.y, e.dxf.char_height))
            out.write(e.plain_text(split=False).replace("\n", "\\n") + "\n")


bulges()
meshes()
justified_text()
mtext_columns()
