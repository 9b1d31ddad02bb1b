// The view's file commands: Open and Combine, and the one routine that
// turns a path into drawing content by the kind of the file. Whatever is
// declined, cancelled or fails on the way leaves the window's drawing as
// it was; file errors end the open with the standard file-error box.
#include "view/qelcadView.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "toolfile/ToolTable.h"
#include "core/CommandIds.h"
#include "core/DxfReader.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "filekit/filekit.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "view/Graph.h"
#include "view/ToolWorkValues.h"

// Set while a Combine runs: the open appends instead of replacing.
std::int32_t flg_FileMarge = 0;

namespace {
namespace fileopen {

enum FileKind {
    NativeDrawing = 1,
    ProjectList = 2,
    Dxf = 11,
    NcPlot = 31,
    NcImport = 33,
    ToolFile = 41,
};

constexpr int NcPlotMode = mode::NcPlot;
constexpr int ZoomWindowGesture = 102;
constexpr int BoxRubberBand = 2;

const char* const ClearQuestion =
    "図形が存在しています\nこのままファイルを開くと現在のデータは失われます\n\n上書して読み込みますか？";
const char* const DxfStartQuestion =
    "qelCAD DXF CONVERTER ver 1.00  \n\n REV13 対応　ファイル検証開始  \n\n%s";
const char* const DxfCancelled = "DXFファイル検証はキャンセルされました";
const char* const NcPlotNotice = "ＮＣデータ描画モード\n\nNCデータを読み込みます\n\n%s";
const char* const NcPlotPrompt = "F.8　で描画実行実行";
const char* const ToolFileQuestion = "ＮＣ工具ファイルのドロップ\n\n%s";
const char* const NotAFileKind = "Error 対象外ファイル指定   %s ";

// The view whose Open has chosen a file and agreed to replace its drawing;
// the open by kind that follows takes it first thing and clears the
// drawing just before reading. Kept per view: a window opened meanwhile
// (a project list) opens its own file without clearing anything.
CqelcadView* clearRequestedBy = nullptr;

// Hands over the clear request of view, once.
bool takeClearRequest(const CqelcadView* view)
{
    if (clearRequestedBy != view)
        return false;
    clearRequestedBy = nullptr;
    return true;
}

// The drawing as it stood before an open began. Unless the open goes
// through (keep), it is put back: a declined import or a file error after
// the drawing was cleared, or a reader that stopped half way, loses
// nothing.
class DrawingKeeper {
public:
    explicit DrawingKeeper(CqelcadDoc& doc)
        : m_doc(doc),
          m_count(std::max(doc.m_FigureCount, 0)),
          m_last(doc.m_LastFigure),
          m_modified(doc.IsModified()),
          m_figures(doc.m_Figures.through(m_count) + 1, doc.m_Figures.through(m_count) + 1 + m_count),
          m_displayed(doc.m_DisplayFlags.begin() + 1, doc.m_DisplayFlags.begin() + 1 + m_count),
          m_selected(doc.m_SelectFlags.begin() + 1, doc.m_SelectFlags.begin() + 1 + m_count),
          m_masked(doc.m_MaskFlags.begin() + 1, doc.m_MaskFlags.begin() + 1 + m_count)
    {
    }
    DrawingKeeper(const DrawingKeeper&) = delete;
    DrawingKeeper& operator=(const DrawingKeeper&) = delete;
    ~DrawingKeeper()
    {
        if (m_armed)
            restore();
    }

    void keep() { m_armed = false; }

private:
    void restore()
    {
        const int reach = std::max(m_doc.m_FigureCount, m_count);
        for (int i = 1; i <= reach; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            if (i <= m_count) {
                m_doc.m_Figures[i] = m_figures[k];
                m_doc.m_DisplayFlags[i] = m_displayed[k];
                m_doc.m_SelectFlags[i] = m_selected[k];
                m_doc.m_MaskFlags[i] = m_masked[k];
            } else {
                m_doc.m_Figures[i].type = FigureKind::Empty;
                m_doc.m_DisplayFlags[i] = 1;
                m_doc.m_SelectFlags[i] = 0;
                m_doc.m_MaskFlags[i] = 0;
            }
        }
        m_doc.m_FigureCount = m_count;
        m_doc.m_LastFigure = m_last;
        m_doc.SetModified(m_modified);
    }

