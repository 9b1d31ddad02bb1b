// The entities of a DXF import: the values each entity collects, its end,
// its layer, line type and colour, and the figure records it becomes.
#include "core/DxfReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/DxfReaderProgress.h"
#include "core/DxfReaderText.h"
#include "core/SaturatingInt.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace {
namespace dxfentity {

constexpr const char* LineMessage = "線　未登録\n\n線登録において点の数が不一致です";
constexpr const char* ArcMessage = "円弧　未登録\n\n円弧　登録において点の数が不一致です";
constexpr const char* TextMessage = "テキスト　未登録\n\nテキスト　登録において点の数が不一致です";
constexpr const char* MTextMessage = "Ｍテキスト　未登録\n\nテキスト　登録において点の数が不一致です";
constexpr const char* LwPolylineOverflow =
    "ライトウェイトポリラインエラー処理\n\nライトウェイトポリライン制御点数DXFBYTEMAXを超えました";
constexpr const char* PolylineOverflow =
    "ポリラインエラー処理\n\nポリライン制御点数DXFBYTEMAXを超えました";

// Points a LINE, ARC, CIRCLE, TEXT or MTEXT keeps.
constexpr int SimplePointLimit = 401;
// Kind codes of the entities as they are read.
constexpr int KindPolyline = 111;
constexpr int KindLwPolyline = 107;
constexpr int KindClass = 129;
// A POLYLINE whose vertices were fitted to a spline frame (flag 4) lists
// the fitted vertices (flag 8) and the frame (flag 16).
constexpr int SplineFitted = 4;
constexpr int FrameControlPoint = 16;
// VERTEX flags of a polyface mesh: its vertices carry both, its face
// records only the second.
constexpr int MeshVertex = 64;
constexpr int FaceRecord = 128;
// POLYLINE flags of a 3D polyline, a polygon mesh and a polyface mesh.
constexpr int WorldPointFlags = 8 | 16 | 64;
// The style flag of vertical text, and the angles such texts get.
constexpr int VerticalStyle = 68;
constexpr int VerticalFlag = 4;
constexpr double VerticalMTextAngle = 90.2;

int GetLineTypeNo(const std::string& name)
{
    struct Entry {
        std::string_view name;
        int code;
    };
    // "DASHEDOT" is the name the export gives line type 3, so a drawing
    // comes back with the line types it was written with.
    static constexpr Entry Table[] = {
        {"CONTINUOUS", 0}, {"HIDDEN", 1},   {"HIDDEN2", 1},  {"HIDDENX2", 1},
        {"DASHEDOT", 3},   {"DOT", 2},      {"DASHED", 2},   {"DASHED2", 2},
        {"CENTER", 3},     {"CENTER2", 3},  {"PHANTOM", 4},  {"PHANTOM2", 4},
        {"DIVIDE", 4},     {"DIVIDE2", 4},
    };
    for (const Entry& e : Table) {
        if (e.name == name)
            return e.code;
    }
    return 0;
}

// The number n of the layer name "LAY-n" the export writes, so that its
// figures come back on their own layers.
bool exportedLayerNumber(const std::string& name, int* number)
{
    constexpr std::string_view Prefix = "LAY-";
    if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0)
        return false;
    std::size_t i = Prefix.size();
    if (name[i] == '-')
        ++i;
    if (i == name.size() || name.size() - i > 9)
        return false;
    for (std::size_t j = i; j < name.size(); ++j) {
        if (name[j] < '0' || name[j] > '9')
            return false;
    }
    *number = platform::parseInt(std::string_view(name).substr(Prefix.size()));
    return true;
}

long hexColourValue(const std::string& text)
{
    const std::string hex = text.find("0x") == std::string::npos ? "0x" + text + "\n" : text;
    return std::strtol(hex.c_str(), nullptr, 16);
}

// How near the ends of an arc made of a bulge lie to their vertices, mm.
constexpr double BulgeEndTolerance = 0.0005;

