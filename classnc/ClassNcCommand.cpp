/*
 * Runs the class NC command, which turns the drawing's class elements into an NC program file and
 * then, as the option words say, plots it and splits it into sub programs. The handler saves the
 * plot origin, lets the run do its work and puts the origin back, whether the run finishes,
 * returns early or ends in a file error. Within the run the order matters: the file must be
 * written before it is plotted and shown, and both must happen before a split, which deletes it.
 */
#include "classnc/ClassNcCommand.h"

#include "classnc/ClassNcMaker.h"
#include "classnc/SubProgramSplitter.h"
#include "core/CommandIds.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/file_error.h"
#include "platform/commandrouter.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"
#include "view/NcTextDisplay.h"
#include "view/DrawingWindow.h"

namespace {
namespace classnccommand {

// Bit numbers as gs_BitChkNo takes them; usr1 is OptionWords[1] and usr5 is OptionWords[5].
constexpr int FastestPlotBit = 6;  // usr1
constexpr int PlotBit = 8;         // usr1
constexpr int SubProgramsBit = 1;  // usr5

// The program's path: the NC file name of the settings, given the NC
// extension when it has none (the contour NC dialog leaves only the name
// body there).
std::string programPath(const SdNcSystemData& nc)
{
    FilePathParts parts;
    parts.Split(nc.NcFileName);
    // A path without a file name stays as it is, so the extension alone never becomes the name.
    // aCode2 is appended with nothing between, so it has to bring its own dot.
    if (parts.GetFileName().empty() || !parts.GetExtension().empty())
        return nc.NcFileName;
    return nc.NcFileName + nc.aCode2;
}

void runClassNc(DrawingWindow& view, const NcBackPlot& backPlot)
{
    CqelcadDoc& doc = *view.GetDocument();
    SystemData& sd = view.Settings();
    const SdClassSettings& cls = sd.ClassSettings;

    // 0 lets the elements of every class through; another value keeps only those whose layer
    // equals it.
    int classFilter = 0;
    if (cls.currentClassOnly) {
        const std::string question =
            platform::formatC("NC Create Only Class（%d）   OK？", cls.classNumber);
        if (platform::messageBox(question, platform::MbButtons::OkCancel) != platform::MbResult::Ok)
            return;
        classFilter = cls.classNumber;
    }
    if (gs_BitChkNo(sd.OptionWords[1], FastestPlotBit)) {
        if (Shell* shell = TheShell())
            shell->ShowStatusProgress(0);
        else
            sd.NcDrawSettings.PlotPacingLevel = 0;
    }

    ClassNcMaker maker;
    maker.SetComment(sd.NcSystemData.aCode10);
    const std::string ncFile = programPath(sd.NcSystemData);
    // Figures count from 1, so this is the table's highest index, not the number in use: 1001
    // entries give 1000.
    const int lastSlot = static_cast<int>(doc.m_Figures.size()) - 1;
    const int result = maker.MakeClassNcData(
        m_DrawDC, doc.m_Figures.data(), doc.m_FigureCount, lastSlot, classFilter, view.ClassOriginX(),
        view.ClassOriginY(), sd.ToolTable, sd.FilePaths.fdef2, ncFile, cls.plateThickness,
        cls.UserBaseHeight, sd.OptionWords, sd.OptionValues);
    if (result == 0)
        return;
    if (gs_BitChkNo(sd.OptionWords[1], PlotBit)) {
        // The plot lies over the drawing: its origin is the class origin.
        gs_Setgpram(gs_Getmposx(view.ClassOriginX()), gs_Getmposy(view.ClassOriginY()));
        SdNcDrawSettings& plot = sd.NcDrawSettings;
        // The same angles as OnNcViewZ. They overwrite the view chosen before, and this command
        // does not put it back.
        plot.ncViewAngleA = 90.0;
        plot.ncViewAngleB = 0.0;
        plot.ncViewAngleC = 0.0;
        plot.PlotFileName = ncFile;
        backPlot(view);
    }
    ShowNcFile(view.WindowDC(), ncFile, sd.DisplayColours.bkcol, sd.TextStyle.TextFontFace,
               [&view] { platform::pausesEnabled() ? view.PaintNow() : view.Refresh(); });
    if (gs_BitChkNo(sd.OptionWords[5], SubProgramsBit)) {
        SubProgramSplitter splitter(sd.OptionWords[5], sd.NcWords.aCode24, sd.NcWords.aCode25);
        // A split that stopped keeps the marked program and is no
        // completion.
        if (!splitter.SplitMainSubPrograms(ncFile))
            return;
        FilePathParts::DeleteFile(ncFile);
    }
    // Tools are listed here when the operator chose to go on after a failed search; this warning
    // then takes the place of the completion message.
    if (!maker.MissingTools().empty()) {
        std::string text = "工具が見つからない要素は出力していません\n\n";
        for (const std::string& tool : maker.MissingTools())
            text += "  " + tool + "\n";
        platform::messageBox(text + "\n" + ncFile, platform::MbButtons::Ok, platform::MbIcon::Warning);
        return;
    }
    platform::messageBox("ＮＣデータ作成　　完了　　　\n\n" + ncFile);
}

} // namespace classnccommand
} // namespace

void OnCreateClassNc(DrawingWindow& view, const NcBackPlot& plot)
{
    int originX = 0, originY = 0;
    gs_Getgpram(&originX, &originY);
    try {
        classnccommand::runClassNc(view, plot);
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
    // The window shows the drawing again after the boxes, the display and
    // the plot of the run.
    view.ShowWindow();
    gs_Setgpram(originX, originY);
}

void RegisterClassNcCommands(DrawingWindow& view, NcBackPlot plot)
{
    DrawingWindow* v = &view;
    // The handler keeps its own copy of plot, since the parameter ends with this call; the window
    // is held by pointer only.
    view.CommandTable().add(cmd::CreateClassNc, [v, plot] { OnCreateClassNc(*v, plot); });
}
