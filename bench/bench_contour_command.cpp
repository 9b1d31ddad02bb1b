// The contour NC command as the user waits for it: from Go in the contour
// NC dialog to the program written, in a drawing window of the real main
// frame (1100 x 900, offscreen), every question answered OK and the
// display of the written program stopped at its first page. The outlines
// are drawn in many short figures:
//  - a slot of radius 10 and straight sides of 33.71 in 13,026 lines of
//    about 0.01 mm;
//  - the flowers of 10,000 and 19,998 short lines and arcs;
//  - a circle of radius 25 in 2,000 chords;
// each cut with a 6 mm tool inside and outside, with line leads of 1 mm.
//
// Beside the command, the same run's steps on a copy of the same outline
// in the same iteration: the engine's offset (corner arcs and leads), its
// connection check, the distance guard, the check of the leads and the NC
// writer; the leads' own share is the engine's offset less the same offset
// without leads. Each step is reported as its median time and its share of
// the command's, and the command's time over the engine's own (its offset
// and connection check; the guard and the lead check judge its result) as
// "x_engine". "first_ms" is the case's first command, the one a user who
// has just drawn or opened the outline waits for: it builds the rest of
// the figure table, and, when the case runs alone, meets every text size
// for the first time.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/Composition.h"
#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "contour/MLineOffset.h"
#include "contour/NcData.h"
#include "contour/OffsetDistanceCheck.h"
#include "contour/nc_fixture.h"
#include "flower_outline.h"
#include "slot_outline.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "platform/messagebox.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"
#include "view/ViewFactory.h"
#include "view/qelcadView.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_contour_command";
    static char* argv[] = {name, nullptr};
    // Never destroyed, as a shown frame's input devices outlive Qt's globals.
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Outline 0: the slot, 1 and 2: the flowers, 3: the circle. A path inside a
// flower starts in a valley, outside at a tip, where its lead has room.
std::vector<ZUKEI> outlineOf(int outline, int type)
{
    flower::Shape shape;
    if (type == 1)
        shape.start = std::numbers::pi / shape.petals;
    switch (outline) {
    case 0: return slot::outline();
    case 1: return flower::outline(10000, shape);
    case 2: return flower::outline(19998, shape);
    default: return flower::chordCircle(2000, 25.0);
    }
}

