#include "classnc/DerivedElements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/numbers.h"
#include "shapemath/sm_state.h"

namespace {
namespace derived {

constexpr int CentreDrill = 1011, Drill = 1012, Reamer = 1014, Tap = 1015, CarbideDrill = 1032,
              Chamfer = 1033, TwoFluteMill = 1036, Bolt = 1131, PunchStopper = 2059;
constexpr double SamePlace = 0.01;
constexpr std::size_t NumberBytes = 6;

struct KeywordGroup {
    const char* key;
    const char* absoluteDepth;
    const char* relativeDepth;
    int kind;
    int toolKind;
};

constexpr KeywordGroup ReamerGroup = {"RMD", "RMZ", "RMIZ", Reamer, 4};
constexpr KeywordGroup OtherGroups[] = {
    {"UDD", "UDZ", "UDIZ", Drill, 2},         {"ADD", "ADZ", "ADIZ", Drill, 2},
    {"BDD", "BDZ", "BDIZ", Drill, 2},         {"UDS", "UDZ", "UDIZ", CarbideDrill, 22},
    {"ADS", "ADZ", "ADIZ", CarbideDrill, 22}, {"BDS", "BDZ", "BDIZ", CarbideDrill, 22},
    {"HZA", "HZZ", "HZIZ", TwoFluteMill, 26},
};

bool inClass(const ZUKEI& e, int classNo) { return classNo == 0 || e.layer == classNo; }

// Where the key stands in the text; a key at the first character, or no
// key, gives npos.
std::size_t keyAt(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    return at == 0 ? std::string::npos : at;
}

double numberAfter(const std::string& text, std::size_t at, const std::string& key)
{
    return platform::parseDouble(std::string_view(text).substr(at + key.size(), NumberBytes));
}

bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// Appends a copy at the slot after n; false when that slot is past the
// table.
bool append(ZUKEI* figures, int& n, int lastSlot, const ZUKEI& copy)
{
    if (n + 1 > lastSlot)
        return false;
    figures[++n] = copy;
    return true;
}

bool applyGroup(ZUKEI* element, const KeywordGroup& g, double plateThickness)
{
    return ApplyKeywordGroup(element, g.key, g.absoluteDepth, g.relativeDepth, plateThickness);
}

const KeywordGroup* groupOf(const std::string& key)
{
    if (key == ReamerGroup.key)
        return &ReamerGroup;
    for (const KeywordGroup& g : OtherGroups)
        if (key == g.key)
            return &g;
    return nullptr;
}

double distance(const ZUKEI& a, const ZUKEI& b) { return gs_Getlength(a.sx, a.sy, b.sx, b.sy); }

// Elements by the square cell their place lies in, so that the elements
// at one place are found among a few neighbours instead of the whole
// table. A cell is wider than twice SamePlace, so every element within
// SamePlace of a point lies in the point's cell or one of the eight around
// it. Places too far out for a cell number share the outermost cells;
// places that are not numbers are in no cell and near nothing.
class PlaceGrid {
public:
    void add(const ZUKEI* figures, int index)
    {
        const ZUKEI& e = figures[index];
        std::int64_t cx = 0;
        std::int64_t cy = 0;
        if (cellOf(e.sx, cx) && cellOf(e.sy, cy))
            m_cells[key(cx, cy)].push_back(index);
    }
    // Calls f(index) for every element added in the cells around the
    // place; the caller measures the distance.
    template <class F>
    void forNear(const ZUKEI& e, F f) const
    {
        std::int64_t cx = 0;
        std::int64_t cy = 0;
        if (!cellOf(e.sx, cx) || !cellOf(e.sy, cy))
            return;
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = m_cells.find(key(cx + dx, cy + dy));
                if (found == m_cells.end())
                    continue;
                for (const int index : found->second)
                    f(index);
            }
        }
    }

private:
    static constexpr double CellSize = 4.0 * SamePlace;
    static constexpr double CellLimit = 1e15;

    static bool cellOf(double v, std::int64_t& cell)
    {
        if (!std::isfinite(v))
            return false;
        cell = static_cast<std::int64_t>(std::clamp(std::floor(v / CellSize), -CellLimit, CellLimit));
        return true;
    }
    static std::uint64_t key(std::int64_t cx, std::int64_t cy)
    {
        // Cell numbers fit in 51 bits and a sign; the mix spreads them.
        const std::uint64_t ux = static_cast<std::uint64_t>(cx);
        const std::uint64_t uy = static_cast<std::uint64_t>(cy);
        return ux * 0x9E3779B97F4A7C15ull ^ (uy + 0x632BE59BD9B4E019ull + (ux << 6) + (ux >> 2));
    }

    // Keys may collide; a collision only adds candidates, each measured.
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

bool isChamferReference(int code)
{
    return (code >= Drill && code <= 1030) || code == CarbideDrill || code == TwoFluteMill;
}

} // namespace derived
} // namespace

