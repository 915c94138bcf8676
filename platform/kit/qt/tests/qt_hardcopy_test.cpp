// The hardcopy output on the Qt backend, offscreen: bit images drawn by the
// Qt renderer, the printer (a PDF when no printer is installed), the
// clipboard's SVG and image, the plot files the same as the headless
// backend writes, and pictures of the devices and options dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/sample_plots.h"
#include "kit/headless.h"
#include "kit/qt.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// Each test gets a subfolder here named after itself. The pictures and plots stay after the run,
// because only the next SetUp of the same test clears them.
const fs::path kOut = fs::path(KIT_QT_OUTPUT_DIR) / "hardcopy";

// Binary mode keeps line ends as written, which the byte comparison of plot files needs. A file
// that cannot be opened gives an empty string and no error, so callers first check that the plot
// succeeded.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The share of pixels that are neither white nor near it.
double inked(const QImage& image) {
    long n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // One channel below 240 is enough: pure yellow (255, 255, 0) counts as ink, while a
            // faint grey of 240 does not.
            if (qRed(c) < 240 || qGreen(c) < 240 || qBlue(c) < 240) ++n;
        }
    }
    // The area is multiplied as double. A null image would give 0 / 0, a NaN, which fails every
    // comparison made with it.
    return static_cast<double>(n) / (static_cast<double>(image.width()) * image.height());
}

class QtHardcopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit_ = makeQtKit(argc_, argv_);
        kit_->openMainWindow("QAVO 2000");
        // Three parts, because the printer test reads the destination message from part 3.
        kit_->setStatusParts(3);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = kOut / info->name();
        // Files left by an earlier run must go first: a remaining plot.pdf would push the next
        // print to a numbered name, and the expected paths would no longer hold.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { kit_.reset(); }

    // Drawing must fall between begin and end. The result is that of end alone; a refused driver
    // is recorded as a failure but does not stop the plot. An empty file name leaves the
    // destination to the driver.
    bool plot(int driver, const std::string& file, void (*draw)(Graphics&) = test::drawLinePlot) {
        Hardcopy& hc = kit_->hardcopy();
        EXPECT_TRUE(hc.selectDriver(driver));
        hc.begin(file);
        draw(kit_->graphics());
        return hc.end();
    }

    // Saves a picture of the window titled `title` once the next modal
    // dialog is up.
    void pictureOfNextDialog(const QString& title, const fs::path& png) {
        // The zero timer fires only once an event loop runs, which here is the dialog's own, so
        // this must be called before the dialog is opened. The captures are copies, since the
        // caller's arguments may be gone by then. If no visible window has the title, nothing is
        // saved.
        QTimer::singleShot(0, [title, png] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->windowTitle() == title) {
                    w->grab().save(QString::fromStdString(png.string()), "PNG");
                    return;
                }
            }
        });
    }

    // Static, because QApplication needs argc and argv to stay valid for its whole life.
    static inline int argc_ = 1;
    static inline char name_[] = "kit_qt_tests";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<Kit> kit_;
    fs::path dir_;
};

