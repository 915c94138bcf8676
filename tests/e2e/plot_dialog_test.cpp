// Plot > Plot on the example network BAR, from end to end on the headless
// kit: the Plot dialog's years from the gauging station and the reservoir's
// year built, each refusal, the four devices (a graph window, the printer
// through its own driver, a plot file in every format, the clipboard), the
// refusal of a file with the printer or clipboard driver, a cancelled file
// dialog, and the commands and window events served while it is open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "../../platform/kit/tests/plot_readers.h"
#include "example_run.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/plot_dialogs.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;
using ::testing::HasSubstr;

namespace cmd = qavo::cmd;
namespace plot = qavo::dlg::plot;

constexpr int kPlot = cmd::kPlot;
constexpr int kExit = cmd::kExit;
constexpr int kDialog = qavo::dlg::kPlot;
constexpr int kRoutes = plot::kRoutes, kReservoirs = plot::kReservoirs, kStart = plot::kStartYear,
              kEnd = plot::kEndYear;
constexpr int kScreen = plot::kScreen, kHardcopy = plot::kHardcopy, kClipboard = plot::kClipboard,
              kFile = plot::kFile, kCancel = plot::kCancel;
constexpr int kMonthlyHydrograph = plot::kMonthlyHydrograph, kMeanMonthlyFlows = plot::kMeanMonthlyFlows,
              kReservoirPlot = plot::kReservoirPlot;
constexpr int kDriverItems = cmd::kDriverBase;

// The headless kit takes a run of typing steps at once before the next
// event: an expose of the main window, which the dialog ignores, lets the
// dialog serve each change before the next.
Step served() { return Step::expose(0); }

std::string box(const std::string& title, const std::string& text) {
    return "box \"" + title + "\" icon=exclamation buttons=ok default=1 text=\"" + text + "\" -> 1";
}

struct Ran {
    int status = -1;
    std::string output;
};

