// The kit's graphics on the Qt backend, offscreen: plots drawn into child
// windows and saved as PNG files in the build folder, repainted after a
// resize, and drawn as on paper.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QString>
#include <filesystem>
#include <functional>

#include "../../tests/sample_plots.h"
#include "kit/qt.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

const fs::path kOut = fs::path(KIT_QT_OUTPUT_DIR);

// Pixels of the image inside the user-unit box that satisfy `pick`.
int count(const QImage& image, float x1, float y1, float x2, float y2, const std::function<bool(QRgb)>& pick) {
    int n = 0;
    int left = static_cast<int>(x1 * image.width()), right = static_cast<int>(x2 * image.width());
    int top = static_cast<int>((1 - y2) * image.height()), bottom = static_cast<int>((1 - y1) * image.height());
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
            if (pick(image.pixel(x, y))) ++n;
        }
    }
    return n;
}

bool near(QRgb c, int r, int g, int b, int tolerance = 40) {
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
           std::abs(qBlue(c) - b) <= tolerance;
}
bool white(QRgb c) { return near(c, 255, 255, 255, 30); }
bool black(QRgb c) { return near(c, 0, 0, 0, 30); }

class QtGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit_ = makeQtKit(argc_, argv_);
        kit_->openMainWindow("QAVO 2000");
        kit_->setStatusParts(3);
        // Room for graph windows of a common size.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w) != nullptr) w->resize(1200, 900);
        }
        fs::create_directories(kOut);
    }
    void TearDown() override { kit_.reset(); }

    int plotWindow(const char* title, void (*draw)(Graphics&)) {
        int h = kit_->openChildWindow("Graphics Window");
        kit_->graphics().selectWindow(h);
        kit_->setChildWindowTitle(h, title);
        if (QMdiSubWindow* sub = subWindow(QString::fromLatin1(title))) sub->resize(900, 660);
        draw(kit_->graphics());
        EXPECT_EQ(kit_->takeError(), kErrNone);
        return h;
    }
    QImage grab(int h, const std::string& name) {
        fs::path png = kOut / name;
        EXPECT_TRUE(saveChildWindowPng(*kit_, h, png.string()));
        QImage image(QString::fromStdString(png.string()));
        EXPECT_FALSE(image.isNull()) << png;
        return image.convertToFormat(QImage::Format_RGB32);
    }
    static QMdiSubWindow* subWindow(const QString& title) {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* sub = qobject_cast<QMdiSubWindow*>(w);
            if (sub != nullptr && sub->windowTitle() == title) return sub;
        }
        return nullptr;
    }

    static inline int argc_ = 1;
    static inline char arg0_[] = "kit_qt_graphics_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    std::unique_ptr<Kit> kit_;
};

TEST_F(QtGraphicsTest, PlotsOfEveryElementKindAreDrawnIntoChildWindows) {
    int line = plotWindow("Mean Monthly Flows", test::drawLinePlot);
    int scatter = plotWindow("Scatter Diagram", test::drawScatterPlot);
    EXPECT_EQ(childWindowTitles(*kit_), (std::vector<std::string>{"Mean Monthly Flows", "Scatter Diagram"}));

    QImage a = grab(line, "graphics_line_plot.png");
    ASSERT_GT(a.width(), 200);
    ASSERT_GT(a.height(), 150);
    // Not blank: white titles, axes and numbers on the black background,
    // the blue border all round.
    EXPECT_GT(count(a, 0, 0, 1, 1, white), 500);
    EXPECT_GT(count(a, 0, 0, 1, 1, black), a.width() * a.height() / 2);
    EXPECT_GT(count(a, 0, 0, 0.02F, 1, [](QRgb c) { return near(c, 0, 0, 255); }), a.height());
    // The plot area holds the series colours, blue and red.
    EXPECT_GT(count(a, 0.1F, 0.2F, 0.9F, 0.9F, [](QRgb c) { return near(c, 0, 0, 255); }), 100);
    EXPECT_GT(count(a, 0.1F, 0.2F, 0.9F, 0.9F, [](QRgb c) { return near(c, 255, 0, 0); }), 50);
    // The black date and record period draw white on the screen.
    EXPECT_GT(count(a, 0.82F, 0.04F, 0.99F, 0.07F, white), 20);
    // Axis numbers below the plot area, the title above it.
    EXPECT_GT(count(a, 0.1F, 0.15F, 0.9F, 0.19F, white), 30);
    EXPECT_GT(count(a, 0.3F, 0.91F, 0.7F, 0.95F, white), 50);

    QImage b = grab(scatter, "graphics_scatter_plot.png");
    EXPECT_GT(count(b, 0.1F, 0.2F, 0.9F, 0.9F, [](QRgb c) { return near(c, 131, 131, 0); }), 100);
    EXPECT_GT(count(b, 0, 0, 1, 1, white), 500);
}

