// The route flow files: defined flows read with their gaps, bad input, the
// same-file rules, the monthly tables written (golden files), the summary
// line and the "Save Route Flows" dialog.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "resources/ids/route_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "routes_test_support.h"
#include "testing/child_process.h"
#include "services/fortran.h"

namespace qavo::routetest {
namespace {

using kit::Step;

// The value of year y, month m of the defined flows fixtures.
float fixtureValue(int year, int month) {
    return static_cast<float>(year - 1900) + static_cast<float>(month) / 100.0f;
}

class RouteFilesTest : public RoutesTest {
protected:
    RouteFilesTest() {
        period(1920, 1924);
        network();
    }

    static std::string fixture(std::string_view name) { return (dataDir() / std::string(name)).string(); }

    // The defined flows of route r in year y hold the fixture's values
    // (both series), or 0.0 when `zero`.
    void expectYear(int r, int year, bool zero) {
        for (int m = 1; m <= 12; ++m) {
            const int p = (year - 1920) * 12 + m;
            const float want = zero ? 0.0f : fixtureValue(year, m);
            EXPECT_NEAR(rt.RT_GetValue(r, p, 1), want, 1e-4) << "year " << year << " month " << m;
            EXPECT_NEAR(rt.RT_GetValue(r, p, 2), want, 1e-4) << "year " << year << " month " << m;
        }
    }
    // A warning of the defined flows file of route r.
    static std::string warning(int r, const std::string& file, const std::string& what) {
        return okBox("Warning", "Route number: " + std::to_string(r) + "\rThe defined flows file " + file + "\r" + what);
    }
};

TEST_F(RouteFilesTest, YearsOutsideThePeriodArePassedOver) {
    EXPECT_EQ(rt.RT_Read(1, fixture("FULL.FLO")), 1);
    expectTranscript({kReading, kReady});
    for (int y = 1920; y <= 1924; ++y) expectYear(1, y, false);
    EXPECT_EQ(rt.RT_HasDefFlows(1), 3);
    EXPECT_EQ(rt.RT_GetFileName(1).trimmed(), fixture("FULL.FLO"));
    EXPECT_EQ(rt.RT_GetCount(), 1);
    // Nothing of 1925 or later was stored.
    EXPECT_EQ(rt.RT_GetValue(1, 61), 0.0f);
}

TEST_F(RouteFilesTest, Gaps) {
    struct Case {
        const char* file;
        std::vector<int> zeroYears;
        std::vector<std::string> warnings;  // the texts after the file name
    };
    const Case cases[] = {
        {"LEAD.FLO", {1920, 1921}, {"has no data for the years from 1920 to 1921."}},
        {"MID.FLO",
         {1922, 1923, 1924},
         {"has no data for the year 1922.", "has no data for the years from 1922 to 1924."}},
        {"TRAIL.FLO", {1923, 1924}, {"has no data for the years from 1923 to 1924."}},
        {"AFTER.FLO", {1920, 1921, 1922, 1923, 1924}, {"has no data for the years from 1920 to 1924."}},
        {"LETTERS.FLO", {1921, 1922, 1923, 1924}, {"has no data for the years from 1921 to 1924."}},
        {"EMPTY.FLO", {1920, 1921, 1922, 1923, 1924}, {"has no data for the years from 1920 to 1924."}},
    };
    int r = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ++r;
        // Values of an earlier reading are replaced in every period of the simulation.
        route(r);
        for (int p = 1; p <= 60; ++p) {
            ASSERT_EQ(rt.RT_SetValue(r, p, 99.0f), 1);
        }
        kit.clearTranscript();
        std::vector<std::string> want;
        for (const std::string& w : c.warnings) want.push_back(warning(r, fixture(c.file), w));
        script(want);
        EXPECT_EQ(rt.RT_Read(r, fixture(c.file)), 1);
        expectBoxes(want);
        for (int y = 1920; y <= 1924; ++y) {
            const bool zero = std::find(c.zeroYears.begin(), c.zeroYears.end(), y) != c.zeroYears.end();
            expectYear(r, y, zero);
        }
        EXPECT_EQ(rt.RT_HasDefFlows(r), 3);
        // Nothing was written past the simulation period.
        EXPECT_EQ(rt.RT_GetValue(r, 61), 0.0f);
        EXPECT_EQ(rt.RT_GetValue(r, 1800), 0.0f);
    }
}

// A simulation of 150 years fills every one of the 1800 periods of a route:
// the gaps are filled over the whole period, and the years of a file that
// runs on past the period are not stored beyond period 1800.
TEST_F(RouteFilesTest, GapsOverTheLongestPeriod) {
    period(1850, 1999);
    ASSERT_EQ(sv.sg.SG_GetNPeriods(), 1800);
    // The value of year y, month m of these files.
    const auto value = [](int year, int month) {
        return static_cast<float>(year - 1800) + static_cast<float>(month) / 100.0f;
    };
    // A defined flows file of the years `from` to `to` without `missing`.
    const auto flowsFile = [&](const std::string& name, int from, int to, int missing = 0) {
        std::string text;
        for (int year = from; year <= to; ++year) {
            if (year == missing) continue;
            std::array<float, 12> months{};
            for (int m = 1; m <= 12; ++m) months[static_cast<std::size_t>(m - 1)] = value(year, m);
            text += fortran::Format("(4X,I4,12F8.2)")(year, months) + "\n";
        }
        return writeFile(name, text);
    };
    struct Case {
        std::string file;
        int from, to, missing;               // the years of the file
        int firstStored, lastStored;         // the years read into the route
        std::vector<std::string> warnings;   // the texts after the file name
        std::array<float, 3> atPeriods;      // the values of periods 1, 900 and 1800
    };
    const Case cases[] = {
        {"LEAD150.FLO", 1900, 2005, 0, 1900, 1999,
         {"has no data for the years from 1850 to 1899."}, {0.0f, value(1924, 12), value(1999, 12)}},
        {"MID150.FLO", 1850, 2005, 1900, 1850, 1899,
         {"has no data for the year 1900.", "has no data for the years from 1900 to 1999."},
         {value(1850, 1), 0.0f, 0.0f}},
        {"END150.FLO", 1850, 1949, 0, 1850, 1949,
         {"has no data for the years from 1950 to 1999."}, {value(1850, 1), value(1924, 12), 0.0f}},
    };
    int r = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ++r;
        const std::string name = flowsFile(c.file, c.from, c.to, c.missing);
        // Values of an earlier reading are replaced in every period.
        route(r);
        for (int p = 1; p <= 1800; ++p) ASSERT_EQ(rt.RT_SetValue(r, p, 99.0f), 1);
        kit.clearTranscript();
        std::vector<std::string> want;
        for (const std::string& w : c.warnings) want.push_back(warning(r, name, w));
        script(want);
        EXPECT_EQ(rt.RT_Read(r, name), 1);
        expectBoxes(want);

        const std::array<int, 3> periods{1, 900, 1800};
        for (std::size_t k = 0; k < periods.size(); ++k) {
            EXPECT_NEAR(rt.RT_GetValue(r, periods[k], 1), c.atPeriods[k], 1e-4) << "period " << periods[k];
            EXPECT_NEAR(rt.RT_GetValue(r, periods[k], 2), c.atPeriods[k], 1e-4) << "period " << periods[k];
        }
        // Every period, both series: the demands follow the supplied flows in
        // the record, so a year stored past period 1800 would show in the
        // first demands.
        for (int p = 1; p <= 1800; ++p) {
            const int year = 1850 + (p - 1) / 12;
            const int month = (p - 1) % 12 + 1;
            const float want = year >= c.firstStored && year <= c.lastStored ? value(year, month) : 0.0f;
            ASSERT_NEAR(rt.RT_GetValue(r, p, 1), want, 1e-4) << "period " << p;
            ASSERT_NEAR(rt.RT_GetValue(r, p, 2), want, 1e-4) << "period " << p;
        }
        EXPECT_EQ(rt.RT_HasDefFlows(r), 3);
        expectSilent();
        // There is no period 1801 to hold anything.
        kit.push(Step::ok());
        EXPECT_EQ(rt.RT_GetValue(r, 1801), Routes::kMissing);
        EXPECT_EQ(boxes().size(), 1u);
        kit.clearTranscript();
    }
}

