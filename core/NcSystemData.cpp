/*
 * Saves the NC output settings and the current command code to a raw archive file and loads them
 * back. A single template walks the fields, and the Writer or Reader handed to it decides the
 * direction, so export and import cannot disagree about the layout. An export copies the store
 * into a NcSystemDataFile and streams that copy out. An import fills a separate NcSystemDataFile
 * first and changes the store only after the whole read and the closing have succeeded. Both ask
 * before they start and leave their outcome in status pane 1.
 */
#include "core/NcSystemData.h"

#include <memory>

#include "core/CommandState.h"
#include "core/ShellReport.h"
#include "core/qelcadDoc.h"
#include "platform/archive.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace ncsysdata {

// The two questions and the missing-file text take the path through their one %s; the other texts
// are shown as they stand.
constexpr const char* ExportQuestion = "NCシステムデータエクスポート　　 \n\n%s";
constexpr const char* ExportDone = "NCシステムデータエクスポート  OK";
constexpr const char* ExportFailed = "ERROR!!\n\nNCシステムデータ エクスポートに失敗しました ";
constexpr const char* ImportQuestion = "NCシステムデータインポート　 \n\n%s";
constexpr const char* ImportDone = "NCシステムデータインポート OK";
constexpr const char* ImportMissing = "ERROR!!\n\nFile  not found   -->   %s";
constexpr const char* Cancelled = "CANSEL";

// The method names must match those of Reader, because fields calls either one through the same
// code. The parameters are values or const references, so a const NcSystemDataFile can be written.
struct Writer {
    platform::Archive& ar;
    void str(const std::string& s) { ar.writeString(s); }
    void u16(std::uint16_t v) { ar.writeUInt16(v); }
    void i32(int v) { ar.writeInt32(v); }
    void f64(double v) { ar.writeDouble(v); }
};

// The references bind only to a field of exactly the named type, so a field whose type is changed
// in the header stops compiling here instead of being read with the wrong width.
struct Reader {
    platform::Archive& ar;
    void str(std::string& s) { s = ar.readString(); }
    void u16(std::uint16_t& v) { v = ar.readUInt16(); }
    void i32(int& v) { v = ar.readInt32(); }
    void f64(double& v) { v = ar.readDouble(); }
};

// The one list of the file's fields, in file order, for both directions.
template <class Io, class File>
void fields(Io& io, File& f)
{
    // Position alone tells what a value means, as nothing in the file names it. Adding, removing
    // or moving a line here makes files written before load into the wrong fields.
    io.str(f.words.aCode24);
    io.str(f.words.aCode25);
    // Word and value alternate: word 0, value 0, word 1, value 1 and so on, not one array behind
    // the other. OptionCount is thereby part of the layout, and changing it shifts every field
    // that follows.
    for (int i = 0; i < SystemData::OptionCount; ++i) {
        io.u16(f.optionWords[i]);
        io.f64(f.optionValues[i]);
    }
    // Keeps its place in the file although ApplyTo does not take it over; without this line the
    // reader would take the folder text for fdef1.
    io.str(f.programFolder);
    io.str(f.fdef1);
    io.str(f.fdef2);

    auto& nc = f.nc;
    io.str(nc.NcFileName);
    io.str(nc.aCode9);
    io.str(nc.aCode1);
    io.str(nc.aCode2);
    io.str(nc.aCode21);
    io.str(nc.aCode22);
    io.str(nc.aCode3);
    io.str(nc.aCode4);
    io.str(nc.aCode5);
    io.str(nc.aCode6);
    io.i32(nc.toolPathPace);
    io.u16(nc.aCode8);
    io.u16(nc.aCode7);
    io.u16(nc.arcFormat);
    io.u16(nc.heightMode);
    io.u16(nc.commandMemory);
    io.u16(nc.compensationType);
    io.u16(nc.toolOffsetNumber);
    io.f64(nc.fuzzyJoinMax);
    io.u16(nc.offsetBits);
    io.f64(nc.leaveTool1);
    io.f64(nc.leaveTool2);
    io.f64(nc.arcJoinDistance);
    io.u16(nc.pickBits);
    io.f64(nc.originX);
    io.f64(nc.originY);
    io.str(nc.aCode10);
    io.str(nc.aCode11);
    io.str(nc.aCode12);
    io.str(nc.aCode13);
    io.str(nc.aCode14);
    io.str(nc.aCode15);
    io.str(nc.aCode16);
    io.str(nc.aCode17);
    io.u16(nc.aCode18);
    // The lengths of both spare arrays count towards the layout, just as OptionCount does.
    for (auto& v : nc.spareValues1)
        io.f64(v);
    io.u16(nc.heightOutput);
    io.f64(nc.bottomZ);
    io.f64(nc.workHeight);
    io.f64(nc.moveHeight);
    io.f64(nc.approachHeight);
    io.u16(nc.approachInKind);
    io.f64(nc.approachInLength);
    io.f64(nc.approachInAngle);
    io.u16(nc.approachOutKind);
    io.f64(nc.approachOutLength);
    io.f64(nc.approachOutAngle);
    io.u16(nc.pickTypeBits);
    io.f64(nc.toolRadius);
    io.f64(nc.leave);
    io.u16(nc.aroundCount);
    io.f64(nc.aroundPitch);
    io.u16(nc.zCount);
    io.f64(nc.zPitch);
    io.u16(nc.retractMode);
    io.f64(nc.retractValue);
    io.u16(nc.contourSwitch);
    for (auto& v : nc.spareValues2)
        io.f64(v);
    io.u16(nc.downKind);
    io.u16(nc.feedOutput);
    io.u16(nc.feedIn);
    io.u16(nc.feedOut);
    io.u16(nc.feedDown);
    io.u16(nc.feedCut);
    io.i32(nc.carriedValue);
    // Lives outside the settings store, so the callers pass it in and take it out themselves.
    io.i32(f.commandCode);
}