// The segment from (x1, y1) to (x2, y2) with bulge b (the tangent of a
// quarter of the included angle, positive counter-clockwise) as the exact
// arc of that bulge (kind 122, signed radius), or as a line where the
// bulge is 0 or gives no arc.
void bulgeSegment(ZUKEI& rec, double x1, double y1, double x2, double y2, double b)
{
    rec.type = FigureKind::Line;
    rec.sx = x1;
    rec.sy = y1;
    rec.ex = x2;
    rec.ey = y2;
    if (b == 0.0)
        return;
    // The chord in full precision: the centre of a flat arc lies far off,
    // by the chord times 1 / 4b, and takes every error of the chord with it.
    const double c = std::hypot(x2 - x1, y2 - y1);
    if (c == 0.0)
        return;  // a segment without length has no arc
    // Radius c (1 + b^2) / 4b; the centre lies on the chord's perpendicular
    // bisector, c (1 - b^2) / 4b to the left of the chord (on the chord for
    // a half circle, across it for more than a half circle).
    const double r = c * (1.0 + b * b) / (4.0 * b);
    const double d = c * (1.0 - b * b) / (4.0 * b);
    const double cx = (x1 + x2) / 2.0 - d * (y2 - y1) / c;
    const double cy = (y1 + y2) / 2.0 + d * (x2 - x1) / c;
    if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy))
        return;  // a bulge too large for any arc of this chord
    const double sa = gs_GetAngle(cx, cy, x1, y1);
    const double ea = gs_GetAngle(cx, cy, x2, y2);
    // An arc whose centre lies too far off for the record to end on the
    // vertices stays the chord. Such a flat arc lies within the tolerance
    // of its chord all along (its sagitta is |b| c / 2); a bulge so large
    // that its circle is kilometres across has no arc the record could hold.
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    gs_ArcEdgePoint(cx, cy, std::fabs(r), sa, ea, &sx, &sy, &ex, &ey);
    if (std::hypot(sx - x1, sy - y1) > BulgeEndTolerance || std::hypot(ex - x2, ey - y2) > BulgeEndTolerance)
        return;
    rec.type = FigureKind::Arc;
    rec.sa = sa;
    rec.ea = ea;
    rec.sx = cx;
    rec.sy = cy;
    rec.r = r;
}

// The angle a, in degrees, seen in a mirror across a vertical line, in
// [0, 360).
double mirroredAngle(double a)
{
    double m = std::fmod(180.0 - a, 360.0);
    if (m < 0.0)
        m += 360.0;
    return m;
}

} // namespace dxfentity
} // namespace

void DxfReader::PointList::reset(int maxPoints)
{
    x.clear();
    y.clear();
    z.clear();
    bulge.clear();
    limit = maxPoints;
    lastKept = false;
    overflowShown = false;
}

void DxfReader::PointList::start(double px)
{
    x.push_back(px);
    y.push_back(0.0);
    z.push_back(0.0);
    bulge.push_back(0.0);
}

void DxfReader::PointList::cutTo(int first)
{
    const auto keep = static_cast<std::size_t>(std::max(0, std::min(first, size())));
    x.resize(keep);
    y.resize(keep);
    z.resize(keep);
    bulge.resize(keep);
    lastKept = false;
}

