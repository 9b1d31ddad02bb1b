#pragma once
// A class NC run in a clean working folder: a small figure table of class
// elements, the built-in tool list, options all off, every box answered
// by the recorder.
#include <QDir>
#include <QFile>

#include <functional>
#include <string>
#include <vector>

#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "toolfile/ToolTable.h"
#include "class_nc_keep.h"
#include "classnc_fixture.h"
#include "filekit/filekit.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "test_text_lines.h"

class ClassNcRun : public ClassNcFiles {
protected:
    void SetUp() override
    {
        ClassNcFiles::SetUp();
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(path("")));
        LoadDefaultToolTable(tools);
        figures.resize(1);
        values[19] = 1.0;  // numbers keep one digit after the point
    }
    // Whatever program a run wrote: every arc ends on its circle as
    // rs274 runs it.
    void TearDown() override
    {
        QDir::setCurrent(m_previousFolder);
        EXPECT_EQ(arcFaults, std::vector<std::string>{});
        if (!rs274::available())
            GTEST_SKIP() << rs274::Missing;
    }

    // A hole element of class 101: code, hole (and tool) diameter, depth,
    // position and height.
    void hole(int code, double diameter, double depth, double x, double y, double height = 0.0,
              const std::string& text = {})
    {
        ZUKEI z{};
        z.type = code;
        z.r = z.ey = diameter;
        z.ltype = code - 1010;
        z.sz = depth;
        z.sx = x;
        z.sy = y;
        z.ez = height;
        z.layer = 101;
        z.str = text;
        figures.push_back(z);
    }

    int count() const { return static_cast<int>(figures.size()) - 1; }

    // Runs the maker with room for spare derived elements; the result.
    int run(int spare = 20, int classNo = 0)
    {
        const int n = count();
        figures.resize(static_cast<std::size_t>(n + spare + 1));
        const int result = maker.MakeClassNcData(nullptr, figures.data(), n, n + spare, classNo, originX, originY,
                                                 tools, machineFile, ncFile(), plate, base, words, values);
        figures.resize(static_cast<std::size_t>(n + 1));
        // A stopped run writes nothing: what lies there is older.
        if (result > 0) {
            if (rs274::available()) {
                const std::vector<std::string> faults = ClassArcFaultsOfPrograms(path(""), unitPerWord());
                arcFaults.insert(arcFaults.end(), faults.begin(), faults.end());
            }
            KeepClassPrograms(path(""), unitPerWord());
            if (QFile::exists(QString::fromStdString(path("tool.lst"))))
                nckeep::keepText(path("tool.lst"));
        }
        return result;
    }

    // The exported built-in template, edited by edit, as the run's
    // machine file.
    void useTemplate(const std::function<void(std::vector<std::string>&)>& edit)
    {
        machineFile = path("run.mc");
        MachineTemplate().ExportMachineFile(machineFile);
        std::vector<std::string> lines = readTextLines(machineFile);
        edit(lines);
        platform::TextFile file(machineFile, platform::TextFile::Mode::Write);
        for (const std::string& line : lines)
            file.writeLine(line);
        file.close();
    }

    // The millimetres of a number word without a point.
    double unitPerWord() const { return values[19] == 1000.0 ? 0.001 : values[19] == 100.0 ? 0.01 : 1.0; }

    std::string ncFile() const { return path("CL.nc"); }
    std::string program() const { return slurp(ncFile()); }

    // The expected "tool.lst" around its tool lines.
    std::string toolList(const std::string& lines, int speed = 100, int feed = 100) const
    {
        char today[1024] = {};
        ed_GetTodayDateString(today);
        std::string day = today;
        day.erase(day.find_last_not_of(' ') + 1);
        const std::string rule = "    ----------  **  ----------  (*.-)  ----------  **  ----------\n";
        return dosBytes("\n  CLASS TOOL LIST\n\n" + rule + "\n" + "\t\tMOMENT S=  " + std::to_string(speed) +
                        "％    F=  " + std::to_string(feed) + "％\n\n" +
                        "\t\tORG SHIFT X= 0.000    Y= 0.000\n\n\t\t" + ncFile() + "\n\n\t\t" + day +
                        "\n\n" + rule + "\n\n\n" + lines);
    }

    // The texts of the boxes that begin with head.
    std::vector<std::string> boxes(const std::string& head) const
    {
        std::vector<std::string> out;
        for (const std::string& t : boxesShown.texts())
            if (t.rfind(head, 0) == 0)
                out.push_back(t);
        return out;
    }

    platform::RecordingResponder boxesShown;
    std::vector<ZUKEI> figures;
    ToolTableArray tools{};
    ClassNcMaker maker;
    ClassNcOptionWords words{};
    ClassNcOptionValues values{};
    double originX = 0.0, originY = 0.0, plate = 40.0, base = 0.0;
    std::string machineFile = "NULL";
    std::vector<std::string> arcFaults;

private:
    QString m_previousFolder;
};
