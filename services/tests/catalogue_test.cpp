// Access to the message catalogue: loading Tarlex.DLL on the first text
// request, texts by number, the version check, the release, and the
// "DLL Load Error" box that ends the program when the catalogue is missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "kit/headless.h"
#include "kit/transcript.h"
#include "services/catalogue.h"
#include "services/messages.h"
#include "testing/services_fixture.h"

namespace qavo {
namespace {

using kit::Step;
using kit::transcript::okBox;

// These strings are built at run time in the order they stand, so kBin has to come before the two
// constants that extend it.
const std::string kBin = QAVO_BIN_DIR;
const std::string kCatalogue = kBin + "/Tarlex.DLL";
const std::string kTestCatalogues = kBin + "/testcatalogues";

constexpr const char* kIdBelowOne = "Programming error - GetString called with an id of less than 1";
constexpr const char* kWrongVersion =
    "You are working with the wrong version of the language DLL!\r"
    "Some of the program messages may be garbled.\r"
    "Please install the latest version of the language DLL.";

// The library name goes in exactly as passed. A test must therefore hand the same spelling to
// Catalogue and to this helper, or the boxes differ. The lines are parted by a bare carriage
// return.
std::string loadErrorText(const std::string& name, int code, std::string_view reason) {
    return "Error loading the language DLL " + name + "\rError code: " + std::to_string(code) + "\r" +
           std::string(reason) + "\rThe program will now terminate.";
}

// A POSIX extended regular expression matching `text` literally.
std::string literalRegex(std::string_view text) {
    std::string out;
    for (char c : text) {
        // A path such as /tmp/a.b becomes /tmp/a\.b. Unescaped, the dot would match any character,
        // and a bracket or plus sign in a folder name would change the meaning of the pattern.
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// Pads to the 128 characters of a catalogue text, so "Ready" gets 123 blanks. The text must not be
// longer than 128, since the unsigned subtraction would wrap round to a huge count.
std::string padded(std::string_view text) { return std::string(text) + std::string(128 - text.size(), ' '); }

class CatalogueTest : public ::testing::Test {
protected:
    // The stop handed over here only counts and then returns, so a test goes on after a load
    // failure and can look at the result. The catalogue is attached to the messages once both
    // objects exist.
    explicit CatalogueTest(std::string library = kCatalogue) : lg(es, [this] { ++stops; }, std::move(library)) {
        es.attach(lg);
    }

    // Nothing is cleared here, so a second call in one test would see the earlier lines again. The
    // script check catches queued answers that no box asked for.
    void expectTranscript(const std::vector<std::string>& lines) {
        EXPECT_EQ(kit.transcript(), lines);
        EXPECT_TRUE(kit.scriptDone());
    }

    // The order of these members matters: the messages are built on the kit and the catalogue on
    // the messages, and destruction runs the other way round.
    kit::HeadlessKit kit;
    Messages es{kit};
    int stops = 0;
    Catalogue lg;
};

TEST_F(CatalogueTest, FirstTextRequestLoadsTheLibrary) {
    EXPECT_FALSE(lg.loaded());
    const FixedText text = lg.GetString(txt::kProgrammingError);
    EXPECT_TRUE(lg.loaded());
    EXPECT_EQ(text.width(), 128u);
    EXPECT_EQ(text.view(), padded("Programming Error"));
    // text() is compared without padding, while GetString() above yields the full 128 characters.
    EXPECT_EQ(lg.text(txt::kReady), "Ready");
    expectTranscript({});
    EXPECT_EQ(stops, 0);
}

TEST_F(CatalogueTest, TextsByNumber) {
    // Numbers below 1 give the programming error as the text itself, with no box, and numbers
    // without an entry give 128 blanks. The escape \xB3 is one byte, so it counts as one character
    // of the width.
    const struct {
        int id;
        std::string text;
    } cases[] = {
        {0, kIdBelowOne},
        {-5, kIdBelowOne},
        {10, ".."},  // an empty slot
        {1700, ""},  // no entry: all blank
        {1959, ""},
        {txt::kInputError, "Input Error"},
        {txt::kCatalogueVersion, "8"},
        {txt::kMonthlyAbstractionMaximum, "The maximum value for a monthly abstraction is 99.9 Mm\xB3."},
        {txt::kMonthlyHeading,
         "Route    Oct     Nov     Dec     Jan     Feb     Mar     Apr     May     Jun     Jul     Aug     Sep"},
    };
    for (const auto& c : cases) EXPECT_EQ(lg.GetString(c.id).view(), padded(c.text)) << c.id;
    expectTranscript({});
}

TEST_F(CatalogueTest, EachResultIsTheCallersOwnCopy) {
    // The three results are held together before the first is checked. With one shared buffer, all
    // of them would read "The choice".
    const FixedText first = lg.GetString(txt::kProgrammingError);
    const FixedText second = lg.GetString(txt::kInputError);
    const FixedText third = lg.GetString(txt::kTheChoice);
    EXPECT_EQ(first.trimmed(), "Programming Error");
    EXPECT_EQ(second.trimmed(), "Input Error");
    EXPECT_EQ(third.trimmed(), "The choice");
}

TEST_F(CatalogueTest, NameWithoutFolderIsFoundBesideTheProgram) {
    Catalogue beside(es);  // the default name, Tarlex.DLL: the test program lives in the bin folder
    EXPECT_EQ(beside.text(txt::kWarning), "Warning");
    // The version is asked for after a text, because LG_VERSION does not load the library by
    // itself.
    EXPECT_EQ(beside.LG_VERSION(Catalogue::kExpectedVersion), 1);
    expectTranscript({});
}

TEST_F(CatalogueTest, LoadOnlyWithANameAndOnlyOnce) {
    // The fixture's catalogue was constructed with a library name, yet LG_LOAD without a name does
    // not fall back on it. Only a text request does.
    EXPECT_EQ(lg.LG_LOAD(1), -1);        // no name, nothing loaded
    EXPECT_EQ(lg.LG_LOAD(1, "   "), -1);  // a blank name is no name
    EXPECT_FALSE(lg.loaded());
    EXPECT_EQ(lg.LG_LOAD(1, kCatalogue + "   "), 1);  // cut at its last non-blank
    EXPECT_TRUE(lg.loaded());
    EXPECT_EQ(lg.LG_LOAD(1), 1);
    // While loaded, another name is not loaded.
    EXPECT_EQ(lg.LG_LOAD(1, kBin + "/wrongversion/Tarlex.DLL"), 1);
    // The catalogue in the wrongversion folder holds "9", so a match with 8 shows that the first
    // library is still the one in use.
    EXPECT_EQ(lg.LG_VERSION(8), 1);
    expectTranscript({});
}

TEST_F(CatalogueTest, FreeAnswersWhetherALibraryWasLoaded) {
    // The answer tells whether there was something to release: 0 before the first load, 1 after
    // it, and 0 again on a repeated call.
    EXPECT_EQ(lg.LG_FREE(), 0);
    lg.GetString(txt::kProgrammingError);
    EXPECT_EQ(lg.LG_FREE(), 1);
    EXPECT_FALSE(lg.loaded());
    EXPECT_EQ(lg.LG_FREE(), 0);
    // A later text request loads it again.
    EXPECT_EQ(lg.text(txt::kSorry), "Sorry...");
    EXPECT_EQ(lg.LG_FREE(), 1);
    expectTranscript({});
}

TEST_F(CatalogueTest, VersionNeedsALoadedLibrary) {
    // With nothing loaded the answer is 0 without a box. The warning belongs to a loaded library
    // whose number differs.
    EXPECT_EQ(lg.LG_VERSION(8), 0);
    EXPECT_FALSE(lg.loaded());
    expectTranscript({});
}

// The entry is compared as a number, so " 8" passes for 8, but "8a" does not. A blank entry does
// not pass for 0 either.
TEST(CatalogueVersion, EntryTwentyNineMustHoldTheExpectedNumber) {
    const struct {
        std::string library;
        int expected;
        int result;
    } cases[] = {
        {kCatalogue, 8, 1},                                // "8"
        {kTestCatalogues + "/leadingblank/Tarlex.DLL", 8, 1},  // " 8"
        {kCatalogue, 9, 0},
        {kBin + "/wrongversion/Tarlex.DLL", 8, 0},        // "9"
        {kTestCatalogues + "/letters/Tarlex.DLL", 8, 0},  // "8a"
        {kTestCatalogues + "/blank/Tarlex.DLL", 8, 0},    // no text
        {kTestCatalogues + "/blank/Tarlex.DLL", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library + " expecting " + std::to_string(c.expected));
        kit::HeadlessKit kit;
        Messages es(kit);
        Catalogue lg(es, [] { FAIL() << "stopped"; }, c.library);
        es.attach(lg);
        // This request loads the library. Without it LG_VERSION would answer 0 with no box, and
        // the mismatch cases would fail.
        lg.GetString(txt::kProgrammingError);
        ASSERT_TRUE(lg.loaded());
        // Seeds the error string to show the side effect: a match leaves it alone, a mismatch ends
        // with it blank.
        es.ES_AddString("left over", 0);
        if (c.result == 0) kit.push(Step::ok());
        EXPECT_EQ(lg.LG_VERSION(c.expected), c.result);
        if (c.result == 1) {
            EXPECT_TRUE(kit.transcript().empty());
            EXPECT_EQ(es.errorString().trimmed(), "left over");
        } else {
            EXPECT_EQ(kit.transcript(), std::vector<std::string>{okBox("Warning", kWrongVersion)});
            EXPECT_TRUE(es.errorString().blank());
        }
        EXPECT_TRUE(kit.scriptDone());
    }
}

// The load failures with a stop that comes back, so that the whole road can
// be followed: the box, the stop, and a blank text.
TEST(CatalogueLoadFailure, ShowsTheReasonAndStops) {
    test::TempFolder temp;
    const std::string text = temp.write("Tarlex.DLL", "1\tProgramming Error\n");
    std::string whole = test::readPath(kCatalogue);
    // The first half of the real library begins like a library but cannot be loaded, and is
    // reported with code 5 just like the plain text file.
    const std::string truncated = temp.write("Truncated.DLL", whole.substr(0, whole.size() / 2));
    const struct {
        std::string library;
        int code;
        const char* reason;
    } cases[] = {
        {truncated, 5, "Not a DLL."},
        {temp.file("Missing.DLL"), 2, "File not found."},
        {"NoSuchCatalogue.DLL", 2, "File not found."},
        {text, 5, "Not a DLL."},
        {kTestCatalogues + "/fixtures/libtarlex_fixture_nosymbol.so", 5, "Not a DLL."},
        {kTestCatalogues + "/fixtures/libtarlex_fixture_needsdep.so", 31, "Rarer error - Look it up."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        kit::HeadlessKit kit({Step::ok()});
        Messages es(kit);
        int stops = 0;
        Catalogue lg(es, [&] { ++stops; }, c.library);
        es.attach(lg);
        // The counting stop returns, so GetString carries on after the box and has to hand back a
        // blank text of the usual width.
        const FixedText result = lg.GetString(txt::kProgrammingError);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(lg.loaded());
        EXPECT_TRUE(result.blank());
        EXPECT_EQ(result.width(), 128u);
        EXPECT_EQ(kit.transcript(),
                  std::vector<std::string>{okBox("DLL Load Error", loadErrorText(c.library, c.code, c.reason))});
        EXPECT_TRUE(kit.scriptDone());
    }
}

// Through the real road: the default stop ends the process at once with
// status 1 right after the box.
void requestTextFrom(const std::string& library) {
    // The death test compares what the child process writes to stderr, so the transcript must be
    // echoed; kept in memory it would be lost with the child.
    kit::HeadlessKit kit({Step::ok()}, kit::HeadlessOptions{.echo = true, .spoolDir = {}});
    Messages es(kit);
    // An empty function in place of the stop selects the default one, which ends the process.
    Catalogue lg(es, {}, library);
    es.attach(lg);
    lg.GetString(txt::kProgrammingError);
    // Reached only if the stop came back. The extra line then spoils the pattern, and status 0
    // spoils the expected exit code.
    std::fprintf(stderr, "still running\n");
    std::exit(0);
}

TEST(CatalogueDeathTest, MissingLibraryEndsTheProgram) {
    test::TempFolder temp;
    const std::string missing = temp.file("Tarlex.DLL");
    const std::string box = okBox("DLL Load Error", loadErrorText(missing, 2, "File not found."));
    // The pattern is tied to the end of the output, with at most one newline after the box, so
    // anything printed later fails the match.
    EXPECT_EXIT(requestTextFrom(missing), ::testing::ExitedWithCode(1), literalRegex(box) + "\n?$");
}

TEST(CatalogueDeathTest, FileThatIsNoLibraryEndsTheProgram) {
    test::TempFolder temp;
    const std::string text = temp.write("Tarlex.DLL", "29\t8\n");
    const std::string box = okBox("DLL Load Error", loadErrorText(text, 5, "Not a DLL."));
    EXPECT_EXIT(requestTextFrom(text), ::testing::ExitedWithCode(1), literalRegex(box) + "\n?$");
}

}  // namespace
}  // namespace qavo