TEST_F(QtHardcopyTest, BitImagesAreDrawnByTheRendererInBmpAndPcx) {
    ASSERT_TRUE(plot(kDriverBitImage, (dir_ / "graph.bmp").string()));
    const QImage bmp(QString::fromStdString((dir_ / "graph.bmp").string()));
    ASSERT_FALSE(bmp.isNull());
    // 160 x 120 mm at 150 dots per inch, a white page with the graph on it.
    EXPECT_EQ(bmp.width(), 945);
    // In whole pixels, 160 / 25.4 x 150 = 944.9 gives 945 and 120 / 25.4 x 150 = 708.7 gives 709.
    EXPECT_EQ(bmp.height(), 709);
    // The two bounds catch a page left blank and a page mostly filled.
    EXPECT_GT(inked(bmp), 0.02);
    EXPECT_LT(inked(bmp), 0.5);
    EXPECT_EQ(bmp.pixel(bmp.width() / 2, bmp.height() / 3), qRgb(255, 255, 255));

    ASSERT_TRUE(plot(kDriverBitImage, (dir_ / "graph.pcx").string()));
    const std::string pcx = readFile(dir_ / "graph.pcx");
    // A PCX header takes 128 bytes, so a longer file has image data after it.
    ASSERT_GT(pcx.size(), 128U);
    EXPECT_EQ(static_cast<unsigned char>(pcx[0]), 0x0A);
    // ImageMagick's identify must be on the path. Its error output is merged into the answer, so a
    // failed comparison shows the reason.
    FILE* id = ::popen(("identify -format '%m %w %h' '" + (dir_ / "graph.pcx").string() + "' 2>&1").c_str(), "r");
    ASSERT_NE(id, nullptr);
    char answer[256] = {};
    const std::size_t n = std::fread(answer, 1, sizeof answer - 1, id);
    EXPECT_EQ(::pclose(id), 0);
    EXPECT_EQ(std::string(answer, n), "PCX 945 709");
}

TEST_F(QtHardcopyTest, ThePrinterPrintsAndWithoutOneWritesAPdfInTheDefaultFolder) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: nothing is printed";
    // The empty file name passed below makes the kit choose the name itself, in this folder.
    kit_->hardcopy().setDefaultFolder(dir_.string());
    ASSERT_TRUE(plot(kDriverPrinter, ""));
    EXPECT_EQ(kit_->hardcopy().lastDestination(), (dir_ / "plot.pdf").string());
    EXPECT_EQ(readFile(dir_ / "plot.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(statusText(*kit_, 3), "Printed to " + (dir_ / "plot.pdf").string());
    // The next print does not overwrite it.
    ASSERT_TRUE(plot(kDriverPrinter, "", test::drawScatterPlot));
    EXPECT_TRUE(fs::exists(dir_ / "plot-2.pdf"));
    // The page is A4 landscape with the graph on it.
    const fs::path ppm = dir_ / "page.ppm";
    // Ghostscript turns the PDF into pixels at 30 dots per inch, where A4 landscape is about 351 x
    // 248: coarse, but enough for shape and ink.
    const int gs = std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r30 -sOutputFile='" +
                                (dir_ / "page.png").string() + "' '" + (dir_ / "plot.pdf").string() + "'")
                                   .c_str());
    ASSERT_EQ(gs, 0);
    const QImage page(QString::fromStdString((dir_ / "page.png").string()));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    EXPECT_GT(inked(page), 0.01);
}

TEST_F(QtHardcopyTest, TheClipboardHoldsThePlotAsSvgAndAsAnImage) {
    ASSERT_TRUE(plot(kDriverClipboard, "", test::drawScatterPlot));
    EXPECT_EQ(kit_->hardcopy().lastDestination(), "clipboard");
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
    const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
    // Start and end tag together show that the text was not cut short.
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("</svg>"));
    ASSERT_TRUE(mime->hasImage());
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    EXPECT_EQ(image.width(), 945);
    // The ink count ignores alpha, so the image is first brought to a format without it.
    EXPECT_GT(inked(image.convertToFormat(QImage::Format_RGB32)), 0.02);
    image.save(QString::fromStdString((dir_ / "clipboard.png").string()));
}

TEST_F(QtHardcopyTest, ThePlotFilesAreThoseTheHeadlessBackendWrites) {
    HeadlessKit headless;
    // PostScript carries its date of creation; bit images are the toolkit's own.
    for (int driver : {kDriverHpgl, kDriverAcornDraw, kDriverPcl, kDriverTektronix, kDriverLotusPic, kDriverDxf,
                       kDriverCgm, kDriverHpgl2}) {
        const std::string suffix(driverSuffix(driver));
        // The driver number keeps the names apart even where two drivers share a suffix.
        const fs::path qt = dir_ / ("qt" + std::to_string(driver) + suffix);
        const fs::path hl = dir_ / ("headless" + std::to_string(driver) + suffix);
        ASSERT_TRUE(plot(driver, qt.string()));
        headless.hardcopy().selectDriver(driver);
        headless.hardcopy().begin(hl.string());
        test::drawLinePlot(headless.graphics());
        ASSERT_TRUE(headless.hardcopy().end());
        // Both plots have been asserted by now; otherwise two unreadable files would compare equal
        // as empty strings.
        EXPECT_EQ(readFile(qt), readFile(hl)) << driverName(driver);
    }
}

