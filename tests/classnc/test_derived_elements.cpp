// Derived class elements: the keyword groups of the attribute texts,
// centre drills in front of drills and chamfers on drilled holes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "classnc/DerivedElements.h"

namespace {

class Derived : public ::testing::Test {
protected:
    Derived() { table.resize(1); }

    void add(int code, double diameter, double depth, double x, double y, const std::string& text = {})
    {
        ZUKEI z{};
        z.type = code;
        z.r = z.ey = diameter;
        z.ltype = code - 1010;
        z.sz = depth;
        z.sx = x;
        z.sy = y;
        z.ez = 5.0;
        z.layer = 101;
        z.str = text;
        table.push_back(z);
    }
    int count() const { return static_cast<int>(table.size()) - 1; }
    // Room for spare more; the new count, and the table cut to it.
    template <class Pass>
    int grow(Pass pass, int spare = 10)
    {
        const int n = count();
        table.resize(static_cast<std::size_t>(n + spare + 1));
        const int result = pass(table.data(), n, n + spare);
        table.resize(static_cast<std::size_t>((result < 0 ? n : result) + 1));
        return result;
    }
    int centreDrills(bool carbide = false, int spare = 10)
    {
        return grow([&](ZUKEI* f, int n, int last) {
            return AddCenterDrillElements(nullptr, f, n, last, 40.0, 0, 3.0, 4.0, 3.0, 5.0, 6.0, carbide);
        }, spare);
    }
    int chamfers()
    {
        const double values[10] = {0, 0, 0, 0, 0, 0, 10.0, 25.0, 12.0, 0};
        return grow([&](ZUKEI* f, int n, int last) { return AddChamferElements(nullptr, f, n, last, 40.0, 0, values); });
    }