TEST_F(QtGraphicsTest, AResizedWindowIsPaintedFromItsLastPlot) {
    int h = plotWindow("Resized", test::drawLinePlot);
    QImage before = grab(h, "graphics_before_resize.png");
    QMdiSubWindow* sub = subWindow("Resized");
    ASSERT_NE(sub, nullptr);
    sub->resize(sub->width() / 2 + 100, sub->height() + 60);
    QApplication::processEvents();
    bool resized = false;
    for (Event e = kit_->pollEvent(); e.type != EventType::None; e = kit_->pollEvent()) {
        resized = resized || (e.type == EventType::Resize && e.win == h);
    }
    EXPECT_TRUE(resized);
    // The program would draw anew; Qt's own repaint already shows the plot.
    QImage after = grab(h, "graphics_after_resize.png");
    EXPECT_NE(after.size(), before.size());
    EXPECT_GT(count(after, 0.1F, 0.2F, 0.9F, 0.9F, [](QRgb c) { return near(c, 0, 0, 255); }), 50);
    EXPECT_GT(count(after, 0, 0, 1, 1, white), 300);
    // A closed window forgets its plot.
    kit_->closeChildWindow(h);
    EXPECT_EQ(kit_->graphics().plotOf(h), nullptr);
}

TEST_F(QtGraphicsTest, OnPaperWhiteDrawsAsBlack) {
    int h = plotWindow("Paper", test::drawLinePlot);
    const Plot* plot = kit_->graphics().plotOf(h);
    ASSERT_NE(plot, nullptr);
    fs::path paperPng = kOut / "graphics_paper.png";
    fs::path screenPng = kOut / "graphics_screen.png";
    ASSERT_TRUE(savePlotPng(*plot, 1123, 794, true, paperPng.string()));
    ASSERT_TRUE(savePlotPng(*plot, 1123, 794, false, screenPng.string()));
    QImage paper = QImage(QString::fromStdString(paperPng.string())).convertToFormat(QImage::Format_RGB32);
    QImage screen = QImage(QString::fromStdString(screenPng.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(paper.size(), QSize(1123, 794));

    // The background is white on paper, black on the screen.
    EXPECT_GT(count(paper, 0, 0, 1, 1, white), paper.width() * paper.height() / 2);
    EXPECT_GT(count(screen, 0, 0, 1, 1, black), screen.width() * screen.height() / 2);
    // The white title and frame are black on paper: the title box holds as
    // many dark pixels on paper as light ones on the screen.
    int paperTitle = count(paper, 0.3F, 0.91F, 0.7F, 0.95F, black);
    int screenTitle = count(screen, 0.3F, 0.91F, 0.7F, 0.95F, white);
    EXPECT_GT(paperTitle, 50);
    EXPECT_NEAR(paperTitle, screenTitle, screenTitle / 5 + 5);
    // The frame's left edge, halfway up.
    EXPECT_GT(count(paper, 0.098F, 0.5F, 0.102F, 0.6F, black), 10);
    EXPECT_GT(count(screen, 0.098F, 0.5F, 0.102F, 0.6F, white), 10);
    // The series keep their colours; the border on paper is the thick one.
    EXPECT_GT(count(paper, 0.1F, 0.2F, 0.9F, 0.9F, [](QRgb c) { return near(c, 0, 0, 255); }), 100);
    int paperBorder = count(paper, 0, 0.4F, 0.03F, 0.6F, [](QRgb c) { return near(c, 0, 0, 255); });
    int screenBorder = count(screen, 0, 0.4F, 0.03F, 0.6F, [](QRgb c) { return near(c, 0, 0, 255); });
    EXPECT_GT(paperBorder, screenBorder);
}

TEST_F(QtGraphicsTest, ASpecimenOfTheStrokeFonts) {
    // Every character of the code page, plain and bold, for the eye.
    int h = kit_->openChildWindow("Specimen");
    Graphics& g = kit_->graphics();
    g.selectWindow(h);
    g.newPlot(PlotKind::LineXY, 0, 0);
    g.setColour(223);
    g.setCharacterSize(2.2F, 2.2F);
    float y = 0.93F;
    for (const char* set : {"SWISS.CHR", "SWISSBLD.CHR"}) {
        g.setCharacterSet(set);
        for (int row = 1; row < 8; ++row) {
            std::string line;
            for (int c = row * 32; c < row * 32 + 32; ++c) line += static_cast<char>(c);
            g.drawText(0.02F, y, line);
            y -= 0.065F;
        }
    }
    g.setCharacterSet("SWISS.CHR");
    g.setCharacterMode(CharMode::Fixed);
    g.drawText(0.02F, 0.02F, "Fixed: MONTHLY FLOW - Mm\xB3 1920 iiii WWWW");
    const Plot* plot = g.plotOf(h);
    ASSERT_NE(plot, nullptr);
    fs::path png = kOut / "graphics_font_specimen.png";
    ASSERT_TRUE(savePlotPng(*plot, 1400, 1000, true, png.string()));
    QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(count(image, 0, 0, 1, 1, black), 5000);
}

}  // namespace
}  // namespace kit
