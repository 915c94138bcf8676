// The kit's hardcopy output on the headless backend: every file driver's
// output of a graph read back by an independent reader (ghostscript, hp2xx,
// ezdxf and ImageMagick from Debian; the small readers of plot_readers.h for
// the formats Debian cannot read), the flow of begin and end, the printer and
// clipboard devices, the options file with damaged files, the devices and
// options dialogs, and the units.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/headless.h"
#include "plot_readers.h"
#include "sample_plots.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The whole stream buffer is copied in one go, in binary mode so that no byte of a plot is
// altered. A file that cannot be opened throws nothing and gives no text, so the checks on the
// contents are what fail.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before a reader or the code under test opens it. An existing file is truncated
// first.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The status stays -1 when the command could not be started or was ended by a signal, so a test
// that expects 0 fails in those cases too.
struct Ran {
    int status = -1;
    std::string output;
};

// Runs a shell command; its standard output and error together.
Ran run(const std::string& command) {
    Ran r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    // The pipe is read to its end before this call, which waits for the shell to finish. Closing
    // earlier could cut off a command that is still writing.
    const int status = ::pclose(pipe);
    // The wait status packs the exit code with other facts, so it is unpacked before use. A reader
    // that is not installed shows up as the shell's 127, not as -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The single quotes keep the shell from splitting a build path at its spaces or expanding signs
// such as $ in it.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A folder of the test's own in the build folder, emptied first, so that the
// files stay for a look after the run.
fs::path testFolder() {
    // This is null when no test is running, so the function may be called only from a test body or
    // from a fixture while it is being built.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in both names, which would make nested folders. With the
    // dashes, one case becomes
    // Drivers-FileDriverTest-WritesAFileThatAnIndependentReaderReads-graph_plt, a single folder.
    for (char& c : name) {
        if (c == '/') c = '-';
    }
    fs::path dir = fs::current_path() / "hardcopy-files" / name;
    // Files of an earlier run must go, or an old plot could satisfy a check that the file exists
    // and upset the count of files in the folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The members are built in the order they stand in. The two references point into the kit, so they
// must stay below it, and each test gets a fresh kit and an empty folder.
struct HardcopyTest : ::testing::Test {
    fs::path dir = testFolder();
    HeadlessKit kit;
    Graphics& g = kit.graphics();
    Hardcopy& hc = kit.hardcopy();

    // The line plot of the graphics tests through driver `driver` into `file`.
    bool plot(int driver, const fs::path& file) {
        EXPECT_TRUE(hc.selectDriver(driver));
        // From here until end() the drawing calls on the graphics go to the hardcopy output, so
        // the plot must be drawn between the two. The result is that of end(): false when the file
        // could not be written.
        hc.begin(file.string());
        test::drawLinePlot(g);
        return hc.end();
    }
    // The line must equal a whole transcript entry. Tests that know just a part of the text search
    // transcriptText() instead.
    bool transcriptHas(const std::string& line) const {
        const auto& t = kit.transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
};

// ---------------------------------------------------------------- every file driver

struct FileCase {
    // The driver alone does not settle the format: the bit image driver appears twice in the
    // cases, once with a .bmp name and once with a .PCX name, and writes what the extension asks
    // for.
    int driver;
    const char* file;
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class FileDriverTest : public HardcopyTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileDriverTest, WritesAFileThatAnIndependentReaderReads) {
    const FileCase c = GetParam();
    const fs::path file = dir / c.file;
    // The assertions that stop the test guard what follows: without a file there is nothing to
    // give to a reader. The transcript is printed because it records any error box.
    ASSERT_TRUE(plot(c.driver, file)) << kit.transcriptText();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(transcriptHas("hardcopy end driver=" + std::to_string(c.driver) + " -> \"" + file.string() + "\""));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
    const std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 100U);

    switch (c.driver) {
    case kDriverPostScript: {
        EXPECT_THAT(bytes, StartsWith("%!PS-Adobe-3.0 EPSF-3.0"));
        const fs::path png = dir / "render.ppm";
        // With -dEPSCrop ghostscript takes the page size from the bounding box of the file, so the
        // size of the rendered picture also checks that box.
        const Ran gs = run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=ppmraw -r40 -sOutputFile=" +
                           quoted(png) + " " + quoted(file));
        ASSERT_EQ(gs.status, 0) << gs.output;
        const test::Pixels pixels = test::readPpm(readFile(png));
        ASSERT_GT(pixels.width, 300);
        // Landscape A4 at 40 dots per inch, and ink on it (not a blank page).
        EXPECT_NEAR(pixels.width, 297 / 25.4 * 40, 3);
        EXPECT_NEAR(pixels.height, 210 / 25.4 * 40, 3);
        // The two limits catch opposite failures: a page left blank, and a page flooded by a wrong
        // fill.
        EXPECT_GT(pixels.inked(), 0.01);
        EXPECT_LT(pixels.inked(), 0.5);
        break;
    }
    case kDriverHpgl:
    case kDriverHpgl2: {
        EXPECT_THAT(bytes, HasSubstr("IN;"));
        // The texts go as labels in the plotter's Stick font.
        EXPECT_THAT(bytes, HasSubstr("LBMEAN MONTHLY FLOWS"));
        // (hp2xx keeps names in short buffers: it is given names in its folder.)
        const fs::path out = dir / "read.pbm";
        const Ran hp = run("cd " + quoted(dir) + " && hp2xx -q -m pbm -f read.pbm " + quoted(c.file));
        ASSERT_EQ(hp.status, 0) << hp.output;
        EXPECT_GT(fs::file_size(out), 1000U) << hp.output;
        break;
    }
    case kDriverPcl: {
        // PCL 5 carrying HP-GL/2 between ESC % 0 B and ESC % 0 A.
        const auto start = bytes.find("\x1b%0B");
        const auto stop = bytes.find("\x1b%0A");
        ASSERT_NE(start, std::string::npos);
        ASSERT_NE(stop, std::string::npos);
        ASSERT_LT(start, stop);
        // Each escape sequence is four bytes long, so the plot starts at start + 4 and its length
        // is stop - start - 4. What remains is plain HP-GL/2 that hp2xx can read without the PCL
        // around it.
        const std::string hpgl2 = bytes.substr(start + 4, stop - start - 4);
        EXPECT_THAT(hpgl2, HasSubstr("LBMEAN MONTHLY FLOWS"));
        writeFile(dir / "inner.plt", hpgl2);
        const Ran hp = run("cd " + quoted(dir) + " && hp2xx -q -m pbm -f inner.pbm inner.plt");
        EXPECT_EQ(hp.status, 0) << hp.output;
        EXPECT_GT(fs::file_size(dir / "inner.pbm"), 1000U) << hp.output;
        break;
    }
    case kDriverTektronix: {
        const test::TekPicture t = test::readTek(bytes);
        ASSERT_EQ(t.fault, "");
        EXPECT_GT(t.vectors, 500);
        // The page across the whole width of the screen, its height within it.
        EXPECT_LT(t.extent.x0, 300);
        EXPECT_GT(t.extent.x1, 3800);
        EXPECT_GE(t.extent.y0, 0);
        EXPECT_LE(t.extent.y1, 3119);
        break;
    }
    case kDriverCgm: {
        const test::CgmMetafile m = test::readCgm(bytes);
        ASSERT_EQ(m.fault, "");
        EXPECT_EQ(m.pictures, 1);
        EXPECT_GT(m.polylines, 100);  // the lines and the stroke characters
        EXPECT_GT(m.polygons, 0);     // the solid bar
        break;
    }
    case kDriverAcornDraw: {
        const test::DrawFile f = test::readDraw(bytes);
        ASSERT_EQ(f.fault, "");
        EXPECT_GT(f.paths, 100);
        // Group names are compared with their padding: the spaces fill each name up to twelve
        // characters, so the bare word TITLE would not match.
        EXPECT_THAT(f.groupNames, ::testing::Contains("TITLE       "));
        EXPECT_THAT(f.groupNames, ::testing::Contains("SET1        "));
        // A landscape A4 page: 297 x 210 mm in 1/640 point.
        EXPECT_LE(f.box.x1, static_cast<long>(298 / 25.4 * 72 * 640));
        EXPECT_GT(f.box.x1, static_cast<long>(250 / 25.4 * 72 * 640));
        break;
    }
    case kDriverLotusPic: {
        const test::PicFile f = test::readPic(bytes);
        ASSERT_EQ(f.fault, "");
        EXPECT_GT(f.draws, 500);
        EXPECT_GT(f.polygons, 0);
        EXPECT_GE(f.pens, 3);  // black, blue, red and olive among them
        EXPECT_GT(f.extent.x1, 3000);
        break;
    }
    case kDriverDxf: {
        const Ran py = run("/usr/bin/python3 -c \"import ezdxf,sys\n"
                           "doc=ezdxf.readfile(sys.argv[1])\n"
                           "a=doc.audit()\n"
                           "msp=doc.modelspace()\n"
                           "print('errors',len(a.errors),'fixes',len(a.fixes))\n"
                           "print('texts',len(msp.query('TEXT')),'polylines',len(msp.query('POLYLINE')),"
                           "'solids',len(msp.query('SOLID')))\n"
                           "print('layers',' '.join(sorted(l.dxf.name for l in doc.layers)))\n"
                           "t=[e.dxf.text for e in msp.query('TEXT')]\n"
                           "print('title', 'MEAN MONTHLY FLOWS' in t, 'cube', any(s.endswith('Mm\\u00b3') for s in t))\" " +
                           quoted(file));
        ASSERT_EQ(py.status, 0) << py.output;
        // The audit must find nothing to repair either: a file that ezdxf could mend still fails
        // here.
        EXPECT_THAT(py.output, HasSubstr("errors 0 fixes 0"));
        EXPECT_THAT(py.output, HasSubstr("title True cube True"));
        // The layer names are sorted before they are printed, so the two sets stand side by side
        // whatever order the file declares them in.
        EXPECT_THAT(py.output, HasSubstr("SET1 SET2"));
        EXPECT_THAT(py.output, HasSubstr("TITLE"));
        // The pattern asks for at least ten texts, ten polylines and one solid without fixing the
        // exact numbers, so small changes to the sample plot do not break it.
        EXPECT_THAT(py.output, ::testing::ContainsRegex("texts [1-9][0-9]+ polylines [1-9][0-9]+ solids [1-9]"));
        break;
    }
    case kDriverBitImage: {
        // The comparison is case-sensitive and matches the name as written in the case list. It
        // selects the expected format; the driver has to work it out from the file name by itself.
        const bool pcx = fs::path(c.file).extension() == ".PCX";
        // The mean is the average brightness from 0 for black to 1 for white, which is what the
        // last two checks of this case rely on.
        const Ran id = run("identify -format '%m %w %h %[fx:mean]' " + quoted(file));
        ASSERT_EQ(id.status, 0) << id.output;
        std::istringstream in(id.output);
        std::string format;
        int w = 0, h = 0;
        double mean = 0;
        in >> format >> w >> h >> mean;
        EXPECT_EQ(format, pcx ? "PCX" : "BMP3") << id.output;
        // 160 x 120 mm at 150 dots per inch.
        EXPECT_EQ(w, 945);
        EXPECT_EQ(h, 709);
        EXPECT_GT(mean, 0.5);   // mostly the white page
        EXPECT_LT(mean, 0.99);  // with the graph on it
        break;
    }
    // A driver added to the case list without a reader here fails instead of passing unread.
    default: FAIL() << "no reader for driver " << c.driver;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, FileDriverTest,
                         ::testing::Values(FileCase{kDriverHpgl, "graph.plt"}, FileCase{kDriverPostScript, "graph.eps"},
                                           FileCase{kDriverAcornDraw, "graph.adf"}, FileCase{kDriverPcl, "graph.rpf"},
                                           FileCase{kDriverTektronix, "graph.dec"},
                                           FileCase{kDriverBitImage, "graph.bmp"},
                                           FileCase{kDriverBitImage, "GRAPH.PCX"},
                                           FileCase{kDriverLotusPic, "graph.pic"}, FileCase{kDriverDxf, "graph.dxf"},
                                           FileCase{kDriverCgm, "graph.cgm"}, FileCase{kDriverHpgl2, "graph2.plt"}),
                         [](const auto& info) {
                             // gtest allows letters, digits and underscores in a case name, and
                             // the names must differ from each other. So graph.plt becomes
                             // graph_plt, and the second HP-GL file is called graph2.plt.
                             std::string n = info.param.file;
                             for (char& c : n) {
                                 if (c == '.') c = '_';
                             }
                             return n;
                         });

// ---------------------------------------------------------------- the flow of begin and end

TEST_F(HardcopyTest, TheHardcopyOutputCollectsThePlotAndGivesTheScreenBack) {
    const int window = kit.openChildWindow("Graphics Window");
    // A window is made the current output first, so that there is something definite for end() to
    // give back.
    g.selectWindow(window);
    hc.selectDriver(kDriverDxf);
    hc.begin((dir / "a.dxf").string());
    EXPECT_TRUE(hc.active());
    EXPECT_EQ(g.currentOutput(), kHardcopyOutput);
    test::drawScatterPlot(g);
    EXPECT_EQ(g.plotOf(window), nullptr);  // the window shows nothing of it
    ASSERT_TRUE(hc.end());
    EXPECT_FALSE(hc.active());
    EXPECT_EQ(g.currentOutput(), window);
    EXPECT_EQ(g.plotOf(kHardcopyOutput), nullptr);
    EXPECT_EQ(hc.lastDestination(), (dir / "a.dxf").string());
    // The elements were recorded under the hardcopy output.
    EXPECT_TRUE(transcriptHas("graphics 100 new-plot kind=S sets=1 points=40"));
    // A second end has nothing to send.
    EXPECT_FALSE(hc.end());
}

TEST_F(HardcopyTest, NothingDrawnWritesNothing) {
    hc.selectDriver(kDriverHpgl);
    hc.begin((dir / "empty.plt").string());
    // A false result does not have to mean an error: with no plot drawn, end() writes no file,
    // shows no box and leaves the error code at none.
    EXPECT_FALSE(hc.end());
    EXPECT_FALSE(fs::exists(dir / "empty.plt"));
    EXPECT_TRUE(transcriptHas("hardcopy end driver=1 -> nothing drawn"));
    EXPECT_EQ(kit.takeError(), kErrNone);
}

TEST_F(HardcopyTest, AFileThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    // A folder that does not exist, and a file whose folder is read-only.
    kit.push(Step::ok());
    EXPECT_FALSE(plot(kDriverPostScript, dir / "no such folder" / "a.eps"));
    // The transcript shows a carriage return in the message as a backslash and an r, hence the
    // doubled backslash here.
    EXPECT_THAT(kit.transcriptText(), HasSubstr("box \"Hardcopy Error\" icon=stop buttons=ok default=1 text=\"The plot "
                                                "could not be written to\\r" +
                                                (dir / "no such folder" / "a.eps").string() +
                                                ":\\rNo such file or directory\""));
    EXPECT_EQ(kit.takeError(), kErrFile);

    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    writeFile(locked / "old.plt", "the old plot");
    // The folder loses its write permission while old.plt keeps its own, so the refusal expected
    // below comes from the folder. No new file can be created beside the old one.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Root is not held back by permission bits, so this part cannot fail as intended and is left
    // out. The answer is pushed inside the branch, so the script is finished either way.
    const bool root = ::access((locked / "old.plt").c_str(), W_OK) == 0 && ::geteuid() == 0;
    if (!root) {
        kit.push(Step::ok());
        EXPECT_FALSE(plot(kDriverHpgl, locked / "old.plt"));
        EXPECT_EQ(readFile(locked / "old.plt"), "the old plot");
        EXPECT_EQ(kit.takeError(), kErrFile);
    }
    // The permissions are given back so that testFolder() can empty the folder on the next run.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(HardcopyTest, ABlankFileNameWritesTheDriversFileInTheDefaultFolder) {
    hc.setDefaultFolder(dir.string());
    hc.selectDriver(kDriverCgm);
    // Spaces alone count as no name. The name then comes from the driver, here plot.cgm, and the
    // folder from setDefaultFolder().
    hc.begin("   ");
    test::drawLinePlot(g);
    ASSERT_TRUE(hc.end());
    EXPECT_TRUE(fs::exists(dir / "plot.cgm"));
}

TEST_F(HardcopyTest, ADriverOutsideTheTwelveIsRefused) {
    hc.selectDriver(kDriverLotusPic);
    // The numbers 0 and 13 lie just outside the valid range of 1 to 12. A refused number leaves
    // the earlier choice in force.
    EXPECT_FALSE(hc.selectDriver(0));
    EXPECT_FALSE(hc.selectDriver(13));
    EXPECT_EQ(hc.driver(), kDriverLotusPic);
    EXPECT_EQ(kit.takeError(), kErrBadIndex);
}

// This test does not use the fixture, because the spool folder has to be in the options when the
// kit is constructed.
TEST(HardcopyDevices, ThePrinterSpoolsPostScriptAndTheClipboardKeepsSvg) {
    const fs::path dir = testFolder();
    HeadlessOptions options;
    options.spoolDir = dir.string();
    HeadlessKit kit({}, options);
    Hardcopy& hc = kit.hardcopy();
    EXPECT_EQ(hc.driver(), kDriverPrinter);  // the kit's driver from the start
    hc.begin();
    test::drawLinePlot(kit.graphics());
    ASSERT_TRUE(hc.end());
    // The spooled file is named by the kit, not by the caller: begin() got no name, and the first
    // print is number 1.
    EXPECT_EQ(hc.lastDestination(), (dir / "plot-1.eps").string());
    EXPECT_THAT(readFile(dir / "plot-1.eps"), StartsWith("%!PS-Adobe-3.0"));

    hc.selectDriver(kDriverClipboard);
    hc.begin();
    test::drawScatterPlot(kit.graphics());
    ASSERT_TRUE(hc.end());
    EXPECT_EQ(hc.lastDestination(), "clipboard");
    const std::string svg = kit.clipboardSvg();
    EXPECT_THAT(svg, HasSubstr("<svg"));
    EXPECT_THAT(svg, HasSubstr("width=\"160.000mm\" height=\"120.000mm\""));
    EXPECT_THAT(svg, HasSubstr("</svg>"));
}

// A print still counts as done without a spool folder: end() returns true and the transcript names
// the printer in place of a file.
TEST(HardcopyDevices, WithoutASpoolFolderThePrintIsOnlyRecorded) {
    HeadlessKit kit;
    kit.hardcopy().begin();
    test::drawLinePlot(kit.graphics());
    ASSERT_TRUE(kit.hardcopy().end());
    EXPECT_THAT(kit.transcriptText(), HasSubstr("hardcopy end driver=10 -> \"printer\""));
}

// ---------------------------------------------------------------- the options file

TEST_F(HardcopyTest, TheOptionsFileIsWrittenReadBackAndApplied) {
    // The values differ from the defaults, so a field that was not written or not read back would
    // show. They also fit the decimals of the file, one for paper sizes and three for pens, so
    // 80.5 and 0.35 come back exactly.
    HardcopySettings s;
    s.driver = kDriverDxf;
    s.of(kDriverDxf).paper = 1;
    s.of(kDriverDxf).orientation = Orientation::Portrait;
    s.of(kDriverPostScript).colour = false;
    s.of(kDriverPostScript).penWidth = 0.35;
    s.of(kDriverBitImage).resolution = 300;
    s.of(kDriverBitImage).paper = kCustomPaper;
    s.of(kDriverBitImage).customWidth = 100;
    s.of(kDriverBitImage).customHeight = 80.5;
    hc.setSettings(s);
    const fs::path file = dir / "qavo2000.opt";
    ASSERT_TRUE(hc.saveOptions(file.string()));
    const std::string text = readFile(file);
    EXPECT_THAT(text, StartsWith("hardcopy-options 1\ndriver 8\noptions 1 paper=A4 custom=210.0x297.0 "
                                 "orientation=landscape colour=on resolution=150 pen=0.100\n"));
    EXPECT_THAT(text, HasSubstr("options 2 paper=A4 custom=210.0x297.0 orientation=landscape colour=off "
                                "resolution=150 pen=0.350\n"));

    // The settings are put back to the defaults first. Otherwise the comparison after loading
    // would hold even if nothing were read.
    hc.setSettings(HardcopySettings{});
    ASSERT_TRUE(hc.loadOptions(file.string()));
    EXPECT_EQ(hc.settings(), s);
    EXPECT_EQ(hc.driver(), kDriverDxf);
    EXPECT_TRUE(transcriptHas("hardcopy options load \"" + file.string() + "\" driver=8"));

    // Applied: the black-and-white PostScript draws no colour.
    hc.selectDriver(kDriverPostScript);
    hc.begin((dir / "mono.eps").string());
    test::drawLinePlot(g);
    ASSERT_TRUE(hc.end());
    const std::string eps = readFile(dir / "mono.eps");
    EXPECT_THAT(eps, ::testing::Not(HasSubstr("0 0 1 setrgbcolor")));
}

TEST_F(HardcopyTest, ADamagedOptionsFileIsRefusedWithItsFaultAndChangesNothing) {
    // Each entry pairs the file's text with the message expected for it. The message is searched
    // for as a part of the box text, so its beginning is enough.
    struct Damage {
        const char* text;
        const char* fault;
    };
    // Lines are counted from 1, and a CR LF pair ends one line, not two. In the case with "options
    // 0" the driver line before the fault is valid, yet it must not take effect: a file is applied
    // whole or not at all.
    const Damage cases[] = {
        {"", "the file is empty: it is not a hardcopy options file"},
        {"\n\n# only comments\n", "the file is empty"},
        {"QAVO network file\n", "line 1: the file is not a hardcopy options file"},
        {"hardcopy-options 2\n", "line 1: version 2 of the options file is not known"},
        {"hardcopy-options 1\ndriver 13\n", "line 2: the driver must be a number from 1 to 12"},
        {"hardcopy-options 1\ndriver ten\n", "line 2: the driver must be a number from 1 to 12"},
        {"hardcopy-options 1\r\ndriver 4\r\noptions 0 paper=A4\r\n", "line 3: the options must name a driver"},
        {"hardcopy-options 1\noptions 2 paper=B5\n", "line 2: the value of paper is not valid"},
        {"hardcopy-options 1\noptions 2 custom=10x297\n", "line 2: the value of custom is not valid"},
        {"hardcopy-options 1\noptions 2 custom=210x\n", "line 2: the value of custom is not valid"},
        {"hardcopy-options 1\noptions 6 resolution=99999999999\n", "line 2: the value of resolution is not valid"},
        {"hardcopy-options 1\noptions 6 resolution=-5\n", "line 2: the value of resolution is not valid"},
        {"hardcopy-options 1\noptions 6 pen=nan\n", "line 2: the value of pen is not valid"},
        {"hardcopy-options 1\noptions 6 pen=1e308\n", "line 2: the value of pen is not valid"},
        {"hardcopy-options 1\noptions 6 colour=maybe\n", "line 2: the value of colour is not valid"},
        {"hardcopy-options 1\noptions 6 orientation\n", "line 2: \"orientation\" is not a key=value pair"},
        {"hardcopy-options 1\noptions 6 size=3\n", "line 2: unknown option \"size\""},
        {"hardcopy-options 1\nprinter lp0\n", "line 2: \"printer\" is not an options line"},
        {"hardcopy-options 1\ndriver 3\x00\n", "line 2: the file is not a text file"},
    };
    HardcopySettings before;
    before.driver = kDriverCgm;
    hc.setSettings(before);
    int n = 0;
    for (const Damage& d : cases) {
        const fs::path file = dir / ("damaged" + std::to_string(++n) + ".opt");
        // The text with its NUL byte, where it has one.
        std::string text = d.text;
        // Building a string from a char pointer stops at the NUL, after 27 bytes. The real text is
        // 19 bytes for the first line, 8 for "driver 3", the NUL and the line end: 29. A further
        // case with a NUL would need its own length.
        if (std::string(d.fault).find("not a text file") != std::string::npos) text = std::string(d.text, 29);
        writeFile(file, text);
        // With the transcript cleared, the box found below must belong to this file and not to an
        // earlier case.
        kit.clearTranscript();
        kit.push(Step::ok());
        EXPECT_FALSE(hc.loadOptions(file.string())) << d.text;
        std::string fault;  // as the transcript shows it
        // The transcript puts a backslash before each quotation mark, so the fault text is given
        // the same form before the search: "size" is looked for as \"size\".
        for (char ch : std::string(d.fault)) fault += ch == '"' ? std::string("\\\"") : std::string(1, ch);
        EXPECT_THAT(kit.transcriptText(), HasSubstr("box \"Hardcopy Options\" icon=stop buttons=ok default=1 "
                                                    "text=\"The hardcopy options could not be read from\\r" +
                                                    file.string() + ":\\r" + fault))
            << d.text;
        EXPECT_EQ(hc.settings(), before) << d.text;
        EXPECT_EQ(kit.takeError(), kErrFile);
    }
    // A file that is not there, a folder, and a file too long to be one.
    for (const fs::path& file : {dir / "missing.opt", dir}) {
        kit.push(Step::ok());
        EXPECT_FALSE(hc.loadOptions(file.string()));
    }
    // The header makes the file 19 bytes longer than the limit. The rest is one long comment line,
    // so its length is the one thing that can be wrong with it.
    writeFile(dir / "long.opt", "hardcopy-options 1\n" + std::string(kMaxOptionsFileSize, '#'));
    kit.clearTranscript();
    kit.push(Step::ok());
    EXPECT_FALSE(hc.loadOptions((dir / "long.opt").string()));
    EXPECT_THAT(kit.transcriptText(), HasSubstr("the file is too long to be a hardcopy options file"));
    EXPECT_EQ(hc.settings(), before);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(HardcopyTest, OptionsLinesMayBeMissingCommentedAndInAnyOrder) {
    writeFile(dir / "short.opt",
              "# written by hand\r\nhardcopy-options 1\r\n\r\noptions 7 colour=off\r\ndriver 7\r\n"
              "options 7 pen=0.5 orientation=portrait\r\n");
    // The comment stands before the header, the driver line comes after options for that driver,
    // and the two lines for driver 7 add up: the second does not reset the colour set by the
    // first.
    ASSERT_TRUE(hc.loadOptions((dir / "short.opt").string()));
    EXPECT_EQ(hc.driver(), kDriverLotusPic);
    EXPECT_FALSE(hc.settings().of(7).colour);
    EXPECT_EQ(hc.settings().of(7).penWidth, 0.5);
    EXPECT_EQ(hc.settings().of(7).orientation, Orientation::Portrait);
    // A driver that the file does not mention has its default options.
    EXPECT_EQ(hc.settings().of(1), HardcopySettings{}.of(1));
}

TEST_F(HardcopyTest, AFailedSaveOfTheOptionsLeavesTheOldFile) {
    kit.push(Step::ok());
    EXPECT_FALSE(hc.saveOptions((dir / "missing" / "a.opt").string()));
    EXPECT_THAT(kit.transcriptText(),
                HasSubstr("text=\"The hardcopy options could not be saved to\\r" + (dir / "missing" / "a.opt").string()));
    EXPECT_EQ(kit.takeError(), kErrFile);
    // Saving over a file replaces it whole.
    writeFile(dir / "a.opt", std::string(5000, '@'));
    ASSERT_TRUE(hc.saveOptions((dir / "a.opt").string()));
    EXPECT_THAT(readFile(dir / "a.opt"), StartsWith("hardcopy-options 1\n"));
    // The old contents are longer than the options text, so a file written over in place without
    // being cut would still end in these signs.
    EXPECT_EQ(readFile(dir / "a.opt").find('@'), std::string::npos);
}

// ---------------------------------------------------------------- the dialogs

TEST_F(HardcopyTest, TheDevicesDialogChoosesTheDriver) {
    // Steps are queued before the dialog is opened and are carried out while it runs. Selections
    // count from 1, so a driver's number is also its row in the list.
    kit.push({Step::select(kDevicesDialog, kDevicesList, kDriverDxf), Step::modal(kDevicesDialog, kOk)});
    EXPECT_TRUE(hc.devicesDialog());
    EXPECT_EQ(hc.driver(), kDriverDxf);
    const DialogModel* m = kit.dialogState(kDevicesDialog);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getOptions(kDevicesList).size(), 12U);
    // The texts are indexed from 0, so index 9 is the row of driver 10, the printer.
    EXPECT_EQ(m->getOptions(kDevicesList)[9], "Printer");

    // Button 2 cancels. The row picked before it is dropped, and the DXF driver chosen earlier
    // stays.
    kit.push({Step::select(kDevicesDialog, kDevicesList, kDriverHpgl), Step::modal(kDevicesDialog, 2)});
    EXPECT_FALSE(hc.devicesDialog());
    EXPECT_EQ(hc.driver(), kDriverDxf);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(HardcopyTest, TheOptionsDialogWorksInThePlotUnit) {
    hc.selectDriver(kDriverBitImage);
    // Inches: the papers and the pen width shown in inches, a custom page
    // typed in inches kept in millimetres.
    kit.push({Step::select(kOptionsDialog, kOptionsPaper, kCustomPaper + 1),
              Step::type(kOptionsDialog, kOptionsWidth, "4"), Step::type(kOptionsDialog, kOptionsHeight, "5"),
              Step::check(kOptionsDialog, kOptionsPortrait, true), Step::check(kOptionsDialog, kOptionsMono, true),
              Step::type(kOptionsDialog, kOptionsResolution, "72"), Step::type(kOptionsDialog, kOptionsPen, "0.01"),
              Step::modal(kOptionsDialog, kOk)});
    // The paper was picked as kCustomPaper + 1 because rows count from 1 while the paper index
    // counts from 0. The typed numbers are in the unit passed here.
    ASSERT_TRUE(hc.optionsDialog(PlotUnit::Inches));
    const DialogModel* m = kit.dialogState(kOptionsDialog);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getText(kOptionsUnit), "Sizes are in inches.");
    EXPECT_EQ(m->getOptions(kOptionsPaper)[0], "A4 (8.268 x 11.693)");
    EXPECT_EQ(m->caption(), "BMP or PCX bit image Options");
    const DriverOptions& o = hc.settings().of(kDriverBitImage);
    EXPECT_EQ(o.paper, kCustomPaper);
    // 4 inches are 4 x 25.4 = 101.6 mm and 5 inches are 127 mm. The pen of 0.01 inch becomes 0.254
    // mm in the same way.
    EXPECT_NEAR(o.customWidth, 101.6, 1e-9);
    EXPECT_NEAR(o.customHeight, 127.0, 1e-9);
    EXPECT_EQ(o.orientation, Orientation::Portrait);
    EXPECT_FALSE(o.colour);
    EXPECT_EQ(o.resolution, 72);
    EXPECT_NEAR(o.penWidth, 0.254, 1e-6);
    // 4 inches at 72 dots per inch give 288 pixels and 5 inches give 360, so a portrait custom
    // page keeps its width and height as typed.
    EXPECT_EQ(imageSizeOf(o).width, 288);
    EXPECT_EQ(imageSizeOf(o).height, 360);

    // Points: a pen of 2 points; a pen too wide is refused with a box and the
    // dialog shown again; cancel keeps what was there.
    kit.push({Step::type(kOptionsDialog, kOptionsPen, "2"), Step::modal(kOptionsDialog, kOk)});
    ASSERT_TRUE(hc.optionsDialog(PlotUnit::Points));
    EXPECT_NEAR(hc.settings().of(kDriverBitImage).penWidth, 2 * 25.4 / 72, 1e-6);
    kit.push({Step::type(kOptionsDialog, kOptionsPen, "100"), Step::modal(kOptionsDialog, kOk), Step::ok(),
              Step::type(kOptionsDialog, kOptionsResolution, "5000"), Step::type(kOptionsDialog, kOptionsPen, "1"),
              Step::modal(kOptionsDialog, kOk), Step::ok(), Step::modal(kOptionsDialog, 2)});
    // The steps pass through two refusals. The pen of 100 mm is above the limit of 10; it is then
    // replaced by a valid 1, so that the second OK stops at the resolution of 5000. Each box takes
    // one ok step, and the cancel ends the dialog.
    EXPECT_FALSE(hc.optionsDialog(PlotUnit::Millimetres));
    EXPECT_THAT(kit.transcriptText(), HasSubstr("box \"Hardcopy Options\" icon=exclamation buttons=ok default=1 "
                                                "text=\"The pen width must be a number from 0 to 10.0 millimetres.\""));
    EXPECT_THAT(kit.transcriptText(),
                HasSubstr("text=\"The resolution must be a whole number from 30 to 1200 dots per inch.\""));
    // The valid pen of 1 mm was typed but is not kept either: the width is still the 2 points,
    // about 0.706 mm, accepted by the dialog before.
    EXPECT_NEAR(hc.settings().of(kDriverBitImage).penWidth, 2 * 25.4 / 72, 1e-6);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(HardcopyTest, TheResolutionIsOnlyForImages) {
    hc.selectDriver(kDriverHpgl);
    // The dialog is opened and cancelled just to have its state to look at. dialogState() still
    // gives the fields after the dialog has closed.
    kit.push(Step::modal(kOptionsDialog, 2));
    EXPECT_FALSE(hc.optionsDialog(PlotUnit::Centimetres));
    EXPECT_EQ(kit.dialogState(kOptionsDialog)->getState(kOptionsResolution), FieldState::Greyed);
    // Typing into it is refused as the user could not.
    kit.push({Step::type(kOptionsDialog, kOptionsResolution, "300"), Step::modal(kOptionsDialog, kOk)});
    // The script error comes out through optionsDialog() itself, which ends the dialog before its
    // OK step. So this check stands last in the test.
    EXPECT_THROW(hc.optionsDialog(PlotUnit::Centimetres), ScriptError);
}

// ---------------------------------------------------------------- units and images

TEST(HardcopyUnits, UnitsConvertAndTheSystemsUnitIsOneOfThem) {
    // Millimetres are the base of both conversions: 25.4 mm are 1 inch, 72 points or 2.54 cm.
    EXPECT_DOUBLE_EQ(toUnit(25.4, PlotUnit::Inches), 1.0);
    EXPECT_DOUBLE_EQ(toUnit(25.4, PlotUnit::Points), 72.0);
    EXPECT_DOUBLE_EQ(toUnit(25.4, PlotUnit::Centimetres), 2.54);
    EXPECT_DOUBLE_EQ(fromUnit(2.54, PlotUnit::Centimetres), 25.4);
    EXPECT_EQ(plotUnitOf(1), PlotUnit::Inches);
    // Numbers that name no unit, such as -1, fall back to the system's unit instead of failing.
    EXPECT_EQ(plotUnitOf(4), PlotUnit::System);
    EXPECT_EQ(plotUnitOf(-1), PlotUnit::System);
    const PlotUnit system = resolvedUnit(PlotUnit::System);
    // The answer depends on the machine the test runs on, so both are accepted. What matters is
    // that the result is a real unit and not System again.
    EXPECT_TRUE(system == PlotUnit::Millimetres || system == PlotUnit::Inches);
    EXPECT_EQ(unitName(PlotUnit::Centimetres), "centimetres");
}

TEST(HardcopyImages, APageAndAResolutionGiveTheImagesSizeWithinTheLimit) {
    DriverOptions o;  // A4 landscape
    o.resolution = 100;
    // 297 / 25.4 x 100 is 1169.3 and 210 / 25.4 x 100 is 826.8, which round to 1169 and 827.
    // Landscape puts the longer side across.
    EXPECT_EQ(imageSizeOf(o).width, 1169);
    EXPECT_EQ(imageSizeOf(o).height, 827);
    o.paper = kCustomPaper;
    o.customWidth = 2000;
    o.customHeight = 2000;
    o.resolution = 1200;
    const ImageSize big = imageSizeOf(o);
    // A 2000 mm square at 1200 dots per inch would be about 94488 pixels a side, nearly 9 thousand
    // million in all. The product is taken in double so that it cannot overflow an int, and the
    // small factor allows for rounding of the sides.
    EXPECT_LE(static_cast<double>(big.width) * big.height, kMaxImagePixels * 1.001);
    // The limit is met by lowering the resolution, and the image reports the value really used.
    EXPECT_LT(big.dotsPerInch, 1200);
}

TEST(HardcopyImages, TheEncodersWriteTheirHeadersAndRuns) {
    // Three pixels across, two down: white, red, blue / black, black, black.
    const std::vector<unsigned char> rgb = {255, 255, 255, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::string bmp = encodeBmp(3, 2, rgb, 96);
    // The headers take 54 bytes. A row of three pixels is 9 bytes, padded to a multiple of four,
    // so 12, and there are two rows.
    ASSERT_EQ(bmp.size(), 54U + 2 * 12);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The bottom row first, blue-green-red, padded to 12 bytes.
    EXPECT_EQ(bmp.substr(54, 12), std::string(12, '\0'));
    // The top row comes second, at 54 + 12 = 66: white, then red as 00 00 FF, then blue as FF 00
    // 00. The length is given because the literal holds NUL bytes that would otherwise end it.
    EXPECT_EQ(bmp.substr(66, 9), std::string("\xff\xff\xff\x00\x00\xff\xff\x00\x00", 9));
    const std::string pcx = encodePcx(3, 2, rgb, 96);
    // Plain char may be signed, so the byte is made unsigned before it is compared with a number.
    EXPECT_EQ(static_cast<unsigned char>(pcx[0]), 0x0A);
    EXPECT_EQ(pcx[65], 3);  // planes
    // Three pixels need three bytes in each plane, and a PCX line must have an even length, so one
    // byte of padding makes it four.
    EXPECT_EQ(pcx[66], 4);  // bytes of a plane's line (even)
    // Row 1, red plane: 255 255 0 0 -> two runs; 255 is above 0xC0 so always a run.
    EXPECT_EQ(pcx.substr(128, 4), std::string("\xc2\xff\xc2\x00", 4));
}

}  // namespace
}  // namespace kit