    std::vector<ZUKEI> table;
};

TEST_F(Derived, KeywordGroupTakesDiameterAndBothDepthKeys)
{
    add(1012, 8.6, 20.0, 0, 0, "8.6 UDD 6.8 UDZ15 UDIZ3");
    ZUKEI e = table[1];
    ASSERT_TRUE(ApplyKeywordGroup(&e, "UDD", "UDZ", "UDIZ", 30.0));
    EXPECT_EQ(e.type, 1012);
    EXPECT_EQ(e.ltype, 2);
    EXPECT_EQ(e.ey, 6.8);
    EXPECT_EQ(e.r, 6.8);
    EXPECT_EQ(e.sz, 18.0);  // 15 (not deeper than 20), then + 3
    EXPECT_EQ(e.str, table[1].str);

    e = table[1];
    ASSERT_TRUE(ApplyKeywordGroup(&e, "UDD", "UDZ", "UDIZ", 16.0));
    EXPECT_EQ(e.sz, 16.0);  // limited to the plate

    e = table[1];
    e.str = "8.6 UDD6.8 UDZ25";
    ASSERT_TRUE(ApplyKeywordGroup(&e, "UDD", "UDZ", "UDIZ", 40.0));
    EXPECT_EQ(e.sz, 20.0);  // a deeper absolute depth is not taken

    e = table[1];
    e.str = "UDD6.8";
    EXPECT_FALSE(ApplyKeywordGroup(&e, "UDD", "UDZ", "UDIZ", 40.0));
    EXPECT_EQ(e.type, 1012);
    EXPECT_EQ(e.r, 8.6);
}

TEST_F(Derived, ConvertElementsFromTheKeywordsInTableOrder)
{
    add(1012, 8.6, 20.0, 0, 0, "8.6 HZA10.0 UDD6.8");
    add(1014, 8.0, 20.0, 10, 0, "UDD6.8 RMD7.9");     // a reamer text that begins with UDD
    add(1014, 8.0, 20.0, 20, 0, "8.0 RMD7.9 RMZ12");
    add(2059, 10.0, 20.0, 30, 0, "BRCH RMD7.9 UDS5.11");  // no reamer group
    add(1033, 10.0, 20.0, 40, 0, "10 UDD6.8");         // not a class that converts
    ASSERT_EQ(grow([](ZUKEI* f, int n, int last) { return AddConvertElements(nullptr, f, n, last, 40.0, 0); }), 9);
    const int kinds[] = {1012, 1036, 1014, 1032};
    const double diameters[] = {6.8, 10.0, 7.9, 5.11};
    const double xs[] = {0, 0, 20, 30};
    for (int i = 0; i < 4; ++i) {
        const ZUKEI& z = table[static_cast<std::size_t>(6 + i)];
        EXPECT_EQ(z.type, kinds[i]) << i;
        EXPECT_EQ(z.r, diameters[i]) << i;
        EXPECT_EQ(z.sx, xs[i]) << i;
        EXPECT_EQ(z.ez, 5.0) << i;
    }
    EXPECT_EQ(table[8].sz, 12.0);
    EXPECT_EQ(table[8].ltype, 4);
    EXPECT_EQ(table[9].ltype, 22);
}

TEST_F(Derived, CentreDrillsOnePerPlaceBySize)
{
    add(1012, 6.0, 20.0, 0, 0);   // at the limit: the first centre drill only
    add(1012, 8.6, 20.0, 10, 0);  // above: the second
    add(1012, 5.1, 20.0, 10, 0);  // shares the centre drill at its place
    add(1032, 5.11, 20.0, 20, 0); // carbide: only when asked
    ASSERT_EQ(centreDrills(), 6);
    EXPECT_EQ(table[5].type, 1011);
    EXPECT_EQ(table[5].ltype, 1);
    EXPECT_EQ(table[5].r, 3.0);
    EXPECT_EQ(table[5].sz, 4.0);
    EXPECT_EQ(table[5].sx, 0.0);
    EXPECT_EQ(table[6].sx, 10.0);  // pass 1 takes the 5.1 hole at 10
    EXPECT_EQ(table[6].sz, 4.0);

    table.resize(5);
    ASSERT_EQ(centreDrills(true), 7);
    EXPECT_EQ(table[7].sx, 20.0);
}

TEST_F(Derived, CentreDrillValuesFallBackBelowOneHundredth)
{
    add(1012, 5.0, 20.0, 0, 0);
    add(1012, 9.0, 20.0, 10, 0);
    ASSERT_EQ(grow([](ZUKEI* f, int n, int last) {
                  return AddCenterDrillElements(nullptr, f, n, last, 40.0, 0, 0, 0, 0, 0, 0, false);
              }),
              4);
    EXPECT_EQ(table[3].r, 3.0);
    EXPECT_EQ(table[3].sz, 6.0);
    EXPECT_EQ(table[4].r, 4.0);
    EXPECT_EQ(table[4].sz, 8.0);
}

TEST_F(Derived, ChamfersTakeTheLargestHoleOfTheirPlace)
{
    add(1012, 8.6, 20.0, 0, 0);
    add(1015, 10.0, 20.0, 0, 0);   // the drill's chamfer takes the tap's size
    add(1012, 5.1, 20.0, 10, 0);   // a larger drill at its place takes the chamfer
    add(1012, 13.0, 20.0, 10, 0);
    add(1012, 5.1, 20.0, 20, 0);   // on a punch stopper: none
    add(2059, 10.0, 20.0, 20, 0);
    add(1012, 24.0, 20.0, 30, 0);  // larger than usrd7 - 2: none
    ASSERT_EQ(chamfers(), 9);
    EXPECT_EQ(table[8].type, 1033);
    EXPECT_EQ(table[8].ltype, 23);
    EXPECT_EQ(table[8].sx, 0.0);
    EXPECT_EQ(table[8].sz, 5.0);
    EXPECT_EQ(table[8].r, 10.0);  // 10 is within usrd8: usrd6
    EXPECT_EQ(table[9].sx, 10.0);
    EXPECT_EQ(table[9].sz, 6.5);
    EXPECT_EQ(table[9].ey, 25.0);  // 13 is above usrd8: usrd7
}

// Two holes close together share a place wherever they lie, also across
// the cells of the neighbour search and far from the origin; holes whose
// place is not a number share nothing.
struct PlacePair {
    double x1, y1, x2, y2;
    bool samePlace;
};

class DerivedPlaces : public Derived, public ::testing::WithParamInterface<PlacePair> {};

TEST_P(DerivedPlaces, CentreDrillsAndChamfersMeetAtOnePlace)
{
    const PlacePair& p = GetParam();
    add(1012, 5.1, 20.0, p.x1, p.y1);
    add(1012, 5.0, 20.0, p.x2, p.y2);
    EXPECT_EQ(centreDrills(), p.samePlace ? 3 : 4);

    // A tap at the second place sets the chamfer of the first drill when
    // they share the place; a punch stopper there takes it away.
    table.resize(1);
    add(1012, 5.1, 20.0, p.x1, p.y1);
    add(1015, 8.0, 20.0, p.x2, p.y2);
    ASSERT_EQ(chamfers(), 3);
    EXPECT_EQ(table[3].sz, p.samePlace ? 4.0 : 2.55);

    table.resize(1);
    add(1012, 5.1, 20.0, p.x1, p.y1);
    add(2059, 8.0, 20.0, p.x2, p.y2);
    EXPECT_EQ(chamfers(), p.samePlace ? 2 : 3);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Pairs, DerivedPlaces,
    ::testing::Values(PlacePair{0.0399, 0.0, 0.0401, 0.0, true},      // either side of a cell edge
                      PlacePair{-0.003, -0.003, 0.003, 0.003, true},  // round the origin
                      PlacePair{0.035, 0.0, 0.046, 0.0, false},       // 0.011 apart
                      PlacePair{5.0, 7.999, 5.0, 8.005, true},
                      PlacePair{1.0e7, -3.0e6, 1.0e7 + 0.004, -3.0e6, true},
                      PlacePair{1.0e300, 0.0, 1.0e300, 0.0, true},    // beyond the cell numbers
                      PlacePair{1.0e300, 0.0, -1.0e300, 0.0, false},
                      PlacePair{NaN, 0.0, NaN, 0.0, false},
                      PlacePair{Inf, 0.0, Inf, 0.0, false}));

TEST_F(Derived, TheLastReamerOrTapOfAPlaceSetsTheChamfer)
{
    add(1012, 5.1, 20.0, 0, 0);
    add(1015, 10.0, 20.0, 0.004, 0);
    add(1014, 8.0, 20.0, -0.004, 0);
    ASSERT_EQ(chamfers(), 4);
    EXPECT_EQ(table[4].sz, 4.0);
}

TEST_F(Derived, AnAppendPastTheTableIsNotMade)
{
    add(1012, 5.1, 20.0, 0, 0);
    add(1012, 8.6, 20.0, 10, 0);
    EXPECT_EQ(centreDrills(false, 1), DerivedTableFull);
    EXPECT_EQ(centreDrills(false, 2), 4);
}

} // namespace
