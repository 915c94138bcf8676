// The pen plotter: the recording device's lines, the files of the libplot
// devices (HP-GL read back by hp2xx, PostScript), a failed write that keeps
// the old file, and the print queue reached with an argument vector.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "plotter/libplot.h"
#include "plotter/recording.h"

namespace qavo::plotter {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Drives both backends through the Plotter interface with one shared drawing and checks what comes
// out. The recording device is compared line by line, while the libplot files are searched for
// marks of their format and, for HP-GL, converted by hp2xx. Tests that write files work in a
// temporary folder of their own, which lets them count its entries to find leftovers. The print
// queue is played by small shell scripts, so no real lp is needed.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Folder {
public:
    Folder() {
        // mkdtemp replaces the six X in place with a unique ending, so it needs a string it can
        // write to.
        std::string pattern = (fs::temp_directory_path() / "plotter-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() {
        // With an error code remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A small plot with every kind of call.
void draw(Plotter& p) {
    p.pen(0);
    // The frame lies 0.2 inches inside the 10 by 7.5 page, hence 9.8 and 7.3; the pen goes there
    // raised, then four strokes close the rectangle.
    p.move(0.2, 0.2, false);
    p.move(9.8, 0.2, true);
    p.move(9.8, 7.3, true);
    p.move(0.2, 7.3, true);
    p.move(0.2, 0.2, true);
    p.pen(14);
    // The quotes inside the text exercise the escaping of the recording device.
    p.text(5.0, 6.5, 0.22, 0.0, "MONTHLY \"HYDROGRAPHS\"", Align::Centre);
    p.pen(11);
    p.text(0.6, 3.0, 0.12, 90.0, "MONTHLY FLOW - Mm3", Align::Centre);
    p.number(1.3, 0.9, 0.1, 0.0, 12.345, 2, Align::Right);
    // The value rounds to -0.0, which must be written 0.0. The alignment left out comes from the
    // default in Plotter, since the overrides declare none.
    p.number(2.3, 0.9, 0.1, 0.0, -0.001, 1);
    p.pen(12);
    p.bar(2.0, 1.2, 0.3, 2.5, Fill::Solid);
    p.pen(9);
    // Solid and hatched bars take separate branches in the libplot device, so both are drawn.
    p.bar(2.3, 1.2, 0.3, 1.5, Fill::Hatched);
}

TEST(Recording, WritesEveryCallAsALine) {
    // The queue is switched off so that the refused form of the print line is covered.
    RecordingBackend backend({.display = true, .printQueue = false});
    auto screen = backend.openScreen({97, 0});
    ASSERT_NE(screen, nullptr);
    draw(*screen);
    EXPECT_TRUE(screen->end());
    Folder dir;
    const fs::path plotFile = dir.path() / "ABCMH12.PLT";
    auto file = backend.openFile(Output::Hpgl, {30, 10}, plotFile.string());
    ASSERT_NE(file, nullptr);
    file->pen(3);
    EXPECT_TRUE(file->end());
    // The file holds only the plot's own calls: the open line goes to the backend's log alone.
    EXPECT_EQ(readFile(plotFile), "pen 3\nend\n");
    EXPECT_FALSE(backend.print("out/ABCMH12.PS"));
    // Both plots and the print share one log, so this also fixes their order.
    EXPECT_EQ(backend.calls(),
              "open screen device=97 port=0\n"
              "pen 0\n"
              "move 0.2000 0.2000 up\n"
              "move 9.8000 0.2000 down\n"
              "move 9.8000 7.3000 down\n"
              "move 0.2000 7.3000 down\n"
              "move 0.2000 0.2000 down\n"
              "pen 14\n"
              "text 5.0000 6.5000 0.2200 0.0 centre \"MONTHLY \\\"HYDROGRAPHS\\\"\"\n"
              "pen 11\n"
              "text 0.6000 3.0000 0.1200 90.0 centre \"MONTHLY FLOW - Mm3\"\n"
              "number 1.3000 0.9000 0.1000 0.0 right 2 12.35\n"
              "number 2.3000 0.9000 0.1000 0.0 left 1 0.0\n"
              "pen 12\n"
              "bar 2.0000 1.2000 0.3000 2.5000 solid\n"
              "pen 9\n"
              "bar 2.3000 1.2000 0.3000 1.5000 hatched\n"
              "end\n"
              "open hpgl \"" + plotFile.string() + "\" device=30 port=10\n"
              "pen 3\n"
              "end\n"
              "print \"out/ABCMH12.PS\" refused\n");
}

TEST(Recording, WithoutADisplayNoWindowOpens) {
    RecordingBackend backend({.display = false, .printQueue = true});
    EXPECT_FALSE(backend.hasDisplay());
    EXPECT_EQ(backend.openScreen({97, 0}), nullptr);
    // The refused opening must not leave an open line behind.
    EXPECT_EQ(backend.calls(), "");
}

// Covers rounding up, a sign dropped when the result is zero (-0.004 gives 0.00) and kept
// otherwise (-2.5), and negative decimals taken as none.
TEST(FormatNumber, RoundsToTheDecimalsAsked) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{12.345, 2, "12.35"}, {1990.0, 0, "1990"}, {0.004, 2, "0.00"}, {-0.004, 2, "0.00"},
                 {-2.5, 1, "-2.5"},   {0.125, 3, "0.125"}, {100.0, -1, "100"}};
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value, c.decimals), c.text) << c.value;
}