void DxfReader::StartEntity(std::string_view name)
{
    struct Entry {
        std::string_view name;
        int kind;
        Collector collector;
    };
    static constexpr Entry Table[] = {
        {"LINE", FigureKind::Line, Collector::Simple},
        {"ARC", FigureKind::Arc, Collector::Simple},
        {"CIRCLE", FigureKind::Circle, Collector::Simple},
        {"TEXT", FigureKind::DxfText, Collector::Simple},
        {"MTEXT", FigureKind::DxfMText, Collector::Simple},
        {"POLYLINE", dxfentity::KindPolyline, Collector::Polyline},
        {"SPLINE", FigureKind::SplineFirst, Collector::Spline},
        {"LWPOLYLINE", dxfentity::KindLwPolyline, Collector::LwPolyline},
        {"CLASS", dxfentity::KindClass, Collector::None},
    };
    m_Collector = Collector::None;
    m_InEmbeddedObject = false;
    for (const Entry& e : Table) {
        if (e.name != name)
            continue;
        m_EntityKind = e.kind;
        m_EntityName = name;
        m_Collector = e.collector;
        m_Points.reset(e.collector == Collector::Simple ? dxfentity::SimplePointLimit : DXFBYTEMAX);
        m_Simple = SimpleValues{};
        m_Spline = dxfspline::SplineDefinition{};
        m_MTextChunks.clear();
        m_SeenVertex = false;
        m_PolylineFlags = 0;
        m_FaceEdges.clear();
        return;
    }
    NotePassedOver(name);
}

void DxfReader::StartVertex()
{
    // The POLYLINE record itself carries a placeholder point and the
    // polyline's flags; its vertices follow.
    if (m_SeenVertex) {
        EndVertex();
    } else {
        m_SeenVertex = true;
        m_PolylineFlags = LastInt(70);
        m_MeshM = LastInt(71);
        m_MeshN = LastInt(72);
    }
    m_VertexFlags = 0;
    m_FaceVertices.fill(0);
    m_VertexFirstPoint = m_Points.size();
    m_VertexOverflow = false;
    m_EntityName = "POLYLINE";
}

void DxfReader::EndVertex()
{
    // A vertex's flags follow its point. The outline of a spline-fit
    // polyline is its fitted curve, as the writing program draws it: the
    // frame's points are no part of it, and no reason for the limit's
    // message either.
    PointList& p = m_Points;
    if (IsMesh() && (m_VertexFlags & dxfentity::FaceRecord) != 0 && (m_VertexFlags & dxfentity::MeshVertex) == 0) {
        // A polyface mesh's face record names vertices; its own point is
        // none of them.
        p.cutTo(m_VertexFirstPoint);
        AddFaceEdges();
        return;
    }
    if ((m_PolylineFlags & dxfentity::SplineFitted) != 0 && (m_VertexFlags & dxfentity::FrameControlPoint) != 0) {
        p.cutTo(m_VertexFirstPoint);
        return;
    }
    if (m_VertexOverflow && !p.overflowShown) {
        p.overflowShown = true;
        platform::messageBox(dxfentity::PolylineOverflow);
    }
}

void DxfReader::ReadEntityValue()
{
    const int code = m_GroupCode;
    switch (m_Collector) {
    case Collector::None:
        return;
    case Collector::Simple:
        if (code == 3 && m_EntityKind == FigureKind::DxfMText)
            m_MTextChunks += m_Value;  // a long MTEXT text comes in parts
        else if (code == 10 || code == 11 || code == 20 || code == 21 || code == 30 || code == 31)
            AddPointValue(code);
        return;
    case Collector::Spline:
        AddSplineValue(code);
        return;
    case Collector::LwPolyline:
        if (code == 10 || code == 20 || code == 30 || code == 42)
            AddPointValue(code);
        return;
    case Collector::Polyline:
        if (!m_SeenVertex)
            return;
        if (code == 70)
            m_VertexFlags = LastInt(70);
        else if (code >= 71 && code <= 74)
            m_FaceVertices[static_cast<std::size_t>(code - 71)] = saturatingInt(platform::parseDouble(m_Value));
        else if (code == 10 || code == 20 || code == 30 || code == 42)
            AddPointValue(code);
        return;
    }
}

void DxfReader::AddPointValue(int code)
{
    PointList& p = m_Points;
    const double v = FiniteNumber(m_Value, m_LineNumber);
    if (code == 10 || code == 11) {
        p.lastKept = p.size() < p.limit;
        if (p.lastKept) {
            p.start(v);
        } else if (m_Collector == Collector::Polyline) {
            // Said at the vertex's end, once its flags are known.
            m_VertexOverflow = true;
        } else if (!p.overflowShown && m_Collector != Collector::Simple) {
            // The first points stay; the rest of this entity is dropped.
            p.overflowShown = true;
            platform::messageBox(dxfentity::LwPolylineOverflow);
        }
        return;
    }
    if (!p.lastKept || p.size() == 0)
        return;
    switch (code) {
    case 20:
    case 21: p.y.back() = v; break;
    case 30:
    case 31: p.z.back() = v; break;
    case 42: p.bulge.back() = v; break;
    default: break;
    }
}

