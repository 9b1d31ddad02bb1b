#pragma once
// Keeps an NC program a test wrote, with what the machine check needs to
// judge it: the drawn outline, which side of it is material and how far
// the tool centre must stay from it. The check (tests/support/nc_check.cpp) runs
// every kept program through an NC interpreter after the tests.
//
// Files go into the folder QEL_NC_KEEP_DIR as "<suite>.<test>-<n>.nc"
// with the description "<same name>.check" beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "figure_record/figure_record.h"

namespace nckeep {

enum class Material {
    None,    // no part: the program is checked on the control only
    Inside,  // the part is inside the closed outline
    Outside, // the part is around it (a pocket or a slot)
};

struct Check {
    // Lines, arcs and circles of the drawn part, as closed loops.
    std::vector<ZUKEI> outline;
    Material material = Material::None;
    // How far every tool-centre point stays from the part (tool radius
    // plus the allowance).
    double clearance = 0.0;
    // The diameter the control compensates with: 0 for programs at the
    // tool centre, the tool's diameter for 1:1 programs.
    double compensationDiameter = 0.0;
    // Wire-cut programs carry the machine's own M words and no heights.
    bool wireCut = false;
    // Class NC programs, in the dialect of the Fanuc kind of control (see
    // classDialect in tests/support/nc_check.cpp), with number words without a
    // point counting unit millimetres.
    bool classDialect = false;
    double unit = 1.0;
    // When 0 or more: the cut also leaves no material the tool can reach,
    // passing every such point of the outline within the clearance and
    // this much.
    double reach = -1.0;
    // When 0 or more: how much nearer than the clearance the tool may come
    // (the check allows the cut of the last digit, 0.001, otherwise).
    double inside = -1.0;
};

inline std::string keepFolder()
{
#ifdef QEL_NC_KEEP_DIR
    return QEL_NC_KEEP_DIR;
#else
    return {};
#endif
}

// Copies the program at path into the kept folder with its check.
inline void keep(const std::string& path, const Check& check)
{
    const std::string folder = keepFolder();
    if (folder.empty())
        return;
    std::filesystem::create_directories(folder);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                       : std::string("outside-a-test");
    for (char& c : name)
        if (c == '/' || c == ' ')
            c = '_';
    static std::map<std::string, int> counts;
    name += "-" + std::to_string(++counts[name]);
    const std::string base = folder + "/" + name;
    std::error_code error;
    std::filesystem::copy_file(path, base + ".nc",
                               std::filesystem::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "cannot keep " << path << ": " << error.message();

    std::ofstream out(base + ".check");
    out.precision(17);
    out << "test " << name << "\n";
    out << "material "
        << (check.material == Material::None     ? "none"
            : check.material == Material::Inside ? "inside"
                                                 : "outside")
        << "\n";
    out << "clearance " << check.clearance << "\n";
    out << "diameter " << check.compensationDiameter << "\n";
    out << "wirecut " << (check.wireCut ? 1 : 0) << "\n";
    if (check.classDialect)
        out << "dialect class\nunit " << check.unit << "\n";
    if (check.reach >= 0.0)
        out << "reach " << check.reach << "\n";
    if (check.inside >= 0.0)
        out << "inside " << check.inside << "\n";
    for (const ZUKEI& z : check.outline) {
        if (z.type == FigureKind::Line)
            out << "line " << z.sx << " " << z.sy << " " << z.ex << " " << z.ey << "\n";
        else if (z.type == FigureKind::Arc)
            out << "arc " << z.sx << " " << z.sy << " " << z.r << " " << z.sa << " " << z.ea << "\n";
        else if (z.type == FigureKind::Circle)
            out << "circle " << z.sx << " " << z.sy << " " << z.r << "\n";
    }
}

} // namespace nckeep