Ran run(const std::string& command) {
    Ran r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// BAR with a gauging station whose flows cover 1975 to 1990 only, and a
// reservoir built in 1980, checked and run.
struct Bar : e2e::ExampleRun {
    Bar() : e2e::ExampleRun("baron", "BAR") {}

    void openAndRun(bool narrowed) {
        install();
        if (narrowed) {
            std::istringstream obs(e2e::readFile(dataDir() / "BARRQ1.OBS"));
            std::string kept, line;
            while (std::getline(obs, line)) {
                const int year = std::atoi(line.substr(0, 8).c_str());
                if (year >= 1975 && year <= 1990) kept += line + '\n';
            }
            e2e::writeFile(dataDir() / "BARRQ1.OBS", kept);
            std::string rv = e2e::readFile(dataDir() / "BARRV1.DAT");
            rv.replace(rv.find(" 1950 2010"), 10, " 1980 2010");
            e2e::writeFile(dataDir() / "BARRV1.DAT", rv);
        }
        ASSERT_TRUE(app.startUp({}));
        command(cmd::kOpenNetwork, {Step::file((dataDir() / "BAR.NET").string()),
                                    Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk)});
        command(cmd::kConnectivityCheck, std::vector<Step>(ExampleRun::kRoutes, Step::ok()));
        command(cmd::kModuleCheck, std::vector<Step>(kModules, Step::ok()));
        command(cmd::kRunSimulation, {Step::ok()});
        ASSERT_EQ(app.services().sg.flags().results, 1);
        kit.clearTranscript();
    }
    // Plot > Plot with the steps that work the dialog; the last closes it.
    void plotDialog(std::vector<Step> steps) { command(kPlot, std::move(steps)); }

    bool has(const std::string& line) const {
        const auto& t = kit.transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    int count(const std::string& line) const {
        const auto& t = kit.transcript();
        return static_cast<int>(std::count(t.begin(), t.end(), line));
    }
    std::string shown(int control) const { return kit.dialogState(kDialog)->getText(control); }
};

TEST(PlotDialog, YearsComeFromTheStationAndTheReservoirAndEachRefusalHasItsBox) {
    Bar bar;
    bar.openAndRun(true);
    bar.plotDialog({
        Step::select(kDialog, kRoutes, 1),            // route 1: the station's years
        served(),
        Step::type(kDialog, kStart, "1980"),          // the user's own start year
        served(),
        Step::select(kDialog, kRoutes, 1),            // the same route again keeps it
        served(),
        Step::push(kDialog, kCancel),
    });
    EXPECT_EQ(bar.shown(kStart), "1980");
    EXPECT_EQ(bar.shown(kEnd), "1990");
    EXPECT_TRUE(bar.has("dialog 174 set 0/1136 int \"1975\""));
    EXPECT_TRUE(bar.has("dialog 174 set 0/1137 int \"1990\""));
    EXPECT_EQ(bar.count("dialog 174 set 0/1136 int \"1975\""), 1);
    // The year spins take every year a simulation can have, to 2100.
    for (int spin : {kStart, kEnd}) {
        const kit::ControlModel* c = bar.kit.dialogState(kDialog)->find(spin);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->range.has_value());
        EXPECT_EQ(c->range->minimum, 1800);
        EXPECT_EQ(c->range->maximum, 2100);
    }

    // The reservoir plot: the route list greyed and its choice dropped, the
    // year built raises the start year; then the refusals in their order.
    bar.kit.clearTranscript();
    bar.plotDialog({
        Step::check(kDialog, kReservoirPlot, true),
        served(),
        Step::select(kDialog, kReservoirs, 1),
        served(),
        Step::type(kDialog, kStart, "1960"),
        Step::push(kDialog, kScreen),
        Step::ok(),
        Step::type(kDialog, kStart, "1980"),
        Step::type(kDialog, kEnd, "2010"),
        Step::push(kDialog, kHardcopy),
        Step::ok(),
        Step::type(kDialog, kEnd, "1980"),
        Step::push(kDialog, kFile),
        Step::ok(),
        Step::type(kDialog, kEnd, "1999"),
        Step::check(kDialog, kMonthlyHydrograph, true),  // no route chosen now
        served(),
        Step::push(kDialog, kClipboard),
        Step::ok(),
        Step::type(kDialog, kStart, ""),  // a blank year
        Step::push(kDialog, kScreen),
        Step::ok(),
        Step::push(kDialog, kCancel),
    });
    const std::string t = bar.kit.transcriptText();
    EXPECT_THAT(t, HasSubstr("dialog 174 set 0/1136 int \"1980\"\ndialog 174 set 0/1137 int \"2000\""));
    EXPECT_THAT(t, HasSubstr("dialog 174 state 0/1076 greyed"));
    EXPECT_THAT(t, HasSubstr("dialog 174 set 0/1076 selection 0"));
    const std::vector<std::string> boxes = {
        box("Input Error", "The graph can not start before the start of the simulation period."),
        box("Input Error", "The graph can not end after the end of the simulation period."),
        box("Input Error", "The start year must be less than the end year."),
        box("Input Error", "You must specify a route or reservoir."),
        box("Input Error", "The graph can not start before the start of the simulation period."),
    };
    std::vector<std::string> seen;
    for (const auto& line : bar.kit.transcript())
        if (line.rfind("box ", 0) == 0) seen.push_back(line);
    EXPECT_EQ(seen, boxes);
    // Nothing was plotted.
    EXPECT_THAT(t, ::testing::Not(HasSubstr("window open")));
    EXPECT_THAT(t, ::testing::Not(HasSubstr("hardcopy begin")));
    EXPECT_THAT(t, HasSubstr("dialog 174 unload"));
}

