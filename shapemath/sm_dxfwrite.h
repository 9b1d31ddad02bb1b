#pragma once
// DXF record writing for the program's DXF export: the table block of the
// TABLES section, the attribute lines of an entity, the entity writers and
// the mapping of a colour to a DXF colour number.
//
// Every function writes whole lines into the caller's open text file;
// group-code lines are written exactly as the export has always written
// them, blanks included, reals with "%5.16f". A character of a text that
// code page 932 lacks is written as the escape "\U+XXXX" other programs
// read (two of them, a surrogate pair, beyond U+FFFF). An entity writer starts with
// the entity's name and ends with the line "  0", which introduces the
// next entity (the caller writes the one in front of the first).
// File errors of the text file reach the caller.
#include "figure_record/figure_record.h"
#include "shapemath/export.h"

namespace platform {
class TextFile;
}

// The DXF colour number of a COLORREF, by the export's fixed ranges.
SM_API int gs_ExpdDxfColor16(int colour);

// The DIMSTYLE, LTYPE and LAYER tables. Returns 1.
SM_API int gs_ExpdDxfLtype(platform::TextFile* file);

// Layer ("LAY-n"), colour and line-type lines of an entity. Colour mode 0
// writes the COLORREF in hexadecimal ("0x8080ff"); any other mode writes
// gs_ExpdDxfColor16 of it. Returns 1.
SM_API int gs_ExpdDxfatrr(platform::TextFile* file, const ZUKEI* z, int colourMode);

// A TEXT from an own or imported text (position sx/sy, height r, angle
// sa); a text with another attachment (ltype) than the left of its base
// line also gets its alignment (72, 73) with sx/sy as its alignment point
// (11, 21, 31). Returns 1.
SM_API int gs_ExpdDxfText151(platform::TextFile* file, const ZUKEI* z, int colourMode);
// A TEXT from the text of a dimension or symbol (position sa/ea, angle r,
// whole-number height lwidth). Returns 1.
SM_API int gs_ExpdDxfText(platform::TextFile* file, const ZUKEI* z, int colourMode);

// A 2D POLYLINE through the points (sx, sy) of count point-chain records,
// with the attributes of the first, its VERTEX records and SEQEND. Returns 1.
SM_API int gs_ExpdDxfPolyline(platform::TextFile* file, const ZUKEI* const* points, int count, int colourMode);
// A LINE. Returns 1.
SM_API int gs_ExpdDxfLine(platform::TextFile* file, const ZUKEI* z, int colourMode);
// An ARC, always counter-clockwise: a clockwise arc (negative radius) is
// written with |r| and its angles exchanged, negative angles with 360
// added. Returns 1.
SM_API int gs_ExpdDxfArc(platform::TextFile* file, const ZUKEI* z, int colourMode);
// A CIRCLE of radius |r|. Returns 1.
SM_API int gs_ExpdDxfCircle(platform::TextFile* file, const ZUKEI* z, int colourMode);
