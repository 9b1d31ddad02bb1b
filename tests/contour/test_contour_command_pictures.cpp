// What the contour NC command shows and writes, from Go in its dialog to
// its end, on fine outlines in the real main frame: the window's picture
// at every question (and where the question is kept clear of), the
// pictures left when the command is over and the program's bytes. The
// checksums were taken from the command before it was made faster, so
// any change to a picture the user sees or to a byte written shows; the
// flowers' programs and question pictures again when the connection check
// stopped trimming copies past the point where they meet (their paths had
// come up to 69 nm nearer to the outline than the tool radius), and the
// programs and their program pages when the writer's lines and arcs came
// to end on the corner of the last digit's grid away from the part and its
// joined runs to keep off the part.
#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "contour/ContourNc.h"
#include "contour_dialog_test.h"
#include "flower_outline.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "mixed_drawing.h"

namespace {

const char* const kPageQuestion = "NCデータの画面表示中";

std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    h ^= v;
    return h * 1099511628211ull;
}

std::uint64_t bytesChecksum(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = mix(h, c);
    return h;
}

// A rectangle of w x h round the origin, anticlockwise from the middle of
// its lower side, in lines of about step.
std::vector<ZUKEI> fineRectangle(double w, double h, double step)
{
    const flower::Pt corners[] = {{0.0, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2},
                                  {-w / 2, -h / 2}, {0.0, -h / 2}};
    std::vector<ZUKEI> out;
    for (int k = 0; k + 1 < 6; ++k) {
        const flower::Pt a = corners[k], b = corners[k + 1];
        const int n = std::max(1, static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y) / step)));
        for (int m = 0; m < n; ++m)
            out.push_back(flower::line({a.x + (b.x - a.x) * m / n, a.y + (b.y - a.y) * m / n},
                                       {a.x + (b.x - a.x) * (m + 1) / n, a.y + (b.y - a.y) * (m + 1) / n}));
    }
    return out;
}

enum class Outline { Flower, Circle, NarrowSlot, SmallSquare };

struct PictureCase {
    const char* name;
    Outline outline; // the 10,000-figure flower, a circle of 2,000 chords, or a
                     // 30 x 4 slot and a 12 x 12 square in lines of 0.05
    int side;        // 1 inside (left of the walk), 2 outside
    bool direction;  // the start-point labels shown
    bool allPages;   // every page of the program shown, else the first
    double lead;     // the length of the line leads
    // How the box that refuses the run begins, when one does (no program).
    const char* refusal;
    // The window at each question, folded in order with the area each
    // question keeps clear; the window, the drawing surface and the back
    // buffer at the end; the program.
    std::uint64_t questions;
    std::uint64_t pictures;
    std::uint64_t program;
};

class ContourCommandPictures : public ContourDialogTest<PictureCase> {};

TEST_P(ContourCommandPictures, ShowAndWriteWhatTheyDidBefore)
{
    const PictureCase& c = GetParam();
    SystemData& sd = settings();
    sd.NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
    sd.SelectFilter.DirectionDisplay = c.direction ? 1 : 0;
    flower::Shape shape;
    if (c.side == 1)
        shape.start = std::numbers::pi / shape.petals;
    std::vector<ZUKEI> outline;
    switch (c.outline) {
    case Outline::Flower: outline = flower::outline(10000, shape); break;
    case Outline::Circle: outline = flower::chordCircle(2000, 25.0); break;
    case Outline::NarrowSlot: outline = fineRectangle(30.0, 4.0, 0.05); break;
    case Outline::SmallSquare: outline = fineRectangle(12.0, 12.0, 0.05); break;
    }
    drawSelected(outline);
    SdNcSystemData& nc = sd.NcSystemData;
    nctest::fineOutlinePass(nc);
    nc.approachInLength = nc.approachOutLength = c.lead;
    std::uint64_t questions = 14695981039346656037ull;
    std::vector<std::string> asked;
    const std::string file = goFromDialog(c.side, "pictures", [&](const platform::MessageRequest& r) {
        asked.push_back(r.text);
        questions = mix(questions, qeltest::pixelChecksum(view->WindowDC()->image()));
        for (int v : {r.keepClear.x, r.keepClear.y, r.keepClear.width, r.keepClear.height})
            questions = mix(questions, static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
        if (r.text == kPageQuestion && !c.allPages)
            return platform::MbResult::Cancel;
        return platform::defaultAnswer(r.buttons);
    });
    ASSERT_FALSE(file.empty());

    const std::string program = nctest::fileBytes(file);
    if (c.refusal != nullptr) {
        EXPECT_TRUE(program.empty());
        EXPECT_NE(std::find_if(asked.begin(), asked.end(),
                               [&](const std::string& text) { return text.starts_with(c.refusal); }),
                  asked.end())
            << c.name;
    } else {
        ASSERT_FALSE(program.empty());
        ASSERT_GE(asked.size(), 4u);
        EXPECT_EQ(asked.back(), "Profile NC data Creation end.");
    }
    std::uint64_t pictures = 14695981039346656037ull;
    for (platform::DrawContext* dc : {view->WindowDC(), m_DrawDC, view->BackBuffer()})
        pictures = mix(pictures, qeltest::pixelChecksum(dc->image()));
    EXPECT_EQ(questions, c.questions) << c.name << ": " << asked.size() << " questions";
    EXPECT_EQ(pictures, c.pictures) << c.name;
    EXPECT_EQ(bytesChecksum(program), c.program) << c.name << ": " << program.size() << " bytes";
    // The writer joins runs of short moves into one within 0.001 mm of the
    // points it leaves out: the tool comes that much nearer between them.
    if (!program.empty())
        nckeep::keep(file,
                     {outline, c.side == 1 ? nckeep::Material::Outside : nckeep::Material::Inside, 2.999});
}

INSTANTIATE_TEST_SUITE_P(
    FineOutlines, ContourCommandPictures,
    ::testing::Values(PictureCase{"FlowerInside", Outline::Flower, 1, false, false, 1.0, nullptr,
                                  15913806951099460362ull, 7619711841345429803ull, 11765039241435603612ull},
                      PictureCase{"FlowerOutsideLabelled", Outline::Flower, 2, true, false, 1.0, nullptr,
                                  5572518667157023696ull, 11580346853851864445ull, 3863368715906187228ull},
                      PictureCase{"CircleInsideEveryPage", Outline::Circle, 1, false, true, 1.0, nullptr,
                                  16231302204487852655ull, 1678834275013735201ull, 13345366879148006369ull},
                      PictureCase{"CircleOutsideLabelled", Outline::Circle, 2, true, false, 1.0, nullptr,
                                  17990714786619580202ull, 6762436729092053806ull, 8922400175698182355ull},
                      // Refused after the connection check has trimmed copies: the
                      // trims' marks stand in the window behind the refusal.
                      PictureCase{"NarrowSlotRefused", Outline::NarrowSlot, 1, false, false, 1.0,
                                  "オフセット量が輪郭に対して大きすぎます",
                                  16734242366621829673ull, 13688691773482101481ull, 14695981039346656037ull},
                      PictureCase{"LongLeadRefused", Outline::SmallSquare, 1, false, false, 8.0,
                                  "アプローチ／リトラクトが加工形状に食い込みます",
                                  14625298586211399815ull, 6361853951512587233ull, 14695981039346656037ull}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

} // namespace