TEST_F(RouteFilesTest, ShortLinesAndWholeNumbers) {
    EXPECT_EQ(rt.RT_Read(2, fixture("SHORT.FLO")), 1);
    expectSilent();
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(rt.RT_GetValue(2, m), m <= 3 ? fixtureValue(1920, m) : 0.0f, 1e-4) << m;
        EXPECT_FLOAT_EQ(rt.RT_GetValue(2, 12 + m), static_cast<float>(10 * m)) << m;
    }
    expectYear(2, 1924, false);
}

TEST_F(RouteFilesTest, BadInputLeavesTheNetworkAsItWas) {
    route(1, "RU", 1, "CR", 2);
    ASSERT_EQ(rt.RT_SetValue(1, 3, 5.0f), 1);
    kit.clearTranscript();
    const std::vector<std::string> lines = {
        kReading,
        okBox("Input Error", "Route number: 1\rThe defined flows file " + at("NONE.FLO") + "\rcould not be found."),
        kReady,
        kReading,
        okBox("Input Error", "Route number:\rThe defined flows file " + at("NONE.FLO") + "\rcould not be found."),
        kReady,
        kReading,
        okBox("Programming Error", "RT_Read: Illegal Route number 0\rRoute numbers may only be between 1 and 9999 inclusive."),
        kReady,
        kReading,
        okBox("Programming Error",
              "RT_Read: Illegal Route number 10000\rRoute numbers may only be between 1 and 9999 inclusive."),
        kReady,
    };
    script(lines);
    // A file that does not exist, for an existing and for a new route.
    EXPECT_EQ(rt.RT_Read(1, at("NONE.FLO")), 0);
    EXPECT_EQ(rt.RT_Read(2, at("NONE.FLO")), 0);
    // An illegal route number.
    EXPECT_EQ(rt.RT_Read(0, fixture("FULL.FLO")), 0);
    EXPECT_EQ(rt.RT_Read(10000, " "), 0);
    expectTranscript(lines);
    EXPECT_EQ(rt.RT_GetCount(), 1);
    EXPECT_EQ(rt.RT_Exists(2), 0);
    EXPECT_EQ(rt.RT_HasDefFlows(1), 0);
    EXPECT_EQ(rt.RT_GetValue(1, 3), 5.0f);

    // A file that exists but cannot be opened: the unit is taken.
    ASSERT_TRUE(sv.units.openRead(unit::kDefinedFlows, fixture("FULL.FLO")));
    const std::vector<std::string> refused = {
        okBox("Warning", "Route number: 2\rCould not open the file " + fixture("TWO.FLO"))};
    script(refused);
    EXPECT_EQ(rt.RT_Read(2, fixture("TWO.FLO")), 0);
    expectBoxes(refused);
    EXPECT_EQ(rt.RT_Exists(2), 0);
    EXPECT_EQ(rt.RT_GetCount(), 1);
    sv.units.close(unit::kDefinedFlows);
}