bool ApplyKeywordGroup(ZUKEI* element, const std::string& key, const std::string& absoluteDepthKey,
                       const std::string& relativeDepthKey, double plateThickness)
{
    using namespace derived;
    const std::string& text = element->str;
    const std::size_t at = keyAt(text, key);
    const KeywordGroup* group = groupOf(key);
    if (at == std::string::npos || group == nullptr)
        return false;
    element->type = group->kind;
    element->ltype = group->toolKind;
    const double diameter = numberAfter(text, at, key);
    element->ey = diameter;
    element->r = diameter;
    // Both depth keys apply in turn: the absolute depth when it is not
    // deeper, then the relative amount.
    double depth = element->sz;
    const std::size_t absoluteAt = keyAt(text, absoluteDepthKey);
    if (absoluteAt != std::string::npos) {
        const double v = numberAfter(text, absoluteAt, absoluteDepthKey);
        if (v <= depth)
            depth = v;
    }
    const std::size_t relativeAt = keyAt(text, relativeDepthKey);
    if (relativeAt != std::string::npos)
        depth += numberAfter(text, relativeAt, relativeDepthKey);
    element->sz = depth > plateThickness ? plateThickness : depth;
    return true;
}

int AddConvertElements(platform::DrawContext*, ZUKEI* figures, int count, int lastSlot,
                       double plateThickness, int classNo)
{
    using namespace derived;
    int n = count;
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& e = figures[i];
        const int code = e.type;
        if (code < FigureKind::ClassElementMin || !inClass(e, classNo))
            continue;
        const std::string& text = e.str;
        // Texts that begin with these words name other things than the
        // keyword groups.
        if (code == Reamer && (startsWith(text, "UDD") || startsWith(text, "BRCH")))
            continue;
        if ((code == Reamer || code == PunchStopper) && !startsWith(text, "BRCH")) {
            ZUKEI copy = figures[i];
            if (applyGroup(&copy, ReamerGroup, plateThickness) && !append(figures, n, lastSlot, copy))
                return DerivedTableFull;
        }
        if (code == Drill || code == Reamer || code == Tap || code == Bolt || code == PunchStopper) {
            for (const KeywordGroup& g : OtherGroups) {
                ZUKEI copy = figures[i];
                if (applyGroup(&copy, g, plateThickness) && !append(figures, n, lastSlot, copy))
                    return DerivedTableFull;
            }
        }
    }
    return n;
}

int AddCenterDrillElements(platform::DrawContext*, ZUKEI* figures, int count, int lastSlot, double,
                           int classNo, double firstDiameter, double firstDepth, double secondDiameter,
                           double secondDepth, double diameterLimit, bool carbideToo)
{
    using namespace derived;
    auto orFallback = [](double v, double fallback) { return v < 0.01 ? fallback : v; };
    firstDiameter = orFallback(firstDiameter, 3.0);
    firstDepth = orFallback(firstDepth, 6.0);
    secondDiameter = orFallback(secondDiameter, 4.0);
    secondDepth = orFallback(secondDepth, 8.0);
    diameterLimit = orFallback(diameterLimit, 5.8);

    int n = count;
    PlaceGrid placed;  // the centre drills appended so far
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 1; i <= count; ++i) {
            const ZUKEI& e = figures[i];
            if (!(e.type == Drill || (carbideToo && e.type == CarbideDrill)) || !inClass(e, classNo))
                continue;
            const bool small = e.r <= diameterLimit;
            if ((pass == 1 && !small) || (pass == 2 && e.r < diameterLimit))
                continue;
            // One centre drill a place.
            bool taken = false;
            placed.forNear(e, [&](int j) { taken = taken || distance(e, figures[j]) <= SamePlace; });
            if (taken)
                continue;
            ZUKEI copy = e;
            copy.type = CentreDrill;
            copy.ltype = 1;
            copy.ey = copy.r = small ? firstDiameter : secondDiameter;
            copy.sz = small ? firstDepth : secondDepth;
            if (!append(figures, n, lastSlot, copy))
                return DerivedTableFull;
            placed.add(figures, n);
        }
    }
    return n;
}

int AddChamferElements(platform::DrawContext*, ZUKEI* figures, int count, int lastSlot, double,
                       int classNo, const double* optionValues)
{
    using namespace derived;
    const double smallTool = optionValues[6];
    const double largeTool = optionValues[7];
    const double smallLimit = optionValues[8];
    // The elements that can decide a chamfer: punch stoppers of any class
    // and the holes of the class.
    PlaceGrid deciders;
    for (int j = 1; j <= count; ++j) {
        const ZUKEI& o = figures[j];
        if (o.type == PunchStopper || (isChamferReference(o.type) && inClass(o, classNo)))
            deciders.add(figures, j);
    }
    int n = count;
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& e = figures[i];
        if (!(e.type == Drill || e.type == CarbideDrill) || !inClass(e, classNo) || e.r > largeTool - 2.0)
            continue;
        double chamfer = e.r;
        int chamferFrom = 0;
        bool due = true;
        deciders.forNear(e, [&](int j) {
            const ZUKEI& o = figures[j];
            const double d = distance(e, o);
            if (o.type == PunchStopper) {
                if (d < SamePlace)
                    due = false;
            } else if (d < SamePlace && o.r > e.r) {
                // A larger drill at the place takes the chamfer; a reamer,
                // tap or mill there sets its diameter, the last one in the
                // table when there are several.
                if (o.type == Drill || o.type == CarbideDrill) {
                    due = false;
                } else if (j > chamferFrom) {
                    chamferFrom = j;
                    chamfer = o.r;
                }
            }
        });
        if (!due)
            continue;
        ZUKEI copy = e;
        copy.type = Chamfer;
        copy.ltype = 23;
        copy.sz = chamfer / 2.0;
        copy.ey = copy.r = chamfer <= smallLimit ? smallTool : largeTool;
        if (!append(figures, n, lastSlot, copy))
            return DerivedTableFull;
    }
    return n;
}
