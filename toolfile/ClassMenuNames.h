#pragma once
// The names of the class menu files, one constant each, spelt as the
// set-up command writes them. Readers use the same constants: file names
// are case-sensitive on this system, and a reader that spelt a name its
// own way would miss the file the set-up wrote.
#include <string>

namespace menuname {

inline constexpr char ClassList[] = "partMenu.ini";
inline constexpr char ClassNames[] = "partClas.ini";
inline constexpr char Metal[] = "partMetal.ini";
inline constexpr char Mill[] = "partMill.ini";
inline constexpr char Centre[] = "partCentr.ini";
inline constexpr char Drill[] = "partDrill.ini";
inline constexpr char Reamer[] = "partReamr.ini";
inline constexpr char Tap[] = "partTapp.ini";
inline constexpr char Boring[] = "partBoring.ini";
inline constexpr char CarbideDrill[] = "partSDrill.ini";
inline constexpr char Edge[] = "partEdge.ini";
inline constexpr char Vertical[] = "partVrtcl.ini";
inline constexpr char TwoFluteMill[] = "part2Mill.ini";
inline constexpr char Bolt[] = "partBolt.ini";
inline constexpr char CircleInside[] = "partZagri.ini";
inline constexpr char Pocket[] = "partPoket.ini";
inline constexpr char KeySlot[] = "partKey.ini";
inline constexpr char LongHole[] = "partPiasArc.ini";
inline constexpr char USlot[] = "partUMill.ini";
inline constexpr char VSlot[] = "partVMill.ini";
inline constexpr char HeelGuide[] = "partHillGP.ini";
inline constexpr char PunchStopper[] = "partSpst.ini";
// Supplied by the user; no writer.
inline constexpr char Spool[] = "partCsrb.ini";
inline constexpr char Spring[] = "partSprng.ini";
inline constexpr char Retainer[] = "partRetanr.ini";
inline constexpr char GuidePost[] = "partGaido.ini";
inline constexpr char Bush[] = "partBush.ini";

} // namespace menuname

// The path of the data file name (a class menu, the default tool or
// machine file) in the program folder, which ends with "/". A file copied
// in with another letter case is found too, the exact spelling first. When
// none exists the path is the folder and the name, so that the reader
// reports that path as missing.
std::string FindProgramFile(const std::string& folder, const char* name);