TEST_F(RouteFilesTest, TheSameFileAgain) {
    // Copies with short names, so that the conflict message fits the ErrorString.
    for (const char* name : {"FULL.FLO", "TWO.FLO"}) fs::copy_file(fixture(name), at(name));
    auto fixture = [this](std::string_view name) { return at(name); };
    ASSERT_EQ(rt.RT_Read(3, fixture("FULL.FLO")), 1);
    ASSERT_EQ(rt.RT_SetNUP(3, 0, "ZM"), 1);
    ASSERT_EQ(rt.RT_SetValue(3, 1, 42.0f), 1);
    kit.clearTranscript();
    // Named again by the module at the other end: kept, not read again.
    std::string other = fixture("FULL.FLO");
    other.replace(other.size() - 8, 8, "full.flo");
    EXPECT_EQ(rt.RT_Read(3, other), 1);
    expectTranscript({kReading, kReady});
    EXPECT_EQ(rt.RT_GetValue(3, 1), 42.0f);
    EXPECT_EQ(rt.RT_GetFileName(3).trimmed(), fixture("FULL.FLO"));
    EXPECT_EQ(rt.RT_SetNDN(3, 4, "CR"), 1);

    // Another file is refused.
    const std::vector<std::string> conflict = {
        okBox("Conflict", "Route number: 3\rThe defined flows for this route were already read from the file\r" +
                              fixture("FULL.FLO") + "\rYou are now attempting to redefine them with data from the file\r" +
                              fixture("TWO.FLO") + "\rThis operation is rejected.")};
    script(conflict);
    EXPECT_EQ(rt.RT_Read(3, fixture("TWO.FLO")), 0);
    expectBoxes(conflict);
    EXPECT_EQ(rt.RT_GetValue(3, 1), 42.0f);

    // With the force flag the new file is read.
    const std::vector<std::string> early = {warning(3, fixture("TWO.FLO"), "has no data for the years from 1922 to 1924.")};
    script(early);
    EXPECT_EQ(rt.RT_Read(3, fixture("TWO.FLO"), true), 1);
    expectBoxes(early);
    EXPECT_EQ(rt.RT_GetValue(3, 1), 1.0f);
    EXPECT_EQ(rt.RT_GetFileName(3).trimmed(), fixture("TWO.FLO"));

    // A blank name with the force flag clears the values and the flag, not the name.
    EXPECT_EQ(rt.RT_Read(3, "", true), 1);
    EXPECT_EQ(rt.RT_GetValue(3, 1), 0.0f);
    EXPECT_EQ(rt.RT_GetValue(3, 1, 2), 0.0f);
    EXPECT_EQ(rt.RT_HasDefFlows(3), 0);
    EXPECT_EQ(rt.RT_GetFileName(3).trimmed(), fixture("TWO.FLO"));
    EXPECT_EQ(rt.RT_GetNUPString(3).trimmed(), "ZM0");
    expectSilent();
}

