#pragma once
// The contour NC output as the commands use it: the writers' set-up from
// the settings, the file name of a program and the frame's contour NC
// commands.
#include <functional>
#include <string>
#include "core/CommandModes.h"

class QWidget;
class Shell;
class DrawingWindow;
class NCDATA;
class NCDATAWC;
class SystemData;

namespace contournc {
// Command codes of the output.
constexpr int MillingCode = mode::ContourNc;
constexpr int WireCutCode = mode::WireCutNc;
constexpr int OriginPickCode = mode::NcOrigin;
} // namespace contournc

// Fills a writer from the settings, as every contour program is written:
// the NC origin of the drawing window, start point (0, 0, rapid height).
void FillNcWriter(NCDATA& writer, const SystemData& settings, double originX, double originY);
void FillWireCutWriter(NCDATAWC& writer, const SystemData& settings, double originX,
                       double originY);

// The NC file name: folder + prefix + name + suffix + extension, the
// suffix from its kind ("-DIA" the diameter, "-RUD" the radius, any other
// text itself, no suffix for an empty kind) without its points.
void BuildNcFileName(const std::string& prefix, const std::string& extension,
                     const std::string& suffixKind, const std::string& folder,
                     const std::string& name, double radius, std::string& out);

// The dialogs' origin buttons: the next click sets the NC origin.
void PickNcOrigin(SystemData& settings);

// The dialogs' option buttons show the contour option sheet " 輪郭オプション"
// modally (no parent; it edits the settings given). The sheet is one of the
// NC option sheets of the class NC subsystem, which the composition root
// hands in.
using ContourOptionSheet = std::function<void(QWidget* parent, SystemData& settings)>;

// Adds the frame's contour NC commands to the frame's command table; the
// dialogs they open show optionSheet.
void RegisterContourNcCommands(Shell& shell, ContourOptionSheet optionSheet);

// The chain starts of the selection, the NC origin mark and the tool
// outlines of per-figure compensation, over the window. Returns 1.
int DrawNcStartPoints(DrawingWindow& view);
// The contour NC command: offsets the selection, writes the program of
// the tool path, shows it and removes the tool path again.
void OnCreateContourNc(DrawingWindow& view);
// The program of the figures first..last; 1 written, 0 not.
int WriteMillingNc(const DrawingWindow& view, int first, int last);
int WriteWireCutNc(const DrawingWindow& view, int first, int last);
// Adds the contour NC command to the window's command table.
void RegisterContourNcViewCommands(DrawingWindow& view);
