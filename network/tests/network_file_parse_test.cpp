// The two passes of the network file reader on plain text, without the kit,
// the services or a network: what each finds, and where it stops.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "network/network_file_data.h"
#include "services/fortran_read.h"

namespace qavo::netfile {
namespace {

// Replaces the first occurrence of each placeholder and leaves a text without them alone. A file
// that cannot be opened yields an empty text, which shows up as failed expectations in the caller.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QAVO_TEST_DATA) + "/network/netfile/" + name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* mark : {"@DATA@", "@RESULTS@"}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, std::string(mark).size(), std::string(mark) == "@DATA@" ? "/d/" : "/r/");
    }
    return text;
}

Header header(const std::string& text) {
    fortran::ListReader in(text);
    return readHeader(in);
}

// Starts a reader of its own at the top of the text, so the second pass does not continue where
// the first ended, and its line numbers count from the start of the file. The version must come
// from the first pass.
Contents contents(const std::string& text, int version) {
    fortran::ListReader in(text);
    return readContents(in, version);
}

TEST(NetworkFileParse, BothPassesOfAWholeFile) {
    const std::string text = fixture("H1V1.NET");
    const Header h = header(text);
    ASSERT_TRUE(h.period);
    EXPECT_EQ(h.name, "H1");
    EXPECT_EQ(h.version, 1);
    // The folder is padded with blanks, hence the comparison of four characters, the last being
    // the first blank.
    EXPECT_EQ(h.dataFolder.value().substr(0, 4), "/d/ ");
    EXPECT_EQ(h.resultFolder.value().substr(0, 4), "/r/ ");
    EXPECT_EQ(h.period->startYear, 1920);
    EXPECT_EQ(h.period->endYear, 1924);
    EXPECT_FALSE(h.errorLine);

    const Contents c = contents(text, h.version);
    EXPECT_FALSE(c.errorLine);
    ASSERT_EQ(c.modules.size(), 3u);
    EXPECT_EQ(c.modules[1].code, "CR");
    EXPECT_EQ(c.modules[1].number, 12);
    // Lines are counted from 1 over the whole file, not within the module list, where this is the
    // second entry.
    EXPECT_EQ(c.modules[1].line, 8);
    ASSERT_EQ(c.stations.size(), 1u);
    EXPECT_EQ(c.stations[0].route, 2);
    EXPECT_EQ(c.stations[0].name, "Weir A              ");
    EXPECT_EQ(c.stations[0].file, "GAUGE.OBS");
    ASSERT_EQ(c.routes.size(), 4u);
    EXPECT_EQ(c.routes[3].route, 7);
    EXPECT_EQ(c.routes[3].up, 0);
    EXPECT_EQ(c.routes[3].down, 2);
    ASSERT_EQ(c.summary.size(), 3u);
    EXPECT_EQ(c.summary[2].code, "RV");
    EXPECT_EQ(c.summary[2].number, 13);
}

// A pass that cannot read a line keeps what it read before it.
TEST(NetworkFileParse, APassStopsAtTheLineItCannotRead) {
    std::string text = fixture("H1V1.NET");
    // Spoils the second route with text of the same length, 18 characters. Should the fixture lose
    // that line, find returns npos and replace throws, so the test cannot pass on an unspoiled
    // text.
    text.replace(text.find("     2     2     3"), 18, "     2     x     3");
    // The first pass still succeeds because it ends with the years, which come before the routes.
    const Header h = header(text);
    EXPECT_FALSE(h.errorLine);
    const Contents c = contents(text, h.version);
    EXPECT_EQ(c.errorLine, 16);
    EXPECT_EQ(c.modules.size(), 3u);
    EXPECT_EQ(c.stations.size(), 1u);
    EXPECT_EQ(c.routes.size(), 1u);
    EXPECT_TRUE(c.summary.empty());

    // The first pass ends at the end of the file with the line after it.
    const Header cut = header("H1   1\n/d/\n/r/\n");
    EXPECT_EQ(cut.errorLine, 4);
    EXPECT_TRUE(cut.resultFolder);
    EXPECT_FALSE(cut.period);
}

// Counts beyond any file end at its end; none overflows.
TEST(NetworkFileParse, HugeCountsEndAtTheEndOfTheFile) {
    for (const char* count : {"2147483647", "-2147483648", "1888888888"}) {
        const std::string modules = std::string("H1   1\n/d/\n/r/\nN\nN\n") + count + "\n";
        const Header h = header(modules);
        EXPECT_FALSE(h.period) << count;
        // A module count of 0 lets the reader get as far as the station count, so the same extreme
        // values are tried in both places.
        const std::string stations = std::string("H1   1\n/d/\n/r/\nN\nN\n   0\n") + count + "\n";
        EXPECT_FALSE(header(stations).period) << count;
        // A huge station count runs into the year line and the end of the text; the negative one
        // skips the stations, reads the years and then finds no routes. Both end with an error
        // line.
        const Contents c = contents(stations + "1920 1924\n", 1);
        EXPECT_TRUE(c.errorLine) << count;
    }
    // A negative count reads nothing and goes on.
    const Header h = header("H1   1\n/d/\n/r/\nN\nN\n  -5\n  -1\n1920 1924\n");
    ASSERT_TRUE(h.period);
    EXPECT_EQ(h.period->endYear, 1924);
}

TEST(NetworkFileParse, TheFileVersion) {
    struct Case {
        const char* header;
        const char* name;
        int version;
    } const cases[] = {
        {"H1   1", "H1", 1}, {"h1   2", "H1", 2}, {"H1", "H1", 0},     {"H1  x1", "H1", 1},
        {"H1 1 2", "H1", 0}, {"ABC 12", "ABC", 12}, {"H1 ", "", 1}, {"  7    ", "XY", 7},
    };
    // The name is matched without regard to case. No number after it, or two of them, gives 0;
    // letters before the digit do no harm ("H1  x1" gives 1). With an empty name the 1 of "H1 "
    // itself counts as the version.
    for (const Case& c : cases) EXPECT_EQ(fileVersion(c.header, c.name), c.version) << c.header;
}

}  // namespace
}  // namespace qavo::netfile