    CqelcadDoc& m_doc;
    int m_count;
    int m_last;
    bool m_modified;
    std::vector<ZUKEI> m_figures;
    std::vector<int> m_displayed, m_selected, m_masked;
    bool m_armed = true;
};

// Moves every figure so that the start point of the last one lies at the
// origin, and leaves the move in the move settings.
void shiftLastFigureToOrigin(CqelcadDoc& doc)
{
    SystemData& sd = doc.Settings();
    const int n = doc.m_FigureCount;
    const ZUKEI& last = doc.m_Figures[std::max(n, 0)];
    const double dx = -last.sx;
    const double dy = -last.sy;
    sd.MoveSettings.copies = 0;
    sd.MoveSettings.dx = dx;
    sd.MoveSettings.dy = dy;
    sd.MoveSettings.SavedFigureCount = n;
    doc.m_FigureCount = gs_MoveTranseDxf(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                         doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), n, 0,
                                         dx, dy, 2);
}

std::array<COLORREF, 15> dxfColours(const SystemData& sd)
{
    std::array<COLORREF, 15> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = sd.ColourTable.ctb[i + 1];
    return colours;
}

// The path as the dialog's 1024-byte buffer holds it; a longer one cannot
// be handed over without cutting it.
void putInBuffer(char* buffer, const std::string& path)
{
    if (path.size() >= static_cast<std::size_t>(FILEKIT_BUFFER_SIZE))
        throw platform::FileError(platform::FileError::Kind::NoAccess, path,
                                  "path longer than 1023 bytes");
    std::memcpy(buffer, path.c_str(), path.size() + 1);
}

} // namespace fileopen
} // namespace

void CqelcadView::RegisterFileCommands()
{
    m_Commands.add(cmd::FileOpen, [this] { OnFileOpen(); });
    m_Commands.add(cmd::FileCombine, [this] { OnFileCombine(); });
    m_Commands.add(cmd::FileSave, [this] { OnFileSave(); });
    m_Commands.add(cmd::FileSaveAs, [this] { OnFileSaveAs(); });
    // The NC system data file belongs to the drawing's document.
    m_Commands.add(cmd::NcSystemExport, [this] { GetDocument()->OnNcSystemExport(); });
    m_Commands.add(cmd::NcSystemImport, [this] { GetDocument()->OnNcSystemImport(); });
    for (int n = 1; n <= Shell::RecentFileCount; ++n)
        m_Commands.add(cmd::FirstRecentFile + n - 1, [this, n] { OpenRecentFile(n); });
}

bool CqelcadView::AskClearBeforeOpen()
{
    if (GetDocument()->GetFigureCount() <= 0 || flg_FileMarge != 0)
        return true;
    return platform::messageBox(fileopen::ClearQuestion, platform::MbButtons::YesNo) ==
           platform::MbResult::Yes;
}