void showStatus(const std::string& text)
{
    // Without an installed report the text is dropped, so export and import also run where no
    // window shell exists.
    if (ShellReport* report = TheShellReport())
        report->SetStatusText(1, text);
}

} // namespace ncsysdata
} // namespace

NcSystemDataFile NcSystemDataFile::FromSettings(const SystemData& settings, int commandCode)
{
    NcSystemDataFile f;
    f.words = settings.NcWords;
    f.optionWords = settings.OptionWords;
    f.optionValues = settings.OptionValues;
    f.programFolder = settings.FilePaths.m_ProgramFolder;
    f.fdef1 = settings.FilePaths.fdef1;
    f.fdef2 = settings.FilePaths.fdef2;
    f.nc = settings.NcSystemData;
    f.commandCode = commandCode;
    return f;
}

// The command code is not applied here, since the store has no place for it; the import sets it
// after this call.
void NcSystemDataFile::ApplyTo(SystemData& settings) const
{
    settings.NcWords = words;
    settings.OptionWords = optionWords;
    settings.OptionValues = optionValues;
    settings.FilePaths.fdef1 = fdef1;
    settings.FilePaths.fdef2 = fdef2;
    settings.NcSystemData = nc;
}

void NcSystemDataFile::Write(platform::Archive& ar) const
{
    ncsysdata::Writer io{ar};
    // The file type is deduced as const here, which makes nc inside the template const as well.
    ncsysdata::fields(io, *this);
}

NcSystemDataFile NcSystemDataFile::Read(platform::Archive& ar)
{
    NcSystemDataFile f;
    ncsysdata::Reader io{ar};
    // If a read throws, the half-filled f is lost with the exception and the caller never sees it.
    ncsysdata::fields(io, f);
    return f;
}

void CqelcadDoc::ExportNcSystemData()
{
    const std::string name = NcSystemDataFile::FileName;
    // Any answer other than Ok counts as a cancel, and no file has been opened by then.
    if (platform::messageBox(platform::formatC(ncsysdata::ExportQuestion, name.c_str()),
                             platform::MbButtons::OkCancel) != platform::MbResult::Ok) {
        ncsysdata::showStatus(ncsysdata::Cancelled);
        return;
    }
    try {
        // Written beside the old file, which stays until the new one is whole.
        platform::Archive ar(name, platform::Archive::Mode::Replace);
        NcSystemDataFile::FromSettings(m_Settings, qelCADCommandFlg).Write(ar);
        // Closed inside the try, so that a FileError raised at closing also leads to the failure
        // box and not to the OK text.
        ar.close();
    } catch (const platform::FileError&) {
        // Clears the pane, so that the message of an earlier run does not stand beside the error
        // box.
        ncsysdata::showStatus({});
        platform::messageBox(ncsysdata::ExportFailed);
        return;
    }
    ncsysdata::showStatus(ncsysdata::ExportDone);
}

void CqelcadDoc::ImportNcSystemData(const std::string& path)
{
    if (platform::messageBox(platform::formatC(ncsysdata::ImportQuestion, path.c_str()),
                             platform::MbButtons::OkCancel) != platform::MbResult::Ok) {
        ncsysdata::showStatus(ncsysdata::Cancelled);
        return;
    }
    // Declared outside the try because opening and reading fail differently: a file that cannot be
    // opened gets its own box here, while a failure during reading goes on to the caller.
    std::unique_ptr<platform::Archive> ar;
    try {
        ar = std::make_unique<platform::Archive>(path, platform::Archive::Mode::Read);
    } catch (const platform::FileError&) {
        ncsysdata::showStatus({});
        platform::messageBox(platform::formatC(ncsysdata::ImportMissing, path.c_str()));
        return;
    }
    // Every field is read before any setting changes, so a file that ends
    // early leaves the settings as they were.
    NcSystemDataFile data;
    try {
        data = NcSystemDataFile::Read(*ar);
        // Closing comes before ApplyTo, so an error at this point still leaves the settings
        // unchanged.
        ar->close();
    } catch (const platform::FileError&) {
        ncsysdata::showStatus({});
        // No box is shown here: the file was found, so the missing-file text would not fit, and
        // the caller has to handle the error.
        throw;
    }
    data.ApplyTo(m_Settings);
    qelCADCommandFlg = data.commandCode;
    ncsysdata::showStatus(ncsysdata::ImportDone);
}

void CqelcadDoc::OnNcSystemExport()
{
    ExportNcSystemData();
}

void CqelcadDoc::OnNcSystemImport()
{
    // Uses the same fixed name as the export, so this command reads back what the export command
    // wrote.
    ImportNcSystemData(NcSystemDataFile::FileName);
}
