#pragma once
// The class NC command in the real window, in a clean working folder with
// two drill holes and the built-in tool table and template.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "class_nc_keep.h"
#include "classnc/MachineTemplate.h"
#include "toolfile/ToolTable.h"
#include "platform/cp932.h"
#include "test_text_lines.h"
#include "view_fixture.h"

class ClassNcCommand : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        settings().NcSystemData.NcFileName = (dir.path() + "/CL.nc").toStdString();
        settings().FilePaths.fdef2 = "NULL";
        LoadDefaultToolTable(settings().ToolTable);
        doc->ClearFigures();
        addHole(101, 0.0);
        addHole(202, 10.0);
        doc->SetModified(false);
    }
    // Whatever the command wrote: every arc ends on its circle as rs274
    // runs it.
    void TearDown() override
    {
        const double mode = settings().OptionValues[19];
        const double unit = mode == 1000.0 ? 0.001 : mode == 100.0 ? 0.01 : 1.0;
        const bool control = rs274::available();
        if (control) {
            EXPECT_EQ(ClassArcFaultsOfPrograms(dir.path().toStdString(), unit), std::vector<std::string>{});
        }
        KeepClassPrograms(dir.path().toStdString(), unit);
        QDir::setCurrent(previous);
        ViewTest::TearDown();
        if (!control)
            GTEST_SKIP() << rs274::Missing;
    }

    void addHole(int classNumber, double x, double depth = 10.0)
    {
        ZUKEI z{};
        z.type = 1012;
        z.r = z.ey = 5.1;
        z.ltype = 2;
        z.sz = depth;
        z.sx = x;
        z.layer = classNumber;
        ++doc->m_FigureCount;
        doc->m_Figures[static_cast<std::size_t>(doc->m_FigureCount)] = z;
    }
    bool written() const { return QFile::exists(dir.path() + "/CL.nc"); }
    std::string program() const
    {
        QFile f(dir.path() + "/CL.nc");
        return f.open(QIODevice::ReadOnly) ? platform::cp932::decode(f.readAll().toStdString()) : std::string();
    }

    // The exported built-in template, edited by edit and written with the
    // line end given, as the command's machine file.
    void useTemplate(const std::function<void(std::vector<std::string>&)>& edit, const std::string& lineEnd = "\r\n")
    {
        const std::string file = (dir.path() + "/edited.mc").toStdString();
        MachineTemplate().ExportMachineFile(file);
        std::vector<std::string> lines = readTextLines(file);
        edit(lines);
        std::string bytes;
        for (const std::string& line : lines)
            bytes += platform::cp932::encode(line) + lineEnd;
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
        settings().FilePaths.fdef2 = file;
    }

    QTemporaryDir dir;
    QString previous;
};
