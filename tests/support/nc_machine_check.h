#pragma once
// Runs one NC program through the machine check (tests/support/nc_check.cpp:
// LinuxCNC's rs274 with the drawn outline) at once, inside the test that
// wrote it, so that the test itself fails when the control refuses the
// program or its tool centre cuts the part or leaves reachable stock.
// A test calls ExpectCutOnTheControl; where rs274 is not installed the test
// is skipped and says why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "nc_keep.h"
#include "rs274_moves.h"

namespace ncmachine {

inline void writeCheck(std::ostream& out, const nckeep::Check& check)
{
    out.precision(17);
    out << "test one\n";
    out << "material "
        << (check.material == nckeep::Material::None     ? "none"
            : check.material == nckeep::Material::Inside ? "inside"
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

// What the machine check says of the program at path: empty when it
// passes, else its report.
inline std::string Faults(const std::string& path, const nckeep::Check& check)
{
    namespace fs = std::filesystem;
    static int runs = 0;
    const fs::path folder =
        fs::temp_directory_path() / ("nc_machine." + std::to_string(::getpid()) + "." + std::to_string(++runs));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::error_code error;
    fs::copy_file(path, folder / "program.nc", error);
    if (error)
        return "cannot copy " + path + ": " + error.message();
    {
        std::ofstream out(folder / "program.check");
        writeCheck(out, check);
    }
    const std::string command = std::string("'") + QEL_NC_CHECK + "' '" + folder.string() + "' >'" +
                                (folder / "report.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(folder / "report.txt");
    std::ostringstream report;
    report << in.rdbuf();
    fs::remove_all(folder);
    return status == 0 ? std::string() : report.str();
}

// The program at path runs on the control as check asks: refused by none,
// nothing of the part cut, nothing the tool reaches left standing. Skips
// the test where rs274 is missing.
inline void ExpectCutOnTheControl(const std::string& path, const nckeep::Check& check)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed: the program was not run on a control";
    const std::string faults = Faults(path, check);
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace ncmachine