TEST_F(RouteFilesTest, ARoutesEndsSurviveItsReading) {
    route(6, "RV", 2, "", -1);
    EXPECT_EQ(rt.RT_Read(6, fixture("FULL.FLO")), 1);
    EXPECT_EQ(rt.RT_GetNUPString(6).trimmed(), "RV2");
    EXPECT_EQ(rt.RT_GetCount(), 1);
}

// Route 5 of a 3-year simulation: supplied flows 0.37 p - 2 (one too wide
// for its field), demands 1.1 p; the tables were written by a Fortran
// program with the same formats (golden/gold.f90).
class RouteTablesTest : public RouteFilesTest {
protected:
    RouteTablesTest() {
        sv.sg.SG_Init();
        period(1920, 1922);
        network();
        route(5, "CR", 1, "RR", 2);
        for (int p = 1; p <= 36; ++p) {
            const float supplied = p == 14 ? 123456.0f : static_cast<float>(p) * 0.37f - 2.0f;
            EXPECT_EQ(rt.RT_SetDemandValue(5, p, static_cast<float>(p) * 1.1f), 1);
            EXPECT_EQ(rt.RT_SetValue(5, p, supplied), 1);
        }
        kit.clearTranscript();
    }
};

TEST_F(RouteTablesTest, GoldenTables) {
    struct Case {
        int kind;
        const char* suffix;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {1, ".ANS", {okBox("Warning", "5 NEGATVE values were written to the output file.")}},
        {2, ".DEM", {}},
        {3, ".SHO", {}},  // negative shortages are not reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const std::string name = "ABCRQ5" + std::string(c.suffix);
        script(c.boxes);
        rt.RT_Write(5, c.kind, at(name));
        expectBoxes(c.boxes);
        EXPECT_EQ(readFile(name), readPath(dataDir() / "golden" / name));
    }
}

