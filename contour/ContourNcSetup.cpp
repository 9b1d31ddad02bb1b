// Writer set-up and NC file names from the settings.
#include <cmath>

#include "contour/ContourNc.h"
#include "contour/NcData.h"
#include "contour/NcWireCut.h"
#include "core/SystemData.h"
#include "platform/numbers.h"

// Copies the contour settings into an NC writer and joins the parts of an NC file path. The
// wire-cut filling runs the milling filling first and then sets the cutter again, so both writers
// share one set of values. No file is written here: the results stay in the writer and in the
// string handed back.
void FillNcWriter(NCDATA& w, const SystemData& settings, double originX, double originY)
{
    const SdNcSystemData& nc = settings.NcSystemData;
    w.SetOrigin(originX, originY);
    w.SetStartPoint(0.0, 0.0, nc.moveHeight);
    w.SetCutter(nc.toolRadius, nc.toolOffsetNumber, nc.compensationType);
    w.SetPasses(nc.leave, nc.aroundCount, nc.aroundPitch, nc.zCount, nc.zPitch);
    w.SetFeeds(nc.feedOutput, nc.feedCut, nc.feedDown);
    w.SetHeights(nc.heightOutput, nc.heightMode, nc.moveHeight, nc.approachHeight, nc.bottomZ);
    w.SetAvoidance(nc.retractMode, nc.retractValue);
    w.SetFormat(nc.aCode7, nc.arcFormat, nc.aCode8);
    w.SetMillingWords(nc.aCode10, nc.aCode11, nc.aCode12);
    w.SetWireWords(nc.aCode13, nc.aCode14, nc.aCode15, nc.aCode16, nc.aCode17);
    w.SetRetreat(nc.approachOutKind != 0);
}

void FillWireCutWriter(NCDATAWC& w, const SystemData& settings, double originX, double originY)
{
    FillNcWriter(w, settings, originX, originY);
    const SdNcSystemData& nc = settings.NcSystemData;
    // Has to follow the common filling, whose three-value cutter call would otherwise come last.
    w.SetCutter(nc.toolRadius, nc.toolOffsetNumber, nc.compensationType, nc.aCode18);
}

void BuildNcFileName(const std::string& prefix, const std::string& extension,
                     const std::string& suffixKind, const std::string& folder,
                     const std::string& name, double radius, std::string& out)
{
    // A folder stored with a Windows separator at its end still names the
    // folder.
    std::string dir = folder;
    // The parts are joined without a separator, so the folder has to end with one.
    if (!dir.empty() && dir.back() == '\\')
        dir.back() = '/';
    if (suffixKind.empty()) {
        out = dir + prefix + name + extension;
        return;
    }
    std::string suffix;
    // A radius of -5 gives "-D10.00" here and "-R5.00" for "-RUD"; with the dot dropped below, the
    // name gets "-D1000" or "-R500".
    if (suffixKind == "-DIA")
        suffix = platform::formatC("-D%3.2f", 2.0 * std::fabs(radius));
    else if (suffixKind == "-RUD")
        suffix = platform::formatC("-R%3.2f", std::fabs(radius));
    else
        suffix = suffixKind;
    std::string kept;
    for (char c : suffix)
        if (c != '.')
            kept += c;
    out = dir + prefix + name + kept + extension;
}