void DxfReader::AddSplineValue(int code)
{
    dxfspline::SplineDefinition& s = m_Spline;
    const double v = FiniteNumber(m_Value, m_LineNumber);
    // A coordinate of a point that has not begun is passed over.
    const auto coordinate = [v](std::vector<dxfspline::Point>& points, double dxfspline::Point::*axis) {
        if (!points.empty())
            points.back().*axis = v;
    };
    switch (code) {
    case 10: s.control.push_back({v, 0.0, 0.0}); break;
    case 20: coordinate(s.control, &dxfspline::Point::y); break;
    case 30: coordinate(s.control, &dxfspline::Point::z); break;
    case 11: s.fit.push_back({v, 0.0, 0.0}); break;
    case 21: coordinate(s.fit, &dxfspline::Point::y); break;
    case 31: coordinate(s.fit, &dxfspline::Point::z); break;
    case 12: s.hasStartTangent = true; s.startTangent.x = v; break;
    case 22: s.startTangent.y = v; break;
    case 32: s.startTangent.z = v; break;
    case 13: s.hasEndTangent = true; s.endTangent.x = v; break;
    case 23: s.endTangent.y = v; break;
    case 33: s.endTangent.z = v; break;
    case 40: s.knots.push_back(v); break;
    case 41: s.weights.push_back(v); break;
    default: break;
    }
}

void DxfReader::FinishPendingEntity()
{
    if (m_Collector != Collector::None) {
        if (m_EntityKind > 0)
            m_Work.type = m_EntityKind;
        FinishEntity();
        RegisterEntity();
        m_Collector = Collector::None;
    }
    ClearEntityRecord();
}

void DxfReader::FinishEntity()
{
    SimpleValues& s = m_Simple;
    s.extrusion[0] = LastNumber(210);
    s.extrusion[1] = LastNumber(220);
    s.extrusion[2] = LastNumber(230);
    ResolveLayerAttributes();

    int flags = 0;
    switch (m_Collector) {
    case Collector::Simple: {
        s.text = m_EntityKind == FigureKind::DxfMText ? m_MTextChunks + LastText(1) : LastText(1);
        s.style = LastText(7);
        s.height = LastNumber(40);
        s.angle = LastNumber(50);
        s.endAngle = LastNumber(51);
        s.flags = LastInt(70);
        s.attach71 = LastInt(71);
        s.horizontal72 = LastInt(72);
        s.vertical73 = LastInt(73);
        if (m_EntityKind == FigureKind::DxfText || m_EntityKind == FigureKind::DxfMText) {
            const DxfStyleEntry* style = FindStyle(s.style);
            if (style && platform::parseInt(style->flags) == dxfentity::VerticalStyle) {
                s.flags = dxfentity::VerticalStyle;
                s.angle = m_EntityKind == FigureKind::DxfText ? 0.0 : dxfentity::VerticalMTextAngle;
            }
        }
        return;
    }
    case Collector::Spline:
        // The curve closes by its own control points and knots.
        m_Spline.closed = (LastInt(70) & 1) != 0;
        m_Spline.degree = LastInt(71);
        return;
    case Collector::LwPolyline: flags = LastInt(70); break;
    case Collector::Polyline:
        if (m_SeenVertex)
            EndVertex();
        flags = m_PolylineFlags;
        break;
    case Collector::None: return;
    }
    // Bit 1 of the flags closes the chain back to its first point (a
    // mesh's edges close by its own rule).
    if ((flags & 1) != 0 && m_Points.size() > 0 && !IsMesh()) {
        m_Points.start(m_Points.x.front());
        m_Points.y.back() = m_Points.y.front();
        m_Points.z.back() = m_Points.z.front();
    }
}