TEST_F(RouteTablesTest, AnExistingFileIsCheckedBeforeItIsReplaced) {
    writeFile("OLD.ANS", "old\n");
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));  // Quit
    rt.RT_Write(5, 2, at("OLD.ANS"));
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));  // Overwrite
    rt.RT_Write(5, 2, at("OLD.ANS"));
    EXPECT_EQ(readFile("OLD.ANS"), readPath(dataDir() / "golden" / "ABCRQ5.DEM"));
    EXPECT_TRUE(kit.scriptDone());
}

// A full disk (a file-size limit here): neither an empty nor a partial
// route flows file is left, an existing one stays as it was, and the user is
// told why; the negative values are not reported for a file not written.
TEST_F(RouteTablesTest, AFullDiskLeavesNoPartialFileAndSaysWhy) {
    writeFile("OLD.ANS", "old\n");
    sv.lg.text(1);
    sv.sg.flags().overwriteAll = 1;
    EXPECT_TRUE(test::inChild(
        [&] {
            kit.push({Step::ok(), Step::ok()});
            rt.RT_Write(5, 1, at("OLD.ANS"));
            rt.RT_Write(5, 1, at("ABCRQ5.ANS"));
            return boxesWere({okBox("Output File Error", "The Flows File: " + at("OLD.ANS") +
                                                             "\rcould not be written: File too large."
                                                             "\rThe old file was kept."),
                              okBox("Output File Error", "The Flows File: " + at("ABCRQ5.ANS") +
                                                             "\rcould not be written: File too large."
                                                             "\rNo file was made.")});
        },
        {.fileSize = 100}));
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    EXPECT_FALSE(fs::exists(at("ABCRQ5.ANS")));
}