TEST_F(QtHardcopyTest, TheDevicesAndOptionsDialogsAreWorkedThroughTheirWidgets) {
    Hardcopy& hc = kit_->hardcopy();
    // Set up before the call below, which returns only when the dialog has been answered.
    pictureOfNextDialog(QStringLiteral("Output Devices"), dir_ / "devices.png");
    pushAutoAnswer(*kit_, AutoAnswer::modal(kDevicesDialog, kOk, {{0, kDevicesList, 0, 0, "Lotus PIC file"}}));
    ASSERT_TRUE(hc.devicesDialog());
    EXPECT_EQ(hc.driver(), kDriverLotusPic);

    pictureOfNextDialog(QStringLiteral("Lotus PIC file Options"), dir_ / "options.png");
    pushAutoAnswer(*kit_, AutoAnswer::modal(kOptionsDialog, kOk,
                                            {{0, kOptionsPortrait, 0, 0, "1"}, {0, kOptionsPen, 0, 0, "0.05"}}));
    ASSERT_TRUE(hc.optionsDialog(PlotUnit::Centimetres));
    EXPECT_EQ(hc.settings().of(kDriverLotusPic).orientation, Orientation::Portrait);
    // The dialog works in centimetres and the setting in millimetres: 0.05 typed becomes 0.5.
    EXPECT_NEAR(hc.settings().of(kDriverLotusPic).penWidth, 0.5, 1e-6);
    // The pictures exist only if the timers found both windows under their expected titles.
    EXPECT_TRUE(fs::exists(dir_ / "devices.png"));
    EXPECT_TRUE(fs::exists(dir_ / "options.png"));
    EXPECT_EQ(autoAnswersLeft(*kit_), 0U);
}

TEST_F(QtHardcopyTest, TheKitsDialogsAreLegibleWithTheirLongestTexts) {
    auto devices = kit_->loadDialog(kDevicesDialog);
    ASSERT_NE(devices, nullptr);
    std::vector<std::string> names;
    // Drivers count from 1 and so do list positions, so a driver number serves directly as the
    // selection.
    for (int d = 1; d <= kHardcopyDrivers; ++d) names.emplace_back(driverName(d));
    devices->setOptions(kDevicesList, names);
    devices->setSelection(kDevicesList, kDriverClipboard);
    devices->show(DialogMode::SemiModeless);
    // Comparing with an empty list, rather than testing for emptiness, prints the defects when the
    // check fails.
    EXPECT_EQ(dialogLayoutDefects(*devices, (dir_ / "devices").string()), std::vector<std::string>{});

    auto options = kit_->loadDialog(kOptionsDialog);
    ASSERT_NE(options, nullptr);
    options->setCaption("HP-GL/2 plotter file Options");
    options->setText(kOptionsUnit, "Sizes are in centimetres.");
    options->setOptions(kOptionsPaper, {"A4 (21.00 x 29.70)", "Legal (21.59 x 35.56)", "Custom"});
    options->setSelection(kOptionsPaper, 2);
    options->setText(kOptionsWidth, "200.00");
    options->setText(kOptionsPen, "0.010");
    options->show(DialogMode::SemiModeless);
    EXPECT_EQ(dialogLayoutDefects(*options, (dir_ / "options").string()), std::vector<std::string>{});
    EXPECT_EQ(kit_->takeError(), kErrNone);
}

}  // namespace
}  // namespace kit