void DxfReader::ResolveLayerAttributes()
{
    const std::string& layerName = LastText(8);
    const DxfLayerEntry& layer = FindLayer(layerName);
    const std::string& lineTypeName = LastText(6).empty() ? layer.lineTypeName : LastText(6);
    // A colour that is no decimal number (0x00ff00) leaves the layer's.
    const bool ownColour = !LastText(62).empty() && platform::parseInt(LastText(62)) != 0;
    m_CurColour = SetColourFromValue(ownColour ? LastText(62) : layer.colourText);
    int number = layer.number;
    dxfentity::exportedLayerNumber(layerName, &number);
    m_CurLayer = number;
    m_CurWidth = 0;
    m_CurLineType = dxfentity::GetLineTypeNo(lineTypeName);
}

COLORREF DxfReader::SetColourFromValue(const std::string& text) const
{
    int n = platform::parseInt(text);
    if (n > 16 && n <= 256)
        n = n / 16 - 1;
    if (n >= 1 && n <= 15)
        return m_ColourTable[n];
    const long value = dxfentity::hexColourValue(text);
    if (value < 1 || value > 0xFFFFFF)
        return m_ColourTable[15];
    return static_cast<COLORREF>(value);
}

void DxfReader::RegisterEntity()
{
    m_Work.layer = m_CurLayer;
    m_Work.ltype = m_CurLineType;
    m_Work.lwidth = m_CurWidth;
    m_Work.color = m_CurColour;
    m_Work.dval = m_Points.size() > 0 ? m_Points.z.front() : 0.0;
    if (m_Collector == Collector::Spline) {
        const auto& first = m_Spline.control.empty() ? m_Spline.fit : m_Spline.control;
        m_Work.dval = first.empty() ? 0.0 : first.front().z;
    }
    switch (m_EntityKind) {
    case FigureKind::Line:
        if (m_Filter[FLine])
            RegisterLine();
        break;
    case FigureKind::SplineFirst:
        if (m_Filter[FSpline])
            RegisterSpline();
        break;
    case dxfentity::KindLwPolyline:
        // A rounded outline becomes lines and arcs like a POLYLINE; a
        // straight one stays a point chain.
        if (m_Filter[FPolyline]) {
            if (HasBulges())
                RegisterPolyline();
            else
                RegisterPointChain();
        }
        break;
    case dxfentity::KindPolyline:
        if (m_Filter[FPolyline] && IsMesh())
            RegisterMesh();
        else if (m_Filter[FPolyline])
            RegisterPolyline();
        break;
    case FigureKind::Arc:
        if (m_Filter[FArc])
            RegisterArc(false);
        break;
    case FigureKind::Circle:
        if (m_Filter[FCircle])
            RegisterArc(true);
        break;
    case FigureKind::DxfText:
        if (m_Filter[FText])
            RegisterText();
        break;
    case FigureKind::DxfMText:
        if (m_Filter[FText])
            RegisterMText();
        break;
    default:
        break;
    }
}

void DxfReader::RegisterLine()
{
    const PointList& p = m_Points;
    if (p.size() != 2) {
        platform::messageBox(dxfentity::LineMessage);
        return;
    }
    ZUKEI rec = m_Work;
    rec.sx = p.x[0];
    rec.sy = p.y[0];
    rec.ex = p.x[1];
    rec.ey = p.y[1];
    FinishRecord(rec);
    AppendFigure(std::move(rec));
}

void DxfReader::RegisterArc(bool circle)
{
    const PointList& p = m_Points;
    if (p.size() != 1) {
        platform::messageBox(dxfentity::ArcMessage);
        return;
    }
    ZUKEI rec = m_Work;
    rec.sx = p.x[0];
    rec.sy = p.y[0];
    rec.r = m_Simple.height;
    rec.sa = circle ? 0.0 : m_Simple.angle;
    rec.ea = circle ? 360.0 : m_Simple.endAngle;
    FinishRecord(rec);
    AppendFigure(std::move(rec));
}