// A read-only file replaced after Overwrite stays read-only.
TEST_F(RouteTablesTest, AReadOnlyFileReplacedAfterOverwriteStaysReadOnly) {
    writeFile("OLD.DEM", "old\n");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(at("OLD.DEM"), readOnly, fs::perm_options::replace);
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    rt.RT_Write(5, 2, at("OLD.DEM"));
    EXPECT_EQ(readFile("OLD.DEM"), readPath(dataDir() / "golden" / "ABCRQ5.DEM"));
    EXPECT_EQ(fs::status(at("OLD.DEM")).permissions(), readOnly);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(RouteTablesTest, NoFileName) {
    const std::vector<std::string> boxes = {okBox("Programming Error", "RT_Write: No file specified to write to.")};
    script(boxes);
    rt.RT_Write(5, 1, "   ");
    expectTranscript(boxes);
}

TEST_F(RouteTablesTest, AMissingRouteWritesNothing) {
    const std::vector<std::string> boxes = {
        okBox("Programming Error", "Error calling RT_GetValue.\rThe route 9 does not exist.")};
    script(boxes);
    rt.RT_Write(9, 1, at("ABCRQ9.ANS"));
    expectTranscript(boxes);
    EXPECT_FALSE(fs::exists(at("ABCRQ9.ANS")));
}

TEST_F(RouteTablesTest, SummaryLine) {
    ASSERT_TRUE(sv.units.create(unit::kSummaryFile, at("ABCRUN.SUM")));
    EXPECT_EQ(rt.RT_WriteSE(unit::kSummaryFile, 5, 24), 1);
    EXPECT_EQ(rt.RT_WriteSE(unit::kSummaryFile, 5, 11), 1);    // before the first September
    EXPECT_EQ(rt.RT_WriteSE(unit::kSummaryFile, 5, 1801), 1);
    EXPECT_EQ(rt.RT_WriteSE(unit::kSummaryFile, 6, 24), 1);    // no such route
    EXPECT_EQ(rt.RT_WriteSE(0, 5, 24), 0);
    sv.units.close(unit::kSummaryFile);
    EXPECT_EQ(readFile("ABCRUN.SUM"), readPath(dataDir() / "golden" / "SUMMARY.TXT"));
    expectSilent();
}

// A small network: a source route ZM0 -> CR1 with defined flows of 1.00 in
// the first year and 3.00 in the second, and the channel's outflow CR1 ->
// ZM0 carrying what the channel passes on.
TEST_F(RouteFilesTest, RouteFlowsFileOfASmallNetwork) {
    sv.sg.SG_Init();
    period(1920, 1921);
    network();
    ASSERT_EQ(rt.RT_Read(1, fixture("TWO.FLO")), 1);
    ASSERT_EQ(rt.RT_SetNUP(1, 0, "ZM"), 1);
    ASSERT_EQ(rt.RT_SetNDN(1, 1, "CR"), 1);
    route(2, "CR", 1, "ZM", 0);
    ASSERT_EQ(rt.RT_CheckAll(), 1);
    ASSERT_EQ(rt.RT_Reset(), 1);
    for (int p = 1; p <= 24; ++p) ASSERT_EQ(rt.RT_SetValue(2, p, rt.RT_GetValue(1, p)), 1);
    expectSilent();

    rt.RT_Write(1, 1, at("ABCRQ1.ANS"));
    rt.RT_Write(2, 1, at("ABCRQ2.ANS"));
    expectSilent();
    const std::string golden = readPath(dataDir() / "golden" / "TWOYEAR.ANS");
    EXPECT_EQ(readFile("ABCRQ1.ANS"), golden);
    EXPECT_EQ(readFile("ABCRQ2.ANS"), golden);

    // The table reads back as defined flows.
    ASSERT_EQ(rt.RT_Read(3, at("ABCRQ2.ANS")), 1);
    expectSilent();
    for (int p = 1; p <= 24; ++p) EXPECT_FLOAT_EQ(rt.RT_GetValue(3, p, 2), p <= 12 ? 1.0f : 3.0f);
}

// ---------------------------------------------------------------- the "Save Route Flows" dialog

class SaveRouteFlowsTest : public RouteFilesTest {
protected:
    SaveRouteFlowsTest() {
        sv.sg.SG_Init();
        period(1920, 1921);
        network("H1");
        // Route 3 from the open boundary with defined flows; route 8 computed.
        EXPECT_EQ(rt.RT_Read(3, fixture("TWO.FLO")), 1);
        EXPECT_EQ(rt.RT_SetNUP(3, 0, "ZM"), 1);
        EXPECT_EQ(rt.RT_SetNDN(3, 1, "CR"), 1);
        route(8, "CR", 1, "ZM", 0);
        rt.RT_Reset();
        for (int p = 1; p <= 24; ++p) EXPECT_EQ(rt.RT_SetValue(8, p, 0.5f * rt.RT_GetValue(3, p)), 1);
        kit.clearTranscript();
    }
    std::string out(std::string_view name) const { return at(name); }
    // The user looks at the dialog before going on: any event lets it refresh.
    static Step pause() { return Step::expose(0); }
};

TEST_F(SaveRouteFlowsTest, ResultsSavedUnderTheNameTyped) {
    sv.sg.flags().results = 1;
    kit.push({
        Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, 2),  // route 8: its simulated flows by default
        pause(),
        Step::type(dlg::kSaveRouteFlows, dlg::route_flows::kFile, out("MINE.ANS")),  // the user's own name
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk),
        Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, 1),  // route 3
        pause(),
        Step::check(dlg::kSaveRouteFlows, dlg::route_flows::kDemands, true),  // its demands
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk),
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kCancel),
    });
    rt.RT_SaveRouteFlows();
    const std::string d = "dialog 130 ";
    expectTranscript({
        d + "load",
        d + "set 0/1076 options 2 \"3    \" \"8    \"",
        d + "set 0/1096 radio 0",
        d + "state 0/1096 greyed",
        d + "state 0/1097 greyed",
        d + "state 0/1098 greyed",
        d + "show modeless",
        d + "0/1076 selected 2",
        "event changed dialog=130 control=0/1076",
        d + "set 0/1065 text \"CR1\"",
        d + "set 0/1066 text \"ZM0\"",
        d + "state 0/1096 enabled",
        d + "set 0/1096 radio 1096",
        d + "set 0/1017 text " + quote(out("H1RQ8.ANS")),
        "event expose win=0",
        d + "0/1017 typed " + quote(out("MINE.ANS")),
        "event changed dialog=130 control=0/1017",
        "event push dialog=130 button=1",
        d + "set 0/1076 options 2 \"3    \" \"8    \"",
        d + "set 0/1076 selection 0",
        d + "set 0/1065 text \"\"",
        d + "set 0/1066 text \"\"",
        d + "set 0/1017 text \"\"",
        d + "set 0/1096 radio 0",
        d + "state 0/1096 greyed",
        d + "0/1076 selected 1",
        "event changed dialog=130 control=0/1076",
        d + "set 0/1065 text \"ZM0\"",
        d + "set 0/1066 text \"CR1\"",
        d + "state 0/1096 enabled",
        d + "set 0/1096 radio 1096",
        d + "state 0/1097 enabled",
        d + "state 0/1098 enabled",
        d + "set 0/1017 text " + quote(out("H1RQ3.ANS")),
        "event expose win=0",
        d + "0/1097 typed \"1\"",
        "event changed dialog=130 control=0/1097",
        d + "set 0/1017 text " + quote(out("H1RQ3.DEM")),
        "event push dialog=130 button=1",
        d + "set 0/1076 options 2 \"3    \" \"8    \"",
        d + "set 0/1076 selection 0",
        d + "set 0/1065 text \"\"",
        d + "set 0/1066 text \"\"",
        d + "set 0/1017 text \"\"",
        d + "set 0/1096 radio 0",
        d + "state 0/1096 greyed",
        d + "state 0/1097 greyed",
        d + "state 0/1098 greyed",
        "event push dialog=130 button=2",
        d + "unload",
    });
    // What OK wrote: route 8's flows under the name typed, route 3's demands
    // under its default name.
    EXPECT_EQ(readFile("MINE.ANS").substr(0, 16), "    1920    0.50");
    EXPECT_FALSE(fs::exists(out("H1RQ8.ANS")));
    EXPECT_EQ(readFile("H1RQ3.DEM"), readPath(dataDir() / "golden" / "TWOYEAR.ANS"));
}

