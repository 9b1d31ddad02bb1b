// The meshes of a DXF import: a POLYLINE that is a polygon mesh (a grid of
// M x N vertices) or a polyface mesh (vertices, then face records naming
// three or four of them) comes in as the lines of its edges, each once,
// at the heights of its vertices.
#include "core/DxfReader.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

namespace {
namespace dxfmesh {

// POLYLINE flags: a polygon mesh closed in its M and in its N direction,
// a polygon mesh, a polyface mesh.
constexpr int ClosedInM = 1;
constexpr int ClosedInN = 32;
constexpr int PolygonMesh = 16;
constexpr int PolyfaceMesh = 64;

} // namespace dxfmesh
} // namespace

bool DxfReader::IsMesh() const
{
    return m_Collector == Collector::Polyline &&
           (m_PolylineFlags & (dxfmesh::PolygonMesh | dxfmesh::PolyfaceMesh)) != 0;
}

void DxfReader::AddFaceEdges()
{
    // A face of three vertices leaves its fourth number 0. An edge that
    // starts at a negative number is invisible; a number that names no
    // vertex read (the list full, or a broken file) gives no edge.
    int corners = 0;
    while (corners < 4 && m_FaceVertices[static_cast<std::size_t>(corners)] != 0)
        ++corners;
    const long long vertices = m_Points.size();
    for (int k = 0; k < corners; ++k) {
        const long long from = m_FaceVertices[static_cast<std::size_t>(k)];
        const long long to = m_FaceVertices[static_cast<std::size_t>((k + 1) % corners)];
        if (from < 0)
            continue;
        const long long a = from - 1;
        const long long b = std::llabs(to) - 1;
        if (a >= vertices || b >= vertices || a == b)
            continue;
        // Told apart from a repeat when registered.
        m_FaceEdges.emplace_back(static_cast<int>(a), static_cast<int>(b));
    }
}

void DxfReader::RegisterMesh()
{
    const PointList& p = m_Points;
    std::vector<std::pair<int, int>> edges;
    if ((m_PolylineFlags & dxfmesh::PolyfaceMesh) != 0) {
        edges = m_FaceEdges;
    } else {
        // Row i of the grid holds vertices i * N to i * N + N - 1; each
        // joins the next in its row and the one below it, and a closed
        // direction joins its last vertex back to its first.
        const long long n = std::max(m_MeshN, 1);
        const long long m = std::max(m_MeshM, 1);
        const bool closedM = (m_PolylineFlags & dxfmesh::ClosedInM) != 0;
        const bool closedN = (m_PolylineFlags & dxfmesh::ClosedInN) != 0;
        const long long count = p.size();
        const auto join = [&](long long a, long long b) {
            if (b < count)
                edges.emplace_back(static_cast<int>(a), static_cast<int>(b));
        };
        for (long long v = 0; v < count; ++v) {
            const long long i = v / n, j = v % n;
            if (j + 1 < n)
                join(v, v + 1);
            else if (closedN && n > 2)
                join(v, v - j);
            if (i + 1 < m)
                join(v, v + n);
            else if (closedM && m > 2)
                join(v, j);
        }
    }
    // Vertices written twice (a mesh whose faces do not share them) give
    // an edge once; an edge between equal points is none.
    using Key = std::tuple<double, double, double, double, double, double>;
    std::set<Key> seen;
    for (const auto& [from, to] : edges) {
        Key forward{p.x[from], p.y[from], p.z[from], p.x[to], p.y[to], p.z[to]};
        Key backward{p.x[to], p.y[to], p.z[to], p.x[from], p.y[from], p.z[from]};
        const Key key = std::min(forward, backward);
        if (forward == backward || !seen.insert(key).second)
            continue;
        ZUKEI rec = m_Work;
        rec.type = FigureKind::Line;
        rec.sx = p.x[from];
        rec.sy = p.y[from];
        rec.sz = p.z[from];
        rec.ex = p.x[to];
        rec.ey = p.y[to];
        rec.ez = p.z[to];
        AppendFigure(std::move(rec));
    }
}
