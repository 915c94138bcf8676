// The kit's graphics on the headless backend: palette and names, the element
// list of whole plots against golden transcripts, the layout of axes, the
// queries, clipping, outputs and the faults a program can make.
//
// With QAVO_UPDATE_GOLDEN=1 in the environment the golden transcripts are
// written from the run instead of compared (read them before committing).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "kit/headless.h"
#include "kit/stroke_font.h"
#include "sample_plots.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the graphics on the headless backend, which writes a transcript line for what is drawn, and
// checks those lines or the element list kept for each output. Whole plots are compared with
// golden transcripts under this directory; smaller cases compare single lines or values worked out
// by hand. Most tests open a window and clear the transcript first, so that only their own output
// is left in it. Tests that need no window draw to output 0. The stroke font is checked on its
// own, glyph by glyph and then as placed text.
const fs::path kGolden = fs::path(QAVO_TEST_DATA) / "kit" / "graphics";

// The pointer is tested first, since a std::string cannot be made from null. Any value other than
// exactly "1" means compare.
bool updateGolden() {
    const char* v = std::getenv("QAVO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty text, so a
// comparison with it fails instead of stopping the run.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GraphicsTest : ::testing::Test {
    HeadlessKit kit;
    // Refers into kit, so it has to be declared after it: members are initialised in the order of
    // declaration.
    Graphics& g = kit.graphics();

    // Clears the transcript after opening and selecting, so those lines do not show up in what a
    // test compares.
    int openWindow() {
        int h = kit.openChildWindow("Graphics Window");
        g.selectWindow(h);
        kit.clearTranscript();
        return h;
    }
    // The transcript lines of graphics output `output`.
    std::vector<std::string> lines(int output) const {
        std::vector<std::string> out;
        // The blank at the end keeps output 1 from also matching the lines of output 10.
        const std::string prefix = "graphics " + std::to_string(output) + " ";
        for (const auto& l : kit.transcript()) {
            // rfind with position 0 can match only at the very start, so this is a test for the
            // prefix.
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        }
        return out;
    }
    void compareGolden(const std::string& name) {
        std::string text = kit.transcriptText() + "\n";
        fs::path file = kGolden / name;
        // In update mode the transcript is written and nothing is compared, so such a run says
        // nothing about whether the output is right.
        if (updateGolden()) {
            fs::create_directories(kGolden);
            std::ofstream(file, std::ios::binary) << text;
            return;
        }
        EXPECT_EQ(text, readFile(file)) << "golden transcript " << file;
    }
};

TEST(Palette, TheColoursOfTheGraphsAndTheNames) {
    struct Case {
        int index;
        Rgb rgb;
    };
    // Indices wrap round at 256: 479 - 256 and -33 + 256 are both 223.
    const Case cases[] = {{223, {255, 255, 255}}, {159, {0, 0, 255}}, {96, {0, 131, 0}},   {31, {255, 0, 0}},
                          {128, {0, 131, 131}},   {64, {131, 131, 0}}, {192, {0, 0, 0}},    {479, {255, 255, 255}},
                          {-33, {255, 255, 255}}};
    for (const auto& c : cases) {
        EXPECT_EQ(paletteColour(c.index), c.rgb) << c.index;
        EXPECT_EQ(colourOf(c.index).rgb, c.rgb) << c.index;
    }
    EXPECT_EQ(colourOf(479).index, 223);
    // Every colour differs from its neighbour within a run.
    for (int i = 1; i < 256; ++i) {
        // The palette is compared in runs of 32. The first colour of a run is not compared with
        // the last of the run before.
        if (i % 32 != 0) {
            EXPECT_NE(paletteColour(i), paletteColour(i - 1)) << i;
        }
    }
    ASSERT_TRUE(namedColour("blue"));
    // Names are found in any case and come back in the kit's own spelling. A named colour has no
    // place in the palette, so its index is -1 even where the palette has the same blue.
    EXPECT_EQ(namedColour("blue")->name, "Blue");
    EXPECT_EQ(namedColour("BLUE")->rgb, (Rgb{0, 0, 255}));
    EXPECT_EQ(namedColour("Black")->rgb, (Rgb{0, 0, 0}));
    EXPECT_EQ(namedColour("Red")->rgb, (Rgb{255, 0, 0}));
    EXPECT_EQ(namedColour("Blue")->index, -1);
    EXPECT_FALSE(namedColour("Bleu"));
    EXPECT_FALSE(namedColour(""));
}

TEST_F(GraphicsTest, ALinePlotOfEveryElementKindMatchesItsGoldenTranscript) {
    openWindow();
    test::drawLinePlot(g);
    EXPECT_EQ(kit.takeError(), kErrNone);
    compareGolden("line_plot.txt");
    // The list the window keeps is the one recorded.
    ASSERT_NE(g.plotOf(1), nullptr);
    std::vector<std::string> recorded = lines(1);
    // describe gives the same lines from the stored elements as the backend wrote while drawing,
    // apart from the output prefix that lines() removes.
    EXPECT_EQ(describe(*g.plotOf(1)), recorded);
}

TEST_F(GraphicsTest, AScatterPlotMatchesItsGoldenTranscript) {
    openWindow();
    test::drawScatterPlot(g);
    EXPECT_EQ(kit.takeError(), kErrNone);
    compareGolden("scatter_plot.txt");
}

TEST_F(GraphicsTest, TextWidthsAndPositionsAreTheKitsOwn) {
    // A cell is 1/120 of the width; A and B are 0.9 cells each, a blank 0.5;
    // the fixed mode gives every character a whole cell.
    EXPECT_FLOAT_EQ(g.textWidth("AB"), 1.8F / 120);
    EXPECT_FLOAT_EQ(g.textWidth("A B"), 2.3F / 120);
    EXPECT_FLOAT_EQ(g.textWidth(""), 0);
    g.setCharacterMode(CharMode::Fixed);
    EXPECT_FLOAT_EQ(g.textWidth("A B"), 3.0F / 120);
    // Three characters of a whole cell, each twice as wide, make 6 cells. The height of 0.5 plays
    // no part in the width.
    g.setCharacterSize(2, 0.5F);
    EXPECT_FLOAT_EQ(g.textWidth("A B"), 6.0F / 120);
    g.setCharacterMode(CharMode::Proportional);
    EXPECT_FLOAT_EQ(g.textWidth("1234567890"), 2 * 8.0F / 120);  // digits are 0.8 cells
    // Both character sets have the same widths.
    g.setCharacterSet("swissbld.chr");
    EXPECT_EQ(g.characterSet(), StrokeFont::Bold);
    EXPECT_FLOAT_EQ(g.textWidth("1234567890"), 2 * 8.0F / 120);

    // Data to user units through the units and the plot area.
    g.newPlot(PlotKind::LineXY, 1, 1);
    g.setUnits(1920, 0, 1991, 200);
    g.setPlotArea(0.1F, 0.2F, 0.9F, 0.9F);
    // 1955.5 is halfway between 1920 and 1991, so x is 0.1 + 0.5 * 0.8 = 0.5. 50 is a quarter of
    // 200, so y is 0.2 + 0.25 * 0.7 = 0.375.
    Point p = g.dataToUser(1955.5F, 50);
    EXPECT_FLOAT_EQ(p.x, 0.5F);
    EXPECT_FLOAT_EQ(p.y, 0.375F);
    p = g.dataToUser(1920, 200);
    EXPECT_FLOAT_EQ(p.x, 0.1F);
    EXPECT_FLOAT_EQ(p.y, 0.9F);
    // An empty range is one unit wide: no division by zero.
    g.setUnits(0, 0, 0, 0);
    // With the range 0 to 0 read as 0 to 1, 0.5 lands in the middle of the area and 1 on its upper
    // edge.
    p = g.dataToUser(0.5F, 1);
    EXPECT_FLOAT_EQ(p.x, 0.5F);
    EXPECT_FLOAT_EQ(p.y, 0.9F);
}

TEST_F(GraphicsTest, AxisNumbersAreChosenFromTheUnits) {
    struct Case {
        const char* name;
        float lo, hi;
        int decimals;
        std::vector<std::string> numbers;
    };
    // Decimals of -1 leave the choice to the kit, which takes as many as the step needs: none for
    // steps of 1, two for 0.05 or 0.25. With 0 decimals, 0 to 2.5 counts in ones, since smaller
    // steps would print the same whole number twice.
    const Case cases[] = {
        {"years", 1920, 1991, 0, {"1920", "1930", "1940", "1950", "1960", "1970", "1980", "1990"}},
        {"flows", 0, 5.05F, -1, {"0", "1", "2", "3", "4", "5"}},
        {"small flows", 0, 0.37F, -1, {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35"}},
        {"whole numbers of a short range", 0, 2.5F, 0, {"0", "1", "2"}},
        {"quarters", 0, 2.0F, -1, {"0.00", "0.25", "0.50", "0.75", "1.00", "1.25", "1.50", "1.75", "2.00"}},
        {"negative", -3, 3, -1, {"-3", "-2", "-1", "0", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        g.newPlot(PlotKind::LineXY, 1, 1);
        g.setUnits(c.lo, c.lo, c.hi, c.hi);
        g.setPlotArea(0.1F, 0.2F, 0.9F, 0.9F);
        g.setCharacterSize(0.8F, 0.8F);
        g.setAxisDecimals(Axis::Y, c.decimals);
        kit.clearTranscript();
        g.drawAxis(Axis::Y, true, false);
        std::vector<std::string> numbers;
        // No window is selected here, so the plot is kept under output 0.
        for (const auto& e : g.plotOf(0)->elements) {
            if (e.role == Role::Number) numbers.push_back(std::get<TextElement>(e.shape).text);
        }
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
    // Across, numbers never run into each other: a narrow plot area takes
    // fewer of them.
    g.newPlot(PlotKind::LineXY, 1, 1);
    g.setUnits(1920, 0, 1991, 1);
    g.setPlotArea(0.45F, 0.2F, 0.55F, 0.9F);
    g.setAxisDecimals(Axis::X, 0);
    g.drawAxis(Axis::X, true, true);
    // The pointers lead into the plot's element list and hold as long as nothing more is drawn;
    // the loop below only measures.
    std::vector<const TextElement*> numbers;
    for (const auto& e : g.plotOf(0)->elements) {
        if (e.role == Role::Number) numbers.push_back(&std::get<TextElement>(e.shape));
    }
    // Guards the loop: with fewer than two numbers it would compare nothing and pass.
    ASSERT_GE(numbers.size(), 2u);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        // Measures from one number to the next and asks for more than the width of a number, so
        // some space is left between them.
        float gap = numbers[i]->at.x - numbers[i - 1]->at.x;
        EXPECT_GT(gap, g.textWidth(numbers[i]->text)) << numbers[i]->text;
    }
    // Explicit tick spacing.
    g.newPlot(PlotKind::LineXY, 1, 1);
    g.setUnits(0, 0, 12, 1);
    g.setTickSpacing(Axis::X, 3);
    g.drawAxis(Axis::X, false, true);
    int ticks = 0;
    for (const auto& e : g.plotOf(0)->elements) ticks += e.role == Role::Tick ? 1 : 0;
    // 0, 3, 6, 9 and 12: both ends of the range get a tick.
    EXPECT_EQ(ticks, 5);
}

TEST_F(GraphicsTest, DataSetsAreClippedToThePlotAreaAndBrokenAtGaps) {
    openWindow();
    g.newPlot(PlotKind::LineXY, 1, 6);
    g.setUnits(0, 0, 10, 10);
    g.setPlotArea(0, 0, 1, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Seven points are given but the plot is declared with 6, so the last is not read into the
    // line.
    const float x[] = {0, 2, 4, 6, 8, 10, 12};
    const float y[] = {5, 20, 5, nan, 5, 5, 5};
    g.drawDataSet(1, x, y);  // at most the 6 points of the plot
    // From (0,5) to (2,20) the line crosses the top, 10, after a third of the way, at x 0.667, and
    // is cut there; on the way down it returns at x 3.333. The point without a y breaks the line
    // between 4 and 8, which leaves 8 to 10 as a piece of its own.
    EXPECT_THAT(lines(1), ElementsAre("new-plot kind=X sets=1 points=6",
                                      "line set1 colour=223 type=0 thickness=1,1 points=2 (0.0000,0.5000) "
                                      "(0.0667,1.0000)",
                                      "line set1 colour=223 type=0 thickness=1,1 points=2 (0.3333,1.0000) "
                                      "(0.4000,0.5000)",
                                      "line set1 colour=223 type=0 thickness=1,1 points=2 (0.8000,0.5000) "
                                      "(1.0000,0.5000)"));
    // Markers outside the area are left out.
    g.newPlot(PlotKind::Scatter, 1, 3);
    g.setDataSetStyle(1, {4, 4, 1, 64, 223});
    g.setUnits(0, 0, 1, 1);
    // The second point lies outside and is dropped. The third lies on the corner, counts as inside
    // and lands at (0.1, 0.9), because the new plot does not keep the area of 0 to 1 set for the
    // one before.
    const float mx[] = {0.5F, 2, 0};
    const float my[] = {0.5F, 0.5F, 1};
    kit.clearTranscript();
    g.drawDataSet(1, mx, my);
    EXPECT_THAT(lines(1), ElementsAre("markers set1 symbol=4 filled size=0.0060 colour=64 points=2 "
                                      "(0.5000,0.5000) (0.1000,0.9000)"));
    // Positions that are no numbers draw nothing; the line after them does.
    kit.clearTranscript();
    g.moveTo(0.1F, 0.1F);
    // Draws nothing and also loses the current position. The next lineTo therefore only sets a new
    // start, and the one after it is the first to draw.
    g.lineTo(nan, 0.5F);
    g.lineTo(0.2F, 0.2F);
    g.lineTo(0.3F, 0.2F);
    g.drawText(nan, 0.5F, "lost");
    g.rectangle(0, 0, nan, 1);
    g.legendEntry(1, 0.1F, nan, "lost");
    EXPECT_THAT(lines(1), ElementsAre("line drawing colour=223 type=0 thickness=1,1 points=2 (0.2000,0.2000) "
                                      "(0.3000,0.2000)"));

    // A legend names a series that has no data in the starting style.
    g.newPlot(PlotKind::LineXY, 1, 3);
    g.setDataSetStyle(1, {0, 0, 0, 159, 96});
    kit.clearTranscript();
    // The plot has one data set, yet a legend for set 2 is accepted and drawn in the starting
    // colour 223; set 1 uses the line colour 159 from its style.
    g.legendEntry(2, 0.12F, 0.84F, "Observed");
    g.legendEntry(1, 0.12F, 0.82F, "Simulated");
    EXPECT_EQ(kit.takeError(), kErrNone);
    std::vector<std::string> legend = lines(1);
    // An entry makes two lines, a sample of the line and then the text.
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_THAT(legend[0], HasSubstr("line legend2 colour=223 type=0"));
    EXPECT_THAT(legend[1], HasSubstr("text legend2"));
    EXPECT_THAT(legend[2], HasSubstr("line legend1 colour=159 type=0"));
    EXPECT_THAT(legend[3], HasSubstr("\"Simulated\""));
}

TEST_F(GraphicsTest, ANewPlotReplacesTheWindowsListAndAClosedWindowForgetsIt) {
    int a = openWindow();
    g.newPlot(PlotKind::LineXY, 1, 1);
    g.drawText(0.5F, 0.5F, "first");
    int b = kit.openChildWindow("Second");
    g.selectWindow(b);
    g.newPlot(PlotKind::LineXY, 1, 1);
    g.frame();
    ASSERT_NE(g.plotOf(a), nullptr);
    // The start of the plot is an element too, so a plot with one text has two. After the
    // replacement below only that first element is left, while the other window keeps its own two.
    EXPECT_EQ(g.plotOf(a)->elements.size(), 2u);
    g.selectWindow(a);
    g.newPlot(PlotKind::Scatter, 2, 3);
    ASSERT_EQ(g.plotOf(a)->elements.size(), 1u);
    EXPECT_EQ(g.plotOf(b)->elements.size(), 2u);

    kit.closeChildWindow(a);
    EXPECT_EQ(g.plotOf(a), nullptr);
    // The closed window was the selected one, so output falls back to 0; the plot of the other
    // window stays.
    EXPECT_EQ(g.currentOutput(), 0);
    EXPECT_NE(g.plotOf(b), nullptr);
    kit.setChildWindowTitle(b, "Monthly Hydrograph");
    EXPECT_EQ(kit.childTitle(b), "Monthly Hydrograph");
    EXPECT_EQ(kit.transcript().back(), "window title 2 \"Monthly Hydrograph\"");
}

TEST_F(GraphicsTest, FaultsOfTheProgramSetThePendingErrorAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(Graphics&, HeadlessKit&)> call;
        int error;
        const char* line;
    };
    // Each call comes with the error it has to leave pending and the one transcript line it may
    // write. That line starts with the number of the error and names the call that failed.
    const Case cases[] = {
        {"a window that is not open", [](Graphics& g, HeadlessKit&) { g.selectWindow(7); }, kErrNoWindow,
         "error 8: selectWindow: no child window 7 is open"},
        {"the title of a window that is not open",
         [](Graphics&, HeadlessKit& k) { k.setChildWindowTitle(9, "X"); }, kErrNoWindow,
         "error 8: setChildWindowTitle: no child window 9 is open"},
        {"a character set the kit lacks", [](Graphics& g, HeadlessKit&) { EXPECT_FALSE(g.setCharacterSet("ROMAN.CHR")); },
         kErrNoResource, "error 1: setCharacterSet: the kit has no character set \"ROMAN.CHR\""},
        {"a colour name the kit lacks", [](Graphics& g, HeadlessKit&) { EXPECT_FALSE(g.setColour("Mauve")); },
         kErrBadIndex, "error 7: setColour: the kit has no colour \"Mauve\""},
        {"a data set beyond the plot's",
         [](Graphics& g, HeadlessKit&) {
             const float v[] = {1};
             g.drawDataSet(3, v, v);
         },
         kErrBadIndex, "error 7: drawDataSet: the plot has no data set 3"},
        {"the style of set 0", [](Graphics& g, HeadlessKit&) { g.setDataSetStyle(0, {}); }, kErrBadIndex,
         "error 7: setDataSetStyle: the plot has no data set 0"},
        {"a legend of set 0", [](Graphics& g, HeadlessKit&) { g.legendEntry(0, 0, 0, "x"); },
         kErrBadIndex, "error 7: legendEntry: there is no data set 0"},
    };
    for (const auto& c : cases) {
        openWindow();
        g.newPlot(PlotKind::LineXY, 1, 1);
        // Sets a colour other than the starting one, so that the check below would notice a faulty
        // call that resets it.
        g.setColour(31);
        kit.clearTranscript();
        c.call(g, kit);
        EXPECT_EQ(kit.takeError(), c.error) << c.name;
        // The error line must be the whole transcript, which shows that the refused call drew
        // nothing.
        EXPECT_THAT(kit.transcript(), ElementsAre(c.line)) << c.name;
        EXPECT_EQ(g.colour().index, 31) << c.name;
        EXPECT_EQ(g.characterSet(), StrokeFont::Plain) << c.name;
        // Closes the window again, so windows do not pile up and the next case starts from its
        // own.
        kit.closeChildWindow(kit.childWindows().back());
    }
}

TEST(StrokeFont, EveryCharacterHasStrokesInsideItsCell) {
    for (int c = 32; c < 256; ++c) {
        // Codes above 127 would be negative where char is signed, so the code is passed as
        // unsigned char.
        auto ch = static_cast<unsigned char>(c);
        // The blank and the no-break space are the two codes that may have no strokes.
        if (c == 32 || c == 0xA0) {
            EXPECT_TRUE(stroke::glyph(ch).empty());
            continue;
        }
        const auto& strokes = stroke::glyph(ch);
        ASSERT_FALSE(strokes.empty()) << c;
        float adv = stroke::advance(ch, CharMode::Proportional);
        EXPECT_GT(adv, 0) << c;
        for (const auto& line : strokes) {
            for (const Point& p : line) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c;
                // The limits are in font units and leave some room: strokes may reach 1.5 units
                // left of the start, 1 past the advance and 3.1 below the baseline.
                EXPECT_GE(p.x, -1.5F) << c;
                EXPECT_LE(p.x, adv + 1.0F) << c;
                EXPECT_GE(p.y, -3.1F) << c;
                EXPECT_LE(p.y, 13.0F) << c;
            }
        }
        // A whole cell is 10 units, the scale on which a letter of 0.9 cells advances by 9.
        EXPECT_FLOAT_EQ(stroke::advance(ch, CharMode::Fixed), 10) << c;
    }
    // Accented letters are their base letters with something more.
    EXPECT_GT(stroke::glyph(0xE9).size(), stroke::glyph('e').size());
    // The accent adds strokes but no width, so text keeps its length with or without accents.
    EXPECT_EQ(stroke::advance(0xE9, CharMode::Proportional), stroke::advance('e', CharMode::Proportional));
}

TEST(StrokeFont, TextStrokesFollowJustificationAngleAndPage) {
    TextElement t;
    t.text = "HI";
    t.at = {0.5F, 0.5F};
    // On a page 100 wide the cell is 10 across for its 10 units, which makes a unit 1; on a page
    // 200 high the cell height gives 28.
    t.cellWidth = 0.1F;
    t.cellHeight = 0.14F;
    auto extent = [](const std::vector<stroke::Polyline>& lines) {
        // The bounds start inside out, so the first point sets both. Without any strokes they stay
        // that way and the checks fail.
        Point lo{1e9F, 1e9F}, hi{-1e9F, -1e9F};
        for (const auto& l : lines) {
            for (const Point& p : l) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        return std::pair{lo, hi};
    };
    // On a page 100 by 200: H is 9 units (1.5 to 7.5 drawn), I 3 (1.5 drawn);
    // a unit is 1 across and 2 up.
    auto [lo, hi] = extent(stroke::textStrokes(t, 100, 200));
    EXPECT_FLOAT_EQ(lo.x, 51.5F);
    EXPECT_FLOAT_EQ(hi.x, 60.5F);
    EXPECT_FLOAT_EQ(lo.y, 100);
    EXPECT_FLOAT_EQ(hi.y, 120);
    t.justify = Justify::Right;
    std::tie(lo, hi) = extent(stroke::textStrokes(t, 100, 200));
    // The text is 9 + 3 = 12 units wide, and right justification moves it left by all of that.
    EXPECT_FLOAT_EQ(lo.x, 51.5F - 12);
    t.justify = Justify::Centre;
    t.angle = 90;  // upwards, about its middle
    std::tie(lo, hi) = extent(stroke::textStrokes(t, 100, 200));
    // Centred, the text starts half its width before the point, and turned by 90 degrees this runs
    // upwards from 100 - 6 = 94. The height of 20 now extends to the left, from 50 to 30.
    EXPECT_NEAR(lo.y, 100 - 6 + 1.5F, 1e-3);
    EXPECT_NEAR(hi.y, 100 - 6 + 10.5F, 1e-3);
    EXPECT_NEAR(lo.x, 50 - 20, 1e-3);
    EXPECT_NEAR(hi.x, 50, 1e-3);
    // The pen follows the height of a capital on the page, here 20, with a larger share for the
    // bold set.
    EXPECT_FLOAT_EQ(stroke::penWidth(t, 100, 200), 20 * 0.09F);
    t.font = StrokeFont::Bold;
    EXPECT_FLOAT_EQ(stroke::penWidth(t, 100, 200), 20 * 0.16F);
}

}  // namespace
}  // namespace kit
