/*
 * Edits the DXF import filter through copies taken in the constructor. DoDataExchange moves the
 * switches between the copies and the boxes, and OnApply stores them twice, as single fields and
 * as a bit mask. One order, Line to Point, links m_switches, the labels, the boxes and the mask
 * bits, so a change to it must be made in all of them.
 */
#include "frame/DxfPropComv.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "shapemath/sm_state.h"

CDxfPropComv::CDxfPropComv(SystemData& store) : CDxfPropPage(store, "変換要素")
{
    const SdDxfImportFilter& f = store.DxfImportFilter;
    m_switches = {f.Line, f.Arc, f.Circle, f.PolyLine, f.SpLine, f.Dimension, f.Text, f.Point};
    // Has no box on this page; it is carried along and written back unchanged.
    m_ninth = f.Ninth;

    static const char* const kLabels[] = {"Line",      "Arc",  "Circle", "PolyLine",
                                          "SpLine", "Dimension", "Text", "Point"};
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromUtf8(" DXF INPORT GEOMETRIC "), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 8; ++i) {
        auto* box = withId(new QCheckBox(QString::fromUtf8(kLabels[i]), group), 1125 + i);
        m_boxes[static_cast<std::size_t>(i)] = box;
        // Fills two columns of four: i = 5, Dimension, lands in row 1 of column 1 with id 1130.
        grid->addWidget(box, i % 4, i / 4);
    }
    auto* allOn = withId(new QPushButton(QString::fromUtf8("All　On"), group), 1234);
    auto* allOff = withId(new QPushButton(QString::fromUtf8("All　Off"), group), 1235);
    grid->addWidget(allOn, 4, 0);
    grid->addWidget(allOff, 4, 1);
    layout->addWidget(group);
    layout->addStretch();
    ConnectAllOnOff(allOn, allOff, m_boxes);
}

bool CDxfPropComv::DoDataExchange(bool toControls)
{
    for (std::size_t i = 0; i < m_switches.size(); ++i)
        ExchangeCheck(m_boxes[i], m_switches[i], toControls);
    return true;
}

void CDxfPropComv::OnApply()
{
    SdDxfImportFilter& f = m_store.DxfImportFilter;
    f.Line = m_switches[0];
    f.Arc = m_switches[1];
    f.Circle = m_switches[2];
    f.PolyLine = m_switches[3];
    f.SpLine = m_switches[4];
    f.Dimension = m_switches[5];
    f.Text = m_switches[6];
    f.Point = m_switches[7];
    f.Ninth = m_ninth;
    // The mask holds the eight switches as bits 1 to 8 and nothing above.
    int mask = 0;
    for (int n = 1; n <= 8; ++n)
        mask = gs_BitSetNo(mask, n, m_switches[static_cast<std::size_t>(n - 1)]);
    // Built from the same switches as the fields above, so both forms agree: Dimension is entry 5
    // and therefore bit 6.
    f.mask = static_cast<std::uint32_t>(mask);
    SetModified(false);
}
