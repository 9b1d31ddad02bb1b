#pragma once
// The contour offset engine: turns the selected lines and arcs of a figure
// table into tool-path figures. Every selected figure is copied and moved
// sideways by a signed distance (positive: to the right of its direction
// of travel); neighbouring copies are joined by corner arcs; each chain
// gets approach and retreat figures; several passes can be laid at a pitch
// outside one another. New figures are appended after the count passed in,
// and every run returns how many it appended; the caller adds that number
// to its count.
//
// A figure table is the record array and the displayed, selected and
// masked arrays, 1-based, with the figure count. The engine writes only
// through these pointers and owns none of it.
//
// While a run lasts, ltype of an offset copy or corner arc is the offset
// mark: 1 when made by an offset of at least 0.002, else 0. The connection
// check treats only marked figures; MLineOffsetAfterFlg clears the mark.
#include <utility>
#include <vector>

#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}

// Builds the approach (inOut 1, at the start of fig) or retreat (inOut 2,
// at its end) figures of a tool path on side d and appends them after
// count: shape 0 none, 1 line, 2 arc (arcLine 1 adds the line to or from
// the arc's centre side). Returns how many were appended (0, 1 or 2). The
// tolerance is not read.
int gs_OffsetReadInOutLine(ZUKEI* figs, int* disp, int* sel, int* mask, long count, ZUKEI fig,
                           double d, int inOut, int shape, double length, double angle,
                           int arcLine, double toolRadius, double tolerance);
// flags with bit 8 (start figure) set when leadInDone is 0, else cleared;
// only the low eight bits survive.
int gs_OffsetLineSetStrtGeo(int flags, int leadInDone);

class CMLineOffset {
public:
    CMLineOffset(double distance, double tolerance, int offsetType);
    CMLineOffset();
    virtual ~CMLineOffset();

    void SetMode(int code);
    void SetOffsetParams(int inShape, double inLength, double inAngle, int outShape,
                         double outLength, double outAngle, int arcLine);
    // The pitch is taken as given; the caller passes its magnitude.
    void SetPassParams(double pitch, int passCount, double zPitch, int zCount, double allowance);

    // Mode 543: the line compensation (slot 2); 544 and 549: the contour
    // run (slot 1); any other mode does nothing and gives 0.
    int RunOffsetByMode(ZUKEI* figs, int* disp, int* sel, int* mask, long count, double distance,
                        int type, short passFlags, double toolRadius, double tolerance, int mode);

    // Slot 0: one contour run over the gathered selection without passes.
    virtual int MLineOffsetMain(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                double distance, int type, int inShape, double inLength,
                                double inAngle, int outShape, double outLength, double outAngle,
                                int arcLine, double toolRadius, double tolerance);
    // Slot 1: the contour run with passes.
    virtual int MLineOffsetMain(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                double distance, int type, short passFlags, double toolRadius,
                                double tolerance);
    // Slot 2: the plain offset of the gathered selection, corner arcs
    // between figures that meet within chainTolerance, no leads.
    virtual int MLineOffsetMain_M(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                  double distance, int type, double chainTolerance,
                                  double tolerance);
    // Slot 3: the corner arc between the offsets of source figures i and j,
    // appended at count + 1. 1 when appended.
    virtual int MLineOffset_R(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i,
                              long j, double distance, double radiusTolerance);
    // Slot 4: the distance and offset switch for one copy; 1 when the copy
    // is to be kept unchanged (an uncompensated figure under type 13).
    virtual int OffsetTypeSetFlg(ZUKEI* fig, double* distance, int* type);
    // Slot 5: clears the offset mark of from..to. Returns 1.
    virtual int MLineOffsetAfterFlg(ZUKEI* figs, long from, long to);
    // Slots 6 and 7: judges (x, y) as a new start (mode 1) or end (2) of a
    // line or arc within the tolerance, giving the length that would
    // remain when it accepts (1); modes -1 and -2 set the start or end
    // (result 0).
    virtual int MLineOffsetAfterSet(ZUKEI* fig, double x, double y, int mode, double tolerance,
                                    double* remaining);
    virtual int MLineOffsetAfterSet(ZUKEI* figs, int* disp, int* sel, int* mask, long j, double x,
                                    double y, int mode, double tolerance, double* remaining);
    // Slot 8: trims crossing offset figures of from..to at their crossing
    // and deletes what lies between. Returns the number of trims.
    virtual int CheckConnectAfterSetup(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                                       int* mask, long count, long from, long to,
                                       double tolerance);
    // Slots 9 and 10: approach figures for the first figure of a chain,
    // retreat figures after its last.
    virtual int MOffsetLineReadIn(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                  ZUKEI fig, int type);
    virtual int MOffsetLineReadOut(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                   ZUKEI fig, int type);
    // Slot 11: under type 13 joins compensated and uncompensated copies;
    // (x, y) is the new start of the offset copy of figure i.
    virtual int MOffsetLineSpEpUser13(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                      long i, double x, double y, int type, int kept);
    // Slot 12: the corner step between the offsets of i and i + 1.
    virtual int MOffsetLineAddCorner_R(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                       long i, int type);