void CqelcadView::OnFileOpen()
{
    try {
        char buffer[FILEKIT_BUFFER_SIZE];
        fileopen::putInBuffer(buffer, m_strFilePath);
        const bool combine = flg_FileMarge != 0;
        int mode = 1;
        if (combine) {
            mode = 3;
            Status(2, "追加読込");
        } else if (!AskClearBeforeOpen()) {
            return;
        }
        // Nothing is cleared before a file has been chosen.
        if (es_fn_qel(mode, buffer) == 0)
            return;
        if (!combine) {
            Status(2, "クリア & 読込");
            fileopen::clearRequestedBy = this;
        }
        OpenFileByType(buffer, mode);
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
}

void CqelcadView::OnFileCombine()
{
    struct CombineFlag {
        CombineFlag() { flg_FileMarge = 1; }
        ~CombineFlag() { flg_FileMarge = 0; }
    } combining;
    OnFileOpen();
}

void CqelcadView::OpenFileByType(const char* path, int /*mode*/)
{
    using namespace fileopen;
    const bool clear = takeClearRequest(this);
    CqelcadDoc& doc = *GetDocument();
    SystemData& sd = Settings();
    const bool combine = flg_FileMarge != 0;
    bool shift = false;
    try {
        std::string name = path;
        ed_FNameDBQurtaitClear(name.data());
        name.resize(std::strlen(name.c_str()));
        const int kind = GetFileKind(name);
        switch (kind) {
        case NativeDrawing: {
            DrawingKeeper kept(doc);
            if (clear)
                doc.ClearFigures();
            doc.ReadDrawingFile(name, combine ? 1 : 0);
            kept.keep();
            m_strFilePath = name;
            shift = true;
            break;
        }
        case ProjectList: {
            DrawingKeeper kept(doc);
            if (clear)
                doc.ClearFigures();
            OpenProjectList(name.c_str());
            kept.keep();
            shift = true;
            break;
        }
        case Dxf: {
            if (platform::messageBox(platform::formatC(DxfStartQuestion, name.c_str()),
                                     platform::MbButtons::OkCancel) != platform::MbResult::Ok) {
                // The drawing stays where it is; only the view is reset.
                platform::messageBox(DxfCancelled);
                break;
            }
            DrawingKeeper kept(doc);
            if (clear)
                doc.ClearFigures();
            DxfReader reader(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                             doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount);
            reader.SetColorTable(dxfColours(sd));
            reader.SetEntityFilter(static_cast<int>(sd.DxfImportFilter.mask));
            reader.ImportDxfFile(name);
            int converted = doc.m_FigureCount;
            reader.GetConvertedCount(&converted);
            doc.AddFigureCount(converted - doc.m_FigureCount);
            kept.keep();
            m_strFilePath = name;
            shift = true;
            break;
        }
        case NcPlot:
            platform::messageBox(platform::formatC(NcPlotNotice, name.c_str()));
            OnScreenCentre();
            sd.NcDrawSettings.PlotFileName = name;
            qelCADCommandFlg = NcPlotMode;
            Status(1, NcPlotPrompt);
            return;
        case NcImport: {
            // A declined import puts back what the clear took, and a read
            // that stops half way leaves no part of the program behind.
            DrawingKeeper kept(doc);
            if (clear)
                doc.ClearFigures();
            if (doc.ImportNcFile(name) == 1)
                kept.keep();
            break;
        }
        case ToolFile:
            if (platform::messageBox(platform::formatC(ToolFileQuestion, name.c_str()),
                                     platform::MbButtons::YesNo) == platform::MbResult::Yes) {
                ReadToolFile(name, sd.ToolTable);
            }
            return;
        default:
            platform::messageBox(platform::formatC(NotAFileKind, name.c_str()));
            return;
        }

        if (shift)
            shiftLastFigureToOrigin(doc);
        // A native drawing opened into the window matches its file.
        if (kind == NativeDrawing && !combine)
            doc.SetModified(false);
        if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sd.CommandInputs.activeDrawingWindow = window;
            window->setWindowTitle(QString::fromStdString(name));
        }
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
        return;
    } catch (const std::bad_alloc&) {
        // The keeper has put the drawing back as it was; the file is
        // reported as any file that cannot be read.
        platform::reportFileError(platform::FileError::outOfMemory(path));
        return;
    }

    gs_cls(m_DrawDC, sd.DisplayColours.bkcol);
    // The drawing is drawn once, by the fit below. A redraw at the old
    // scale before it would be painted over unseen; only what its pass
    // records in the table is kept.
    ClearSelection();
    MarkChainStarts(1);
    qelCADCommandFlg = 0;
    GRAPH::ZoomBy(1.0);
    m_ptOriginOffset = QPoint(0, 0);
    OnViewAll();
    qelCADCommandFlg = 0;
    crtCommandFlg = ZoomWindowGesture;
    m_flgraver = BoxRubberBand;
    sd.SelectFilter.DirectionDisplay = 0;
    sd.OriginSettings.relativeDisplay = 0;
}

void CqelcadView::OpenProjectList(const char* path)
{
    Shell* shell = TheShell();
    platform::TextFile list(path, platform::TextFile::Mode::Read);
    if (shell)
        shell->SetProjectListPath(path);
    std::string line;
    while (list.readLine(line)) {
        platform::messageBox(line);
        // A list names drawings. One naming a list (itself, when an earlier
        // list was chosen with the drawings) would open it again in new
        // windows without end.
        if (GetFileKind(line) == fileopen::ProjectList) {
            platform::messageBox(platform::formatC(fileopen::NotAFileKind, line.c_str()));
            continue;
        }
        // Each line opens in a window of its own at that window's first
        // paint.
        if (shell)
            shell->OnFileOpenAsNew();
        if (std::string* pending = shell ? shell->PendingPath() : nullptr)
            *pending = line;
    }
    list.close();
}
