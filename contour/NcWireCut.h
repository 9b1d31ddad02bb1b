#pragma once
// The contour NC writer for wire cutting: no heights and no depth levels,
// one pass over the figures, every chain framed by the user's line-start
// and line-end blocks, and cutter compensation that starts and ends on
// straight lines only.
#include <cstdint>

#include "contour/NcData.h"

class NCDATAWC : public NCDATA {
public:
    NCDATAWC() = default;

    // Bits of the wire-cut word, numbered from 1.
    static constexpr int RapidOnCancel = 1;   // the G40 move is a rapid
    static constexpr int WriteDNumber = 3;    // D follows G41 and G42
    static constexpr int WriteFeed = 5;       // F words are written

    using NCDATA::SetCutter;
    void SetCutter(double radius, int dNumber, int compType, std::uint16_t wireBits);

    // 1 when the program was written and put in place, 0 when not.
    int MakeNcFile(const std::string& fileName, ZUKEI* figures, int first, int last);

    void OutRapidZ(NcTextOut& file, double z) override;
    void OutZ(NcTextOut& file, double z) override;
    void OutFeedZ(NcTextOut& file, double z, int kind, double feed) override;
    void OutCompWords(NcTextOut& file, int side, int dNumber) override;
    int OutCompStart(NcTextOut& file, const ZUKEI* current, const ZUKEI* next, int dNumber,
                     int state) override;
    int OutCompCancel(NcTextOut& file, const ZUKEI* current, int state) override;

    std::uint16_t m_WireBits = 0;

private:
    bool WriteWireCut(NcTextOut& out, ZUKEI* figures, int first, int last);
    bool WireBit(int bit) const;
    // The figure in hand ends a chain of at least two figures.
    bool EndsLongChain() const { return m_ChainedToNext == 0 && m_ChainedFromPrev == 21; }
};
