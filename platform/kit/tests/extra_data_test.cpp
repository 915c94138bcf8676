// Parsing the extra data of dialogs.
#include <gtest/gtest.h>

#include "kit/resources.h"

namespace kit {
namespace {

// Checks how parseExtraData turns the sectioned text that goes with a dialog into maps keyed by
// control id. Good texts go through the parse helper, which fails the test with the parser's
// message if nothing comes back. Several sections hold entries that run over more than one line,
// so many cases are about where an entry ends: at its count, at the next header or at the end of
// the text. Faulty texts call the parser directly and check that its message names the right line.
const std::string kHeaders = "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n";

// On a failed parse this records the failure and returns an empty record, so the caller never
// reads an optional without a value.
ExtraData parse(const std::string& text) {
    std::string error;
    auto d = parseExtraData(text, &error);
    EXPECT_TRUE(d.has_value()) << error;
    return d.value_or(ExtraData{});
}

TEST(ExtraData, AllHeadersWithoutEntriesAndTheEmptyText) {
    // No header is required: an empty text and one of blank lines are as valid as the eight bare
    // headers.
    for (const std::string& text : {kHeaders, std::string(), std::string("\r\n\r\n")}) {
        ExtraData d = parse(text);
        EXPECT_TRUE(d.checks.empty() && d.menus.empty() && d.tabs.empty() && d.ranges.empty() && d.grids.empty() &&
                    d.colours.empty() && d.lengths.empty());
    }
}

TEST(ExtraData, ChecksOfDialog174) {
    ExtraData d = parse("[Checks]\r\n1190 1\r\n1202 1\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n"
                        "[Grids]\r\n[Colours]\r\n[Lengths]\r\n");
    EXPECT_EQ(d.checks, (std::map<int, int>{{1190, 1}, {1202, 1}}));
}

TEST(ExtraData, TabsOfDialog123) {
    // The entry reads as tab control 1060 with 3 pages, starting at page 122, and is followed by a
    // line per page with its dialog id and label. A label may contain blanks, and quotes around it
    // are dropped.
    ExtraData d = parse("[Checks]\r\n[Menus]\r\n[Tabs]\r\n1060 3 122\r\n122 Global\r\n120 Module Sequence\r\n"
                        "131 \"Summary\"\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n");
    ASSERT_EQ(d.tabs.count(1060), 1u);
    const auto& t = d.tabs.at(1060);
    EXPECT_EQ(t.initial, 122);
    ASSERT_EQ(t.pages.size(), 3u);
    EXPECT_EQ(t.pages[0].dialog, 122);
    EXPECT_EQ(t.pages[0].label, "Global");
    EXPECT_EQ(t.pages[1].dialog, 120);
    EXPECT_EQ(t.pages[1].label, "Module Sequence");
    EXPECT_EQ(t.pages[2].dialog, 131);
    EXPECT_EQ(t.pages[2].label, "Summary");
}

TEST(ExtraData, GridOfDialog115WithRowLabels) {
    // "1031 12 2 119" means 12 columns, 2 rows and template 119. A line with a single number after
    // it gives the label width, 75, and then up to one label per row follows; after two labels the
    // next line is a new entry.
    ExtraData d = parse("[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n1044 0 0.34028E+039\r\n[Trackbars]\r\n"
                        "[Grids]\r\n1031 12 2 119\r\n75\r\nEvaporation (mm)\r\nPan Factor\r\n1032 3 100 120\r\n"
                        "[Colours]\r\n[Lengths]\r\n");
    const auto& g = d.grids.at(1031);
    EXPECT_EQ(g.columns, 12);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.templateDialog, 119);
    EXPECT_EQ(g.rowLabelWidth, 75);
    EXPECT_EQ(g.rowLabels, (std::vector<std::string>{"Evaporation (mm)", "Pan Factor"}));
    // a grid entry without labels right after the labels of the first
    const auto& h = d.grids.at(1032);
    EXPECT_EQ(h.rows, 100);
    // With no width line after the entry, the width is 0 and there are no labels.
    EXPECT_EQ(h.rowLabelWidth, 0);
    EXPECT_TRUE(h.rowLabels.empty());
    EXPECT_DOUBLE_EQ(d.ranges.at(1044).minimum, 0.0);
    EXPECT_DOUBLE_EQ(d.ranges.at(1044).maximum, 0.34028E+039);
}

TEST(ExtraData, GridRowLabelsEndAtTheNextHeader) {
    // The grid has 12 rows but one label. The header ends the labels, and the list is left at one,
    // not filled up to 12.
    ExtraData d = parse("[Grids]\n1212 1 12 181\n150\nFirst\n[Colours]\n");
    EXPECT_EQ(d.grids.at(1212).rowLabelWidth, 150);
    EXPECT_EQ(d.grids.at(1212).rowLabels, (std::vector<std::string>{"First"}));
    ExtraData e = parse("[Grids]\n1212 1 12 181\n[Colours]\n");
    EXPECT_EQ(e.grids.at(1212).rowLabelWidth, 0);
}

TEST(ExtraData, ColoursOfDialog120AndLengthsOfDialog180) {
    // Cuts the headers off before [Colours], so that section and [Lengths] appear once, with their
    // entries.
    ExtraData d = parse(kHeaders.substr(0, kHeaders.find("[Colours]")) +
                        "[Colours]\r\n1057 256 256 256 255 255 255\r\n[Lengths]\r\n1214 6\r\n1030 100\r\n");
    const auto& c = d.colours.at(1057);
    // The first three numbers of an entry are the foreground, the last three the background.
    EXPECT_EQ(std::vector<int>(c.fg, c.fg + 3), (std::vector<int>{256, 256, 256}));
    EXPECT_EQ(std::vector<int>(c.bg, c.bg + 3), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(d.lengths, (std::map<int, int>{{1214, 6}, {1030, 100}}));
}

// A list of 5 options whose last line is blank keeps 5 options; trailing
// blanks of options are dropped; LF alone ends lines as well.
TEST(ExtraData, MenusWithABlankLastOption) {
    // The doubled line end after "Fourth" is the blank fifth option. The count of 5 makes it part
    // of the list, and 1301 then starts a new entry.
    for (const char* eol : {"\r\n", "\n"}) {
        std::string e = eol;
        ExtraData d = parse("[Checks]" + e + "[Menus]" + e + "1300 5 2" + e + "First" + e + "Second   " + e +
                            "Third" + e + "Fourth" + e + e + "1301 2 0" + e + "  indented" + e + "x" + e + "[Tabs]" +
                            e);
        const auto& m = d.menus.at(1300);
        EXPECT_EQ(m.count, 5);
        EXPECT_EQ(m.initial, 2);
        EXPECT_EQ(m.options, (std::vector<std::string>{"First", "Second", "Third", "Fourth", ""}));
        // Blanks in front of an option are kept; only those behind it go.
        EXPECT_EQ(d.menus.at(1301).options, (std::vector<std::string>{"  indented", "x"}));
    }
    // Options cut short by the next header or the end are blank.
    ExtraData d = parse("[Menus]\r\n1300 3 0\r\nOnly\r\n[Tabs]\r\n");
    // The count is honoured even when lines run out: 3 options with one line given become "Only"
    // and two blanks.
    EXPECT_EQ(d.menus.at(1300).options, (std::vector<std::string>{"Only", "", ""}));
    ExtraData end = parse("[Menus]\r\n1300 2 1\r\nOnly\r\n");
    EXPECT_EQ(end.menus.at(1300).options, (std::vector<std::string>{"Only", ""}));
}

TEST(ExtraData, MalformedTextsAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"1190 1\r\n", "line 1"},                           // entry before a header
        {"[Checks]\r\n1190\r\n", "line 2"},                 // state missing
        {"[Checks]\r\n1190 on\r\n", "line 2"},
        {"[Checks]\r\n[Buttons]\r\n", "line 2"},            // no such section
        {"[Menus]\r\n1300 2 3\r\na\r\nb\r\n", "line 2"},    // initial past the count
        {"[Menus]\r\n1300 -1 0\r\n", "line 2"},
        {"[Tabs]\r\n1060 3 122\r\n122 Global\r\n[Ranges]\r\n", "line 2"},  // pages missing
        {"[Tabs]\r\n1060 1 122\r\nGlobal\r\n", "line 3"},   // page line without an id
        {"[Ranges]\r\n1044 0\r\n", "line 2"},
        {"[Ranges]\r\n1044 low high\r\n", "line 2"},
        {"[Grids]\r\n1031 12 2\r\n", "line 2"},
        {"[Colours]\r\n1057 256 256 256\r\n", "line 2"},
        {"[Lengths]\r\n\r\n1214 six\r\n", "line 3"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The optional must be empty, and the message is searched for the line alone, so its
        // wording may change.
        EXPECT_FALSE(parseExtraData(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ExtraData, TrackbarEntriesAreIgnoredAndHeadersAnyCase) {
    // The trackbar entry is passed over without an error, and parsing goes on with the section
    // after it.
    ExtraData d = parse("[TRACKBARS]\r\n1 2 3\r\n[lengths]\r\n1214 6\r\n");
    EXPECT_EQ(d.lengths.at(1214), 6);
}

}  // namespace
}  // namespace kit
