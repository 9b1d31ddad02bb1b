#pragma once
// Keeps an NC program a test wrote, with what the machine check needs to
// judge it: the drawn outline, which side of it is material and how far
// the tool centre must stay from it. The check (tests/support/nc_check.cpp) runs
// every kept program through an NC interpreter after the tests.
//
// Files go into the folder QEL_NC_KEEP_DIR as "<suite>.<test>-<n>.nc"
// with the description "<same name>.check" beside it. The other text files
// the tests write (lists, logs, tool files, templates) can be kept there as
// "<suite>.<test>.<file name>.txt" for the checks of every written line.
//
// A test can also run that check on a program itself, at once and under
// its own name (runOnControl, expectRunsOnControl).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "figure_record/figure_record.h"

namespace nckeep {

enum class Material {
    None,    // no part: the program is checked on the control only
    Inside,  // the part is inside the closed outline
    Outside, // the part is around it (a pocket or a slot)
    Along,   // no part: the outline is the path drawn for the tool centre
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
    // classDialect in tests/support/nc_dialect.h). In every program, number
    // words without a point count unit millimetres.
    bool classDialect = false;
    double unit = 1.0;
    // When 0 or more: the cut also leaves no material the tool can reach,
    // passing every such point of the outline within the clearance and
    // this much.
    double reach = -1.0;
    // When 0 or more: how much nearer than the clearance the tool may come
    // (the check allows the cut of the last digit, 0.001, otherwise); with
    // a clearance below it, how far onto the part.
    double inside = -1.0;
    // Material Along: how far from the clearance every tool-centre point
    // of a cutting move may lie from the outline.
    double along = 0.001;
    // How far an arc may end off its circle: the check allows 0.001
    // unless this is 0 or more.
    double arcs = -1.0;
};

inline std::string keepFolder()
{
#ifdef QEL_NC_KEEP_DIR
    return QEL_NC_KEEP_DIR;
#else
    return {};
#endif
}

// Writes the description of a kept program.
inline void writeCheck(const std::string& file, const std::string& name, const Check& check)
{
    std::ofstream out(file);
    out.precision(17);
    out << "test " << name << "\n";
    out << "material "
        << (check.material == Material::None     ? "none"
            : check.material == Material::Inside ? "inside"
            : check.material == Material::Along  ? "along"
                                                 : "outside")
        << "\n";
    out << "clearance " << check.clearance << "\n";
    out << "diameter " << check.compensationDiameter << "\n";
    out << "wirecut " << (check.wireCut ? 1 : 0) << "\n";
    if (check.classDialect)
        out << "dialect class\n";
    if (check.classDialect || check.unit != 1.0)
        out << "unit " << check.unit << "\n";
    if (check.reach >= 0.0)
        out << "reach " << check.reach << "\n";
    if (check.inside >= 0.0)
        out << "inside " << check.inside << "\n";
    if (check.arcs >= 0.0)
        out << "arcs " << check.arcs << "\n";
    if (check.material == Material::Along)
        out << "along " << check.along << "\n";
    for (const ZUKEI& z : check.outline) {
        if (z.type == FigureKind::Line)
            out << "line " << z.sx << " " << z.sy << " " << z.ex << " " << z.ey << "\n";
        else if (z.type == FigureKind::Arc)
            out << "arc " << z.sx << " " << z.sy << " " << z.r << " " << z.sa << " " << z.ea << "\n";
        else if (z.type == FigureKind::Circle)
            out << "circle " << z.sx << " " << z.sy << " " << z.r << "\n";
    }
}

// The name a kept file takes from the running test, and what follows it,
// as a file name.
inline std::string keptName(const std::string& after = {})
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                       : std::string("outside-a-test");
    name += after;
    for (char& c : name)
        if (c == '/' || c == ' ')
            c = '_';
    return name;
}

// Copies the program at path into the kept folder with its check.
inline void keep(const std::string& path, const Check& check)
{
    const std::string folder = keepFolder();
    if (folder.empty())
        return;
    std::filesystem::create_directories(folder);
    std::string name = keptName();
    static std::map<std::string, int> counts;
    name += "-" + std::to_string(++counts[name]);
    const std::string base = folder + "/" + name;
    std::error_code error;
    std::filesystem::copy_file(path, base + ".nc",
                               std::filesystem::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "cannot keep " << path << ": " << error.message();
    writeCheck(base + ".check", name, check);
}

// Copies the text file at path, written by the program, into the kept
// folder.
inline void keepText(const std::string& path)
{
    const std::string folder = keepFolder();
    if (folder.empty())
        return;
    std::filesystem::create_directories(folder);
    const std::string name = keptName("." + std::filesystem::path(path).filename().string());
    std::error_code error;
    std::filesystem::copy_file(path, folder + "/" + name + ".txt",
                               std::filesystem::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "cannot keep " << path << ": " << error.message();
}

// What the check made of a program run at once.
struct Verdict {
    bool ran = false;    // false: rs274 is not installed (said says so)
    bool passed = false;
    std::string said;    // the check's report
};

// Runs the machine check on the program at path with its description, in
// a folder of its own.
inline Verdict runOnControl(const std::string& path, const Check& check)
{
    namespace fs = std::filesystem;
    static int runs = 0;
    const fs::path work =
        fs::temp_directory_path() / ("nc_judge." + std::to_string(::getpid()) + "." + std::to_string(++runs));
    fs::create_directories(work);
    Verdict v;
    std::error_code error;
    fs::copy_file(path, work / "program.nc", error);
    if (error) {
        v.ran = true;
        v.said = "cannot copy " + path + ": " + error.message();
        fs::remove_all(work);
        return v;
    }
    writeCheck((work / "program.check").string(), "program", check);
    const std::string command = std::string("'") + QEL_NC_CHECK_PROGRAM + "' '" + work.string() + "' >'" +
                                (work / "said.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(work / "said.txt");
    v.said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove_all(work);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    v.ran = code != 77;
    v.passed = code == 0;
    return v;
}

// The machine check of the program at path, in the test that wrote it: a
// fault fails the test with the check's report; where rs274 is missing
// the test is marked skipped, saying so, after its other checks.
inline void expectRunsOnControl(const std::string& path, const Check& check)
{
    const Verdict v = runOnControl(path, check);
    if (!v.ran)
        GTEST_SKIP() << v.said;
    EXPECT_TRUE(v.passed) << path << ":\n" << v.said;
}

} // namespace nckeep