TEST(PlotDialog, TheFourDevicesAndWhatIsServedWhileTheDialogIsOpen) {
    Bar bar;
    bar.openAndRun(false);
    const fs::path plt = bar.resultDir() / "BAR.plt";
    const std::string folder = std::string(qavo::FixedText(87, bar.resultDir().string() + "/").trimmed());
    bar.plotDialog({
        Step::select(kDialog, kRoutes, 1),
        Step::push(kDialog, kScreen),                 // window 1
        Step::check(kDialog, kMeanMonthlyFlows, true),
        served(),
        Step::push(kDialog, kScreen),                 // window 2
        Step::command(kPlot),                         // no second dialog
        Step::command(kDriverItems + 1),              // HP-GL, chosen while the dialog is open
        Step::push(kDialog, kHardcopy),               // printed through the printer's driver
        Step::push(kDialog, kFile), Step::file(plt.string()),
        Step::push(kDialog, kFile), Step::cancelFile(),  // nothing drawn
        Step::command(kDriverItems + 10),
        Step::push(kDialog, kFile), Step::ok(),       // Sorry: the print manager
        Step::command(kDriverItems + 11),
        Step::push(kDialog, kFile), Step::ok(),       // Sorry: the metafile driver
        Step::command(kDriverItems + 8),
        Step::push(kDialog, kClipboard),              // through the clipboard's driver
        Step::resize(2, 500, 400),                    // graph windows redraw
        Step::close(0),                               // the main window's close box is ignored
        Step::close(1),                               // a graph window closes
        Step::push(kDialog, kCancel),
    });
    const std::string t = bar.kit.transcriptText();
    // One dialog, loaded once.
    EXPECT_EQ(bar.count("dialog 174 load"), 1);
    EXPECT_EQ(bar.count("dialog 174 show modeless"), 1);
    // The screen plots, with the status texts of the printer driver of the
    // start-up and "Ready".
    EXPECT_THAT(t, HasSubstr("window open 1 \"Graphics Window\""));
    EXPECT_THAT(t, HasSubstr("window open 2 \"Graphics Window\""));
    EXPECT_THAT(t, HasSubstr("status 2 \"Plotting to printer.\""));
    // The printer: driver 10 for the print, HP-GL again afterwards.
    EXPECT_THAT(t, HasSubstr("hardcopy begin driver=10 file=\"\""));
    EXPECT_THAT(t, HasSubstr("hardcopy end driver=10 -> \"printer\""));
    // The print is of the graph type chosen for it; the screen's graphs keep theirs.
    EXPECT_THAT(t, HasSubstr("graphics 100 text title font=bold mode=F cell=0.0125x0.0333 slant=0 angle=0 centre "
                             "colour=223 at=(0.5000,0.9150) \"MEAN MONTHLY FLOWS\""));
    ASSERT_NE(bar.app.graphs().records().find(2), nullptr);
    EXPECT_EQ(bar.app.graphs().records().find(2)->graphType, 3);
    // The plot file through HP-GL, from the dialog for plotter files.
    EXPECT_THAT(t, HasSubstr("save-file filter=\"Plotter files|*.plt|All files|*.*|\" name=\"" + folder +
                             "\" title=\"Open a file to PLOT to\" -> \"" + plt.string() + "\""));
    EXPECT_THAT(t, HasSubstr("hardcopy end driver=1 -> \"" + plt.string() + "\""));
    EXPECT_THAT(e2e::readFile(plt), HasSubstr("LBMEAN MONTHLY FLOWS"));
    EXPECT_EQ(bar.count("hardcopy begin driver=1 file=\"" + plt.string() + "\""), 1);  // not after the cancel
    // Files refused with the printer and the clipboard drivers.
    const std::string sorry = "box \"Sorry...\" icon=exclamation buttons=ok default=1 text=\"You have not selecte a "
                              "valid driver to\\rproduce a plot file.\\rYou are now using the ";
    EXPECT_THAT(t, HasSubstr(sorry + "Windows print manager.\" -> 1"));
    EXPECT_THAT(t, HasSubstr(sorry + "Windows Metafile driver.\" -> 1"));
    // The clipboard through driver 11, DXF selected again afterwards.
    EXPECT_THAT(t, HasSubstr("hardcopy end driver=11 -> \"clipboard\""));
    EXPECT_THAT(t, HasSubstr("status 2 \"Plotting to clipboard.\""));
    EXPECT_THAT(bar.kit.clipboardSvg(), HasSubstr("<svg"));
    EXPECT_EQ(bar.kit.hardcopy().driver(), 8);
    // Window 2 redrew on its resize; window 1 closed and forgot its graph.
    EXPECT_THAT(t, HasSubstr("window close 1"));
    EXPECT_EQ(bar.app.graphs().records().count(), 1);
    EXPECT_TRUE(bar.kit.mainWindowOpen());
    // The request record kept the last plot's choices.
    EXPECT_EQ(bar.kit.menuChecked(kDriverItems + 8), true);
}