void DxfReader::RegisterText()
{
    const PointList& p = m_Points;
    const SimpleValues& s = m_Simple;
    if (p.size() != 1 && p.size() != 2) {
        platform::messageBox(dxfentity::TextMessage);
        return;
    }
    ZUKEI rec = m_Work;
    rec.sa = s.angle;
    rec.r = s.height;
    // Attachment 1..9 from the horizontal (72) and vertical (73) alignment.
    int row = 0;
    switch (s.vertical73) {
    case 0:
    case 1: row = 7; break;
    case 2: row = 4; break;
    case 3: row = 1; break;
    default: row = 0; break;
    }
    // Group 72 runs from 0 to 5; a file's value beyond that is taken as the
    // nearest end, so the sum stays in range.
    const int horizontal = std::clamp(s.horizontal72, 0, 5);
    rec.ltype = horizontal + row;
    rec.sx = p.x[0];
    rec.sy = p.y[0];
    rec.str = s.text;
    if (s.flags == dxfentity::VerticalStyle || s.flags == dxfentity::VerticalFlag)
        rec.lwidth = s.flags;
    // A text aligned anywhere but at the left of its base line stands at
    // its alignment point (group 11) with that corner there: group 10 is
    // only where the writing program measured its base line to start, or a
    // copy of group 11. A text fitted or aligned between two points (72 = 3
    // or 5) and a plain one start at group 10.
    const bool justified = (horizontal != 0 || s.vertical73 != 0) && horizontal != 3 && horizontal != 5;
    if (p.size() == 2 && justified) {
        rec.sx = p.x[1];
        rec.sy = p.y[1];
        rec.ltype = horizontal == 4 ? 5 : horizontal + (row == 0 ? 7 : row);  // 4 is the middle
    } else if (p.size() == 2 && s.angle == 0.0) {
        rec.ltype = 0;
    }
    if (rec.sa > 180.0) {
        rec.sa -= 180.0;
        rec.ltype = 0;
    }
    FinishRecord(rec);
    AppendFigure(std::move(rec));
}

void DxfReader::RegisterMText()
{
    const PointList& p = m_Points;
    const SimpleValues& s = m_Simple;
    if (p.size() != 1 && p.size() != 2) {
        platform::messageBox(dxfentity::MTextMessage);
        return;
    }
    ZUKEI rec = m_Work;
    rec.sa = s.angle;
    rec.r = s.height;
    rec.ltype = s.attach71;
    rec.sx = p.x[0];
    rec.sy = p.y[0];
    rec.str = s.text;
    if (s.flags == dxfentity::VerticalStyle || s.flags == dxfentity::VerticalFlag)
        rec.lwidth = s.flags;
    if (p.size() == 2 && s.angle == 0.0) {
        // Groups 11 and 21 of an MTEXT are its direction.
        rec.sa = gs_GetAngle(0.0, 0.0, p.x[1], p.y[1]);
        rec.ex = p.x[1];
        rec.ey = p.y[1];
    }
    FinishRecord(rec);
    AppendFigure(std::move(rec));
}

void DxfReader::RegisterPolyline()
{
    const PointList& p = m_Points;
    // A 3D polyline and the meshes give world points; a 2D polyline (and
    // an LWPOLYLINE) lies in its own plane.
    const bool planar = m_EntityKind == dxfentity::KindLwPolyline ||
                        (m_PolylineFlags & dxfentity::WorldPointFlags) == 0;
    for (int i = 0; i + 1 < p.size(); ++i) {
        ZUKEI rec = m_Work;
        dxfentity::bulgeSegment(rec, p.x[i], p.y[i], p.x[i + 1], p.y[i + 1], p.bulge[i]);
        if (planar)
            MirrorForExtrusion(rec);
        AppendFigure(std::move(rec));
    }
}