    // One range of source figures offset by distance with type.
    int OffsetChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count, double distance,
                    long from, long to, int type);
    // The plain offset of slot 2 over from..to without gathering, with the
    // tolerance as the chain tolerance.
    int OffsetRange(ZUKEI* figs, int* disp, int* sel, int* mask, long count, double distance,
                    long from, long to, double tolerance);
    // Chains among the selected figures of from..to.
    int CountChains(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long from, long to);

    // The back-offset pass: OffsetUser13 in mode 544 under type 13, else
    // OffsetBackPlain.
    int OffsetBackPass(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long from, long to,
                       double d, int bits, double toolRadius, double tolerance);
    int OffsetUser13(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long from, long to,
                     double d, int bits, double toolRadius, double tolerance);
    int OffsetBackPlain(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long from,
                        long to, double d, int bits, double toolRadius, double tolerance);
    void CheckPairCompensation(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long from,
                               long to);

    // True once a step said the processing stops or that its result must
    // not be used, or the table filled up.
    bool Failed() const { return m_Failed; }
    // True once an append was refused because the table was full.
    bool TableFull() const { return m_TableFull; }
    // Every chain the last run laid, pass by pass: its source figures, the
    // records appended for it (leads included), |distance|, whether its
    // source is a closed outline (it ends where it began, or is a circle),
    // and where its first record starts (the plunge point of a lead).
    struct LaidChain {
        long sourceFirst;
        long sourceLast;
        long pathFirst;
        long pathLast;
        double distance;
        bool closed;
        double startX;
        double startY;
    };
    const std::vector<LaidChain>& LaidChains() const { return m_Laid; }
    // A closed chain as the last run laid it, or an open one of the
    // contour run whose ends lie nearer together than twice the distance:
    // its first and last marked figure and its lead figures (empty ranges
    // when it has none). The connection check runs round it as a ring: its
    // closing pair is joined as neighbours where they cross, never trimmed
    // as a loop.
    struct ClosedChain {
        long first = 0;
        long last = 0;
        long leadInFirst = 0, leadInLast = -1;
        long leadOutFirst = 0, leadOutLast = -1;
    };
    const std::vector<ClosedChain>& ClosedChains() const { return m_Closed; }
    // NC output only (modes 544 and 549): whether every lead keeps the
    // path's distance from the contour where the connection check left
    // it. When one does not, the run is refused once with its message
    // and counts as failed. With leadsStay (1:1 output, whose pass back
    // onto the contour rebuilds arc leads from where they were made) an
    // arc lead that the check moved is refused too, and so are leads the
    // control cannot offset (OneToOneLeadsFit).
    bool CheckLeads(const ZUKEI* figs, bool leadsStay);
    // 1:1 output: whether the control can offset the leads: each line lead
    // reaches at least the tool radius from the path, each arc lead is
    // longer than the radius, and (types 1 and 2)
    // a chain that starts on a line has an approach to switch on along.
    bool OneToOneLeadsFit(const ZUKEI* figs) const;

    int m_Mode = 0;
    double m_Distance = 0.0;
    double m_Allowance = 0.0;
    double m_Tolerance = 0.0;
    int m_OffsetType = 0;
    int m_FirstIndex = 0;
    int m_LastIndex = 0;
    int m_StartCount = 0;
    int m_SelectCount = 0;
    int m_InShape = 0;
    double m_InLength = 0.0;
    double m_InAngle = 0.0;
    int m_OutShape = 0;
    double m_OutLength = 0.0;
    double m_OutAngle = 0.0;
    int m_ArcLine = 0;
    double m_ToolRadius = 0.0;
    unsigned short m_PassFlags = 0;
    double m_PassPitch = 0.0;
    int m_PassCount = 0;
    double m_ZPitch = 0.0;
    int m_ZCount = 0;
    int m_LeadInDone = 0;
    int m_LeadOutCount = 0;
    int m_Side = 0;
    int m_CornerAdded = 0;
    int m_OffsetOn = 0;
    // Dumps the flags of the user-specified pass's input to "f_opta_st.log"
    // and of its output to "f_opta_ed.log"; no command switches it on.
    bool m_DumpFlagLogs = false;