TEST(PlotDialog, ExitWhileTheDialogIsOpenEndsTheDialogAndTheProgram) {
    Bar bar;
    bar.openAndRun(false);
    bar.kit.push({Step::command(kPlot), Step::command(kExit)});
    bar.app.mainLoop();
    EXPECT_TRUE(bar.kit.scriptDone());
    EXPECT_EQ(bar.app.quitFlag(), 1);
    EXPECT_TRUE(bar.has("dialog 174 unload"));
}

// The monthly hydrograph of route 1 through every file driver, each file
// read back by an independent reader.
TEST(PlotDialog, TheGraphOfBarInEveryFileFormat) {
    Bar bar;
    bar.openAndRun(false);
    struct Case {
        int driver;
        const char* file;
    };
    const Case cases[] = {{1, "BAR.plt"}, {2, "BAR.eps"}, {3, "BAR.adf"}, {4, "BAR.rpf"},  {5, "BAR.dec"},  {6, "BAR.bmp"},
                          {6, "BAR.pcx"}, {7, "BAR.pic"}, {8, "BAR.dxf"}, {9, "BAR.cgm"}, {12, "BAR2.plt"}};
    std::vector<Step> steps = {Step::select(kDialog, kRoutes, 1)};
    for (const Case& c : cases) {
        steps.push_back(Step::command(kDriverItems + c.driver));
        steps.push_back(Step::push(kDialog, kFile));
        steps.push_back(Step::file((bar.resultDir() / c.file).string()));
    }
    steps.push_back(Step::push(kDialog, kCancel));
    bar.plotDialog(steps);
    const fs::path dir = bar.resultDir();
    for (const Case& c : cases) {
        const fs::path file = dir / c.file;
        ASSERT_TRUE(fs::exists(file)) << c.file;
        const std::string bytes = e2e::readFile(file);
        SCOPED_TRACE(c.file);
        switch (c.driver) {
        case 1:
        case 12: {
            const Ran hp = run("cd " + quoted(dir) + " && hp2xx -q -m pbm -f out.pbm " + quoted(c.file));
            EXPECT_EQ(hp.status, 0) << hp.output;
            EXPECT_THAT(bytes, HasSubstr("LBMONTHLY HYDROGRAPHS"));
            break;
        }
        case 2: {
            const Ran gs = run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=ppmraw -r30 -sOutputFile=" +
                               quoted(dir / "eps.ppm") + " " + quoted(file));
            ASSERT_EQ(gs.status, 0) << gs.output;
            EXPECT_GT(kit::test::readPpm(e2e::readFile(dir / "eps.ppm")).inked(), 0.01);
            break;
        }
        case 3: EXPECT_EQ(kit::test::readDraw(bytes).fault, ""); break;
        case 4: EXPECT_THAT(bytes, HasSubstr("\x1b%0B")); break;
        case 5: {
            const auto tek = kit::test::readTek(bytes);
            EXPECT_EQ(tek.fault, "");
            EXPECT_GT(tek.vectors, 500);
            break;
        }
        case 6: {
            const Ran id = run("identify -format '%m %w %h' " + quoted(file));
            EXPECT_EQ(id.status, 0) << id.output;
            EXPECT_EQ(id.output, std::string(fs::path(c.file).extension() == ".pcx" ? "PCX" : "BMP3") + " 945 709");
            break;
        }
        case 7: EXPECT_EQ(kit::test::readPic(bytes).fault, ""); break;
        case 8: {
            const Ran py = run("/usr/bin/python3 -c \"import ezdxf,sys\ndoc=ezdxf.readfile(sys.argv[1])\n"
                               "a=doc.audit()\nprint(len(a.errors),len(doc.modelspace().query('TEXT')))\" " +
                               quoted(file));
            ASSERT_EQ(py.status, 0) << py.output;
            EXPECT_THAT(py.output, ::testing::StartsWith("0 "));
            break;
        }
        case 9: {
            const auto cgm = kit::test::readCgm(bytes);
            EXPECT_EQ(cgm.fault, "");
            EXPECT_GT(cgm.polylines, 100);
            break;
        }
        default: break;
        }
    }
}

}  // namespace