bool DxfReader::HasBulges() const
{
    for (double b : m_Points.bulge) {
        if (b != 0.0)
            return true;
    }
    return false;
}

void DxfReader::RegisterPointChain()
{
    const PointList& p = m_Points;
    for (int i = 0; i < p.size(); ++i) {
        ZUKEI rec = m_Work;
        rec.type = i == 0 ? FigureKind::SplineFirst : FigureKind::SplinePoint;
        rec.sx = rec.ex = p.x[i];
        rec.sy = rec.ey = p.y[i];
        // An LWPOLYLINE lies in its own plane like a POLYLINE.
        MirrorForExtrusion(rec);
        AppendFigure(std::move(rec));
    }
}

void DxfReader::RegisterSpline()
{
    // A full table takes no more points: the curve is not evaluated, and
    // the table's message is shown once.
    const long long stored = static_cast<long long>(m_StartCount) + static_cast<long long>(m_StagedCount);
    const long long room = FigureTable::AppendLimit - stored + 1;
    if (room <= 0) {
        AppendFigure(ZUKEI(m_Work));
        return;
    }
    // Points on the curve (world points, not mirrored), in chains of at
    // most DXFBYTEMAX points; each further chain starts where the one
    // before ended. One point more than the table takes lets it say that
    // it is full.
    m_SplineLimits.maxPoints = static_cast<std::size_t>(room) + 1;
    m_SplineLimits.progress = [this] {
        if (m_Progress)
            m_Progress->Update(m_BytesRead);
    };
    const std::vector<dxfspline::Point> points = dxfspline::CurvePoints(m_Spline, SplineTolerance, m_SplineLimits);
    std::size_t first = 0;
    while (first < points.size()) {
        const std::size_t end = std::min(first + DXFBYTEMAX, points.size());
        for (std::size_t i = first; i < end; ++i) {
            ZUKEI rec = m_Work;
            rec.type = i == first ? FigureKind::SplineFirst : FigureKind::SplinePoint;
            rec.sx = rec.ex = points[i].x;
            rec.sy = rec.ey = points[i].y;
            AppendFigure(std::move(rec));
        }
        if (end == points.size())
            break;
        first = end - 1;
    }
}

void DxfReader::FinishRecord(ZUKEI& record) const
{
    // The points of a LINE and of an MTEXT are world points; only the
    // rotation of an MTEXT turns about its extrusion direction.
    if (record.type != FigureKind::Line)
        MirrorForExtrusion(record);
    if (record.type == FigureKind::DxfText || record.type == FigureKind::DxfMText)
        dxftext::ConvertTextCodes(record, record.type == FigureKind::DxfMText);
}

void DxfReader::MirrorForExtrusion(ZUKEI& record) const
{
    // Seen from below (extrusion 0, 0, -1) the x axis of an entity's own
    // plane runs the other way: its points are mirrored in the line x = a
    // (a the extrusion's x, 0 for a unit vector) and its angles as angles,
    // so that nothing is computed from points far from the origin.
    if (m_Simple.extrusion[2] != -1.0)
        return;
    const double axis = m_Simple.extrusion[0];
    const auto x = [axis](double v) { return 2.0 * axis - v; };
    switch (record.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        record.sx = x(record.sx);
        record.ex = x(record.ex);
        break;
    case FigureKind::Circle:
        record.sx = x(record.sx);
        break;
    case FigureKind::Arc: {
        // The sweep reverses: the image of the end becomes the start, so
        // the arc stays counter-clockwise.
        const double start = record.sa;
        record.sa = dxfentity::mirroredAngle(record.ea);
        record.ea = dxfentity::mirroredAngle(start);
        record.sx = x(record.sx);
        break;
    }
    case FigureKind::DxfText:
        record.sa = 180.0 - record.sa;
        record.sx = x(record.sx);
        break;
    case FigureKind::DxfMText:
        record.sa = 180.0 - record.sa;
        break;
    default:
        break;
    }
}