void settingsFor(SystemData& sd, int type, const std::string& file)
{
    SdNcSystemData& nc = sd.NcSystemData;
    nc.compensationType = type;
    nctest::fineOutlinePass(nc);
    nc.NcFileName = file;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The steps of the command on a table of their own.
struct Steps {
    Steps(const std::vector<ZUKEI>& outline, int type, std::string file) : file(std::move(file))
    {
        doc = std::make_unique<CqelcadDoc>(sd);
        doc->ClearFigures();
        for (const ZUKEI& z : outline) {
            const int i = ++doc->m_FigureCount;
            doc->m_Figures[i] = z;
        }
        source = doc->m_FigureCount;
        settingsFor(sd, type, this->file);
        distance = type == 1 ? -3.0 : 3.0;
    }
    void reset()
    {
        sd.MoveSettings.SavedFigureCount = source;
        doc->CancelFiguresToCount();
        for (int i = 1; i <= source; ++i) {
            doc->m_DisplayFlags[i] = 1;
            doc->m_SelectFlags[i] = 1;
            doc->m_MaskFlags[i] = 0;
        }
    }
    // The engine's offset; its figure count.
    int offset(CMLineOffset& engine, bool leads)
    {
        reset();
        const SdNcSystemData& nc = sd.NcSystemData;
        engine.SetMode(contournc::MillingCode);
        engine.SetOffsetParams(leads ? nc.approachInKind : 0, nc.approachInLength, nc.approachInAngle,
                               leads ? nc.approachOutKind : 0, nc.approachOutLength,
                               nc.approachOutAngle, nc.contourSwitch);
        engine.SetPassParams(std::fabs(nc.aroundPitch), nc.aroundCount, nc.zPitch, nc.zCount, nc.leave);
        return engine.RunOffsetByMode(doc->m_Figures.data(), doc->m_DisplayFlags.data(),
                                      doc->m_SelectFlags.data(), doc->m_MaskFlags.data(), source,
                                      distance, nc.compensationType,
                                      static_cast<short>(nc.pickTypeBits), nc.toolRadius,
                                      sd.Tolerances.leg2, contournc::MillingCode);
    }

    SystemData sd;
    std::unique_ptr<CqelcadDoc> doc;
    std::string file;
    int source = 0;
    double distance = 0.0;
};

const char* const kPageQuestion = "NCデータの画面表示中";

void BM_ContourCommand(benchmark::State& state)
{
    application();
    platform::setPausesEnabled(false);
    platform::setMessageResponder([](const platform::MessageRequest& r) {
        if (std::getenv("BENCH_TELL"))
            std::fprintf(stderr, "box: %s\n", r.text.c_str());
        return r.text == kPageQuestion ? platform::MbResult::Cancel : platform::defaultAnswer(r.buttons);
    });
    const int outline = static_cast<int>(state.range(0));
    const int type = static_cast<int>(state.range(1));
    const std::vector<ZUKEI> figures = outlineOf(outline, type);
    const std::string folder = std::filesystem::current_path().string() + "/";
    const std::string stepFile = folder + "bench_contour_steps.nc";

    InstallQelcadView(AllViewTools());
    InstallShellCommands();
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(1100, 900);
    CChildFrame* child = frame->CreateDocumentWindow();
    frame->show();
    auto* view = qobject_cast<CqelcadView*>(child->View());
    for (int k = 0; k < 300 && view->SavedCentre == QPoint(0, 0); ++k)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    CqelcadDoc& doc = child->GetDocument();
    const int before = doc.m_FigureCount;
    for (const ZUKEI& z : figures) {
        ZUKEI copy = z;
        doc.AddFigure(&copy, 0);
    }
    const int source = doc.m_FigureCount;
    view->OnViewAll();
    QApplication::processEvents();

    SystemData& sd = doc.Settings();
    settingsFor(sd, type, "");
    sd.NcSystemData.aCode9 = folder;
    frame->SendCommand(cmd::ContourNcDialog);
    NcConvmain* dialog = m_pNcConvmain;
    if (dialog == nullptr) {
        state.SkipWithError("the contour NC dialog did not open");
        return;
    }
    // The dialog fills its fields when it is first shown.
    QApplication::processEvents();
    // The side as the user picks it from the list.
    dialog->m_Side->setCurrentIndex(type == 1 ? 0 : 1);
    dialog->OnSideChange(dialog->m_Side->currentIndex());
    dialog->m_Diameter->setEditText("6");
    // Each case's program stays, to be set beside another build's.
    std::string file = "bench" + std::to_string(outline) + std::to_string(type);
    dialog->m_Name->setText(QString::fromStdString(file));
    dialog->MakeFileName(3.0, file);
    Steps steps(figures, type, stepFile);

    std::vector<double> command, offset, plain, check, guard, leadCheck, writer;
    long written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= source; ++i)
            doc.m_SelectFlags[i] = i > before ? 1 : 0;
        std::filesystem::remove(file);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        dialog->m_Go->click();
        command.push_back(msSince(t0));
        state.PauseTiming();
        if (sd.NcSystemData.compensationType != type) {
            state.SkipWithError("the dialog did not set the tool's side");
            return;
        }
        written = std::filesystem::exists(file) ? static_cast<long>(std::filesystem::file_size(file)) : 0;

        {
            CMLineOffset engine(steps.distance, steps.sd.Tolerances.leg2, type);
            auto t = Clock::now();
            steps.offset(engine, false);
            plain.push_back(msSince(t));
        }
        CMLineOffset engine(steps.distance, steps.sd.Tolerances.leg2, type);
        auto t = Clock::now();
        const int n = steps.offset(engine, true);
        offset.push_back(msSince(t));
        CqelcadDoc& sdoc = *steps.doc;
        sdoc.m_FigureCount += n;
        t = Clock::now();
        engine.CheckConnectAfterSetup(nullptr, sdoc.m_Figures.data(), sdoc.m_DisplayFlags.data(),
                                      sdoc.m_SelectFlags.data(), sdoc.m_MaskFlags.data(),
                                      sdoc.m_FigureCount, steps.source + 1, sdoc.m_FigureCount,
                                      steps.sd.Tolerances.leg2);
        check.push_back(msSince(t));
        t = Clock::now();
        const bool kept = OffsetKeepsDistance(sdoc.m_Figures.data(), engine.LaidChains());
        guard.push_back(msSince(t));
        benchmark::DoNotOptimize(kept);
        t = Clock::now();
        const bool clear = engine.CheckLeads(sdoc.m_Figures.data(), false);
        leadCheck.push_back(msSince(t));
        benchmark::DoNotOptimize(clear);
        const int count = gs_OffsetCondens(sdoc.m_Figures.data(), sdoc.m_DisplayFlags.data(),
                                           sdoc.m_SelectFlags.data(), sdoc.m_MaskFlags.data(),
                                           sdoc.m_FigureCount, steps.source + 1, sdoc.m_FigureCount);
        engine.MLineOffsetAfterFlg(sdoc.m_Figures.data(), steps.source + 1, count);
        NCDATA nc;
        FillNcWriter(nc, steps.sd, 0.0, 0.0);
        t = Clock::now();
        nc.MakeNcFile(stepFile, sdoc.m_Figures.data(), steps.source + 1, count, steps.sd.NcSystemData.pickBits);
        writer.push_back(msSince(t));
        state.ResumeTiming();
    }
    const double whole = median(command);
    const double engine = median(offset) + median(check);
    state.counters["command_ms"] = whole;
    state.counters["first_ms"] = command.empty() ? 0.0 : command.front();
    state.counters["offset_ms"] = median(offset);
    state.counters["leads_ms"] = std::max(0.0, median(offset) - median(plain));
    state.counters["check_ms"] = median(check);
    state.counters["guard_ms"] = median(guard);
    state.counters["leadcheck_ms"] = median(leadCheck);
    state.counters["writer_ms"] = median(writer);
    state.counters["offset_share"] = median(offset) / whole;
    state.counters["check_share"] = median(check) / whole;
    state.counters["guard_share"] = median(guard) / whole;
    state.counters["leadcheck_share"] = median(leadCheck) / whole;
    state.counters["writer_share"] = median(writer) / whole;
    state.counters["x_engine"] = whole / engine;
    state.counters["bytes"] = static_cast<double>(written);
    if (written == 0)
        state.SkipWithError("no program was written");
}
BENCHMARK(BM_ContourCommand)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