TEST(Libplot, AnHpglFileReadsBackWithHp2xx) {
    Folder dir;
    const fs::path plot = dir.path() / "ABCMH12.PLT";
    auto backend = libplotBackend();
    auto p = backend->openFile(Output::Hpgl, {30, 10}, plot.string());
    ASSERT_NE(p, nullptr);
    draw(*p);
    // The file gets its final name only in end(), so it cannot be read before this.
    ASSERT_TRUE(p->end());
    const std::string hpgl = readFile(plot);
    // IN initialises an HP-GL plotter and PD lowers its pen, so the file both starts a plot and
    // draws.
    EXPECT_THAT(hpgl, HasSubstr("IN;"));
    EXPECT_THAT(hpgl, HasSubstr("PD"));
    // Nothing is left of the temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    const fs::path svg = dir.path() / "read.svg";
    // The quotes keep each path one word for the shell that std::system starts. The test needs
    // hp2xx on PATH.
    const std::string command = "hp2xx -q -m svg -f '" + svg.string() + "' '" + plot.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "hp2xx could not read " << plot;
    const std::string drawn = readFile(svg);
    EXPECT_THAT(drawn, HasSubstr("<svg"));
    // The size asks for real drawing, not just an svg element with nothing in it.
    EXPECT_GT(drawn.size(), 2000u);
}

TEST(Libplot, APostScriptFileForThePrinter) {
    Folder dir;
    const fs::path ps = dir.path() / "ABCMH12.PS";
    auto backend = libplotBackend();
    auto p = backend->openFile(Output::PostScript, {60, 0}, ps.string());
    ASSERT_NE(p, nullptr);
    draw(*p);
    ASSERT_TRUE(p->end());
    const std::string text = readFile(ps);
    // The header and the closing %%EOF comment together show that the file was written from start
    // to end.
    EXPECT_THAT(text, StartsWith("%!PS-Adobe"));
    EXPECT_THAT(text, HasSubstr("MONTHLY FLOW - Mm3"));
    EXPECT_THAT(text, HasSubstr("%%EOF"));
}

TEST(Libplot, AFileThatCannotBePutInPlaceKeepsWhatHadTheName) {
    Folder dir;
    // The name is held by a folder: the plot is written, then cannot replace it.
    const fs::path taken = dir.path() / "TAKEN.PLT";
    // The inner folder shows afterwards that the contents of the old entry were left alone.
    fs::create_directories(taken / "inside");
    auto backend = libplotBackend();
    auto p = backend->openFile(Output::Hpgl, {30, 10}, taken.string());
    ASSERT_NE(p, nullptr);
    draw(*p);
    // Writing succeeds and only the rename onto a folder fails; end() must report that and remove
    // the temporary file.
    EXPECT_FALSE(p->end());
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    // The one entry is the folder itself; a second would be a temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // A folder that does not exist gives no plotter.
    EXPECT_EQ(backend->openFile(Output::Hpgl, {30, 10}, (dir.path() / "no/such/X.PLT").string()), nullptr);
}

TEST(Libplot, NoWindowWithoutADisplay) {
    const char* saved = std::getenv("DISPLAY");
    // Copied before unsetenv, after which the pointer from getenv may no longer be valid.
    const std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    // A backend remembers its first answer about the display, so this test uses a new one and asks
    // only once the variable is gone.
    auto backend = libplotBackend();
    EXPECT_FALSE(backend->hasDisplay());
    EXPECT_EQ(backend->openScreen({97, 0}), nullptr);
    // Put back for the tests that run later in the same process.
    if (saved) setenv("DISPLAY", keep.c_str(), 1);
}

TEST(PrintQueue, LpGetsTheFileAsOneArgument) {
    Folder dir;
    const fs::path lp = dir.path() / "lp";
    const fs::path got = dir.path() / "arguments";
    {
        // The inner block closes the script before it is run: its text is then written out, and no
        // open writer stops it from being executed.
        std::ofstream script(lp);
        // Each argument goes on a line of its own, so a path that had been split would show as
        // several lines.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << got.string() << "'\n"
               << "echo request id is fake-1\n";
    }
    fs::permissions(lp, fs::perms::owner_all);
    // A name that a shell would split or expand.
    const fs::path file = dir.path() / "A B;$(x).PS";
    std::ofstream(file) << "%!PS\n";
    // A program name with a slash is run from that place without a search of PATH.
    EXPECT_TRUE(sendToPrintQueue(file.string(), lp.c_str()));
    EXPECT_EQ(readFile(got), file.string() + "\n");

    const fs::path refusing = dir.path() / "refusing-lp";
    std::ofstream(refusing) << "#!/bin/sh\necho 'lp: Error - No default destination.' >&2\nexit 1\n";
    fs::permissions(refusing, fs::perms::owner_all);
    // The script runs but exits with 1, which counts as a refusal.
    EXPECT_FALSE(sendToPrintQueue(file.string(), refusing.c_str()));
    // A program that cannot be started also gives false.
    EXPECT_FALSE(sendToPrintQueue(file.string(), (dir.path() / "no-such-lp").c_str()));
}

}  // namespace
}  // namespace qavo::plotter