private:
    // Finds the selected run of figures into m_SelectCount, m_FirstIndex
    // and m_LastIndex; false when nothing is selected.
    bool TakeSelectedRun(ZUKEI* figs, int* disp, int* sel, int* mask, long count);
    // Appends fig at count + 1 (displayed, unselected, unmasked) while the
    // table has room; false, with the table-full message once, when not.
    bool Append(ZUKEI* figs, int* disp, int* sel, int* mask, long count, const ZUKEI& fig);
    // Whether n more figures fit after count; reports the full table once.
    bool HasRoom(long count, int n);
    // The corner step of slot 12 between the offsets of i and j.
    int AddCorner(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i, long j,
                  int type);
    // The corner arc of slot 3, appended when the offset ends lie more than
    // minGap apart.
    int CornerArc(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long i, long j,
                  double d, double minGap);
    // The plain offset of slot 2 and OffsetRange over from..to; corner arcs
    // close gaps wider than minGap. With nearlyClosed, an open chain whose
    // ends lie nearer together than twice the distance is trimmed round as
    // a closed one.
    int PlainOffset(ZUKEI* figs, int* disp, int* sel, int* mask, long count, double distance,
                    long from, long to, double chainTolerance, double minGap,
                    bool nearlyClosed = false);
    // Records the chain of source figures from..to, laid at |distance| as
    // the records pathFirst..pathLast.
    void NoteChain(const ZUKEI* figs, long from, long to, long pathFirst, long pathLast,
                   double distance, bool closed);
    void DumpFlags(const ZUKEI* figs, long from, long to, const char* name) const;
    // How many approach and retreat figures the tool-centre chain
    // first..last begins and ends with (none when it holds nothing else).
    std::pair<int, int> LeadCounts(const ZUKEI* figs, long first, long last) const;
    // 1:1 output: appends after count the program of the tool-centre chain
    // first..last, leads included, whose tool runs on side (1 right, -1
    // left): the chain's one-to-one contour, its leads moved back and
    // joined to it, on a closed outline the run-on past the start as far
    // as the control's entry left the tool, and the retreat to where the
    // tool centre left. The figures appended; none, with the size message
    // and the run failed, when the chain has no such contour.
    long LayOneToOneChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long first, long last,
                          double side);
    // How much nearer the part the next pass of the same source runs than
    // the laid chain that starts at (x, y); 0 for the last pass or a chain
    // not laid by the last run.
    double GapToNextPass(double x, double y) const;
    // The same for a chain of per-figure compensation whose figures are
    // compensated on different sides or not at all: each compensated figure
    // moved back on its own side, neighbours joined at their crossing, each
    // compensated run switched on and off along its line leads.
    long LayMixedChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long first, long last);
    // The lead figures of one chain end as appended: on (approach) or off
    // the path laid at |distance|.
    struct LeadRun {
        long first;
        long last;
        double distance;
        bool approach;
        // Where the leads met the path when they were made.
        double x, y;
    };
    // How near the tool on a lead may come to the contour.
    double LeadClearance(double distance) const;
    // Whether a lead figure keeps the clearance from the contour.
    bool LeadKeepsClear(const ZUKEI* figs, const ZUKEI& lead, double clearance) const;

    bool m_Failed = false;
    bool m_TableFull = false;
    // Table index of the kept copy of the figure in hand and of the one
    // before it (0 when that copy was not appended).
    long m_CopyIndex = 0;
    long m_PrevCopyIndex = 0;
    std::vector<LaidChain> m_Laid;
    std::vector<ClosedChain> m_Closed;
    std::vector<LeadRun> m_Leads;
};