TEST_F(SaveRouteFlowsTest, WithoutResultsOnlyDefinedFlowsCanBeSaved) {
    kit.push({
        Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, 2),  // route 8: nothing to save
        pause(), Step::type(dlg::kSaveRouteFlows, dlg::route_flows::kFile, out("X.ANS")),
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk),          // writes nothing: no kind chosen
        Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, 1),  // route 3: its defined flows
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk),
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk),  // no route chosen: OK closes
    });
    rt.RT_SaveRouteFlows();
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_FALSE(fs::exists(out("X.ANS")));
    EXPECT_EQ(readFile("H1RQ3.DEM"), readPath(dataDir() / "golden" / "TWOYEAR.ANS"));
    const kit::DialogModel* state = kit.dialogState(dlg::kSaveRouteFlows);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getState(dlg::route_flows::kSimulated), kit::FieldState::Greyed);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(SaveRouteFlowsTest, ANewRouteGetsItsOwnDefaults) {
    sv.sg.flags().results = 1;
    kit.push({
        Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, 1),
        pause(),
        Step::check(dlg::kSaveRouteFlows, dlg::route_flows::kShortages, true),  // shortages of route 3
        Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, 2),        // route 8: back to its simulated flows
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk),
        Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kCancel),
    });
    rt.RT_SaveRouteFlows();
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_TRUE(fs::exists(out("H1RQ8.ANS")));
    EXPECT_FALSE(fs::exists(out("H1RQ3.SHO")));
    EXPECT_FALSE(fs::exists(out("H1RQ8.SHO")));
}

}  // namespace
}  // namespace qavo::routetest
