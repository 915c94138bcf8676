// The Observed Flows Buffer and the Gauging Station file: flags, negative
// values, the simulation period, bad input, and a buffer that offers no
// route after a failed read.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "testing/services_fixture.h"

namespace qavo {
namespace {

namespace fs = std::filesystem;

using kit::transcript::infoBox;
using kit::transcript::okBox;
const std::string kReady = kit::transcript::status(2, "Ready");

std::string fixture(std::string_view name) {
    return (fs::path(QAVO_TEST_DATA) / "network" / "stations" / std::string(name)).string();
}

class ObservedFlowsTest : public test::ServicesFixture {
protected:
    ObservedFlowsTest() : ServicesFixture({.resources = true, .statusParts = 3}) {
        if (sv.sg.SG_SetStartYear(1920) != 1 || sv.sg.SG_SetEndYear(1924) != 1) throw std::runtime_error("period");
        kit.clearTranscript();
    }

    // The buffer offers nothing: no route, every value 0.0 and flag blank.
    void expectEmpty(int formerRoute) {
        EXPECT_EQ(od.route(), 0);
        EXPECT_EQ(od.OD_HasRoute(formerRoute), 0);
        EXPECT_EQ(od.OD_GetStartYear(), 3000);
        EXPECT_EQ(od.OD_GetEndYear(), 0);
        for (int p = 1; p <= 1800; ++p) {
            ASSERT_EQ(od.OD_GetValue(p), 0.0f) << p;
            ASSERT_EQ(od.OD_GetFlag(p), ' ') << p;
        }
    }
    // Reads a good file first, so that a failure has something to discard.
    void readGood(int route) {
        ASSERT_EQ(od.OD_Read(route, fixture("good.OBS")), 1);
        ASSERT_EQ(od.OD_HasRoute(route), 1);
        kit.clearTranscript();
    }

    NetworkModel net{sv};
    ObservedFlows& od = net.od;
};

TEST_F(ObservedFlowsTest, StartsEmpty) { expectEmpty(0); }

TEST_F(ObservedFlowsTest, ReadsFlowsWithFlagsInsideThePeriodFromTheFirstFlowOn) {
    for (const char* file : {"flags.OBS", "flags_crlf.OBS"}) {
        SCOPED_TRACE(file);
        const std::string name = fixture(file);
        kit.push(kit::Step::ok());
        ASSERT_EQ(od.OD_Read(12, name), 1);
        // 1918 and 1925 lie outside the period; -0.2 of 1920 and -0.5 of 1921
        // lie inside it (-9.0 of 1918 does not).
        expectTranscript({
            okBox("Warning", "There were 2 negative values in the Gauging Station flows file\r" + name +
                                 " Expect problems!"),
            kReady,
        });
        EXPECT_EQ(od.OD_HasRoute(12), 1);
        EXPECT_EQ(od.OD_HasRoute(13), 0);
        // 1920 holds only 0.0005: the held years start with the first flow.
        EXPECT_EQ(od.OD_GetStartYear(), 1921);
        EXPECT_EQ(od.OD_GetEndYear(), 1923);
        for (int p = 1; p <= 12; ++p) {
            EXPECT_EQ(od.OD_GetValue(p), 0.0f) << p;
            EXPECT_EQ(od.OD_GetFlag(p), ' ') << p;
        }
        const float y1921[12] = {0.0f, 2.5f, 12.0f, 3.25f, -0.5f, 0, 0, 0, 0, 0, 0, 7.125f};
        const char f1921[13] = "E M*       X";
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(od.OD_GetValue(12 + m), y1921[m - 1]) << m;
            EXPECT_EQ(od.OD_GetFlag(12 + m), f1921[m - 1]) << m;
            EXPECT_EQ(od.OD_GetValue(24 + m), 0.0f) << m;  // 1922: all zeros, stored
            EXPECT_EQ(od.OD_GetValue(36 + m), static_cast<float>(m)) << m;
            EXPECT_EQ(od.OD_GetFlag(36 + m), 'A') << m;
            EXPECT_EQ(od.OD_GetValue(48 + m), 0.0f) << m;  // 1924: not in the file
        }
        EXPECT_EQ(od.OD_GetValue(0), 0.0f);
        EXPECT_EQ(od.OD_GetValue(1801), 0.0f);
        EXPECT_FALSE(sv.units.isOpen(unit::kObservedFlows));
    }
}

// The warning of a file that stops before its end.
std::string stoppedEarly(const std::string& name, int line, int lastYear) {
    return okBox("Warning", "Reading stopped at line " + std::to_string(line) + " of the Gauging Station file\r" + name +
                                "\rLast year read was:" + std::to_string(lastYear) +
                                "\rThe values read before that line are used.");
}

TEST_F(ObservedFlowsTest, ATextWhereTheYearShouldStandEndsTheReading) {
    kit.push(kit::Step::ok());
    ASSERT_EQ(od.OD_Read(3, fixture("text_year.OBS")), 1);
    expectTranscript({stoppedEarly(fixture("text_year.OBS"), 3, 1922), kReady});
    EXPECT_EQ(od.OD_GetStartYear(), 1921);
    EXPECT_EQ(od.OD_GetEndYear(), 1922);
    EXPECT_EQ(od.OD_GetValue(13), 1.0f);
    EXPECT_EQ(od.OD_GetValue(25), 2.0f);
    EXPECT_EQ(od.OD_GetValue(37), 0.0f);  // 1923 stands after the bad line
}

// A value that cannot be read ("n/a" in 1922) stops the reading: one
// warning names the file, the line and the last year read, and the years
// before it are used; nothing of the damaged line or after it is.
TEST_F(ObservedFlowsTest, AFileThatStopsEarlySaysSoOnceAndKeepsWhatWasRead) {
    const std::string name = fixture("damaged.OBS");
    kit.push(kit::Step::ok());
    ASSERT_EQ(od.OD_Read(4, name), 1);
    expectTranscript({stoppedEarly(name, 3, 1921), kReady});
    EXPECT_EQ(od.OD_HasRoute(4), 1);
    EXPECT_EQ(od.OD_GetStartYear(), 1920);
    EXPECT_EQ(od.OD_GetEndYear(), 1921);
    EXPECT_EQ(od.OD_GetValue(1), 0.5f);
    EXPECT_EQ(od.OD_GetValue(24), 1.5f);
    EXPECT_EQ(od.OD_GetValue(25), 0.0f);  // 1922, the damaged line
    EXPECT_EQ(od.OD_GetValue(37), 0.0f);  // 1923, after it
}

// A flows file in the monthly table layout ends with its AVERAGE line: the
// end of the table, read without a warning.
TEST_F(ObservedFlowsTest, TheAverageLineOfAFlowsTableEndsItWithoutAWarning) {
    ASSERT_EQ(od.OD_Read(4, fixture("table.ANS")), 1);
    expectTranscript({kReady});
    EXPECT_EQ(od.OD_GetEndYear(), 1921);
    EXPECT_EQ(od.OD_GetValue(13), 1.5f);
}

TEST_F(ObservedFlowsTest, InvalidateWithdrawsTheRoute) {
    readGood(4);
    EXPECT_EQ(od.OD_GetValue(1), 0.5f);
    EXPECT_EQ(od.OD_Invalidate(), 1);
    EXPECT_EQ(od.OD_HasRoute(4), 0);
    for (int p = 1; p <= 1800; ++p) ASSERT_EQ(od.OD_GetValue(p), 0.0f) << p;
    EXPECT_EQ(od.OD_GetFlag(1), ' ');
}

// Every failed read leaves the buffer without a route and without values.
TEST_F(ObservedFlowsTest, BadFilesGiveTheirMessageAndLeaveNoRoute) {
    const std::string noValues = "There were no valid values in the Gauging Station file\r";
    struct Case {
        std::string file;
        std::string lastYear;  // the year the message names
    } const cases[] = {
        {"letters.OBS", "1921"},  // letters in a number field on the only line
        {"short.OBS", "1921"},    // a line that ends after its year
        {"empty.OBS", "0"},
        {"outside.OBS", "1915"},  // years only before the period
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        readGood(7);
        const std::string name = fixture(c.file);
        kit.push(kit::Step::ok());
        EXPECT_EQ(od.OD_Read(7, name), 0);
        expectTranscript({
            okBox("Gauging Station Error", noValues + name + "\rLast year read was:" + c.lastYear),
            kReady,
        });
        expectEmpty(7);
        EXPECT_FALSE(sv.units.isOpen(unit::kObservedFlows));
    }
}

TEST_F(ObservedFlowsTest, AMissingFileIsReportedAsAFlowsFile) {
    readGood(7);
    const std::string name = fixture("NOSUCH.OBS");
    kit.push(kit::Step::ok());
    EXPECT_EQ(od.OD_Read(7, name), 0);
    expectTranscript({
        okBox("Input Error", "The Flows (*.INP, *.OBS, *.FLO or *.ANS) file\r" + name + "\rcould not be found."),
        kReady,
    });
    expectEmpty(7);
}

TEST_F(ObservedFlowsTest, ABlankNameIsAProgrammingError) {
    readGood(7);
    kit.push(kit::Step::ok());
    EXPECT_EQ(od.OD_Read(7, "    "), 0);
    expectTranscript({okBox("Programming Error", "Function OD_Read:\rZero length file name passed.")});
    expectEmpty(7);
}

TEST_F(ObservedFlowsTest, AFileThatCannotBeOpenedIsNotRead) {
    readGood(7);
    // The unit is taken: the checked opening refuses, then the read reports.
    const std::string other = fixture("good.OBS");
    ASSERT_TRUE(sv.units.openRead(unit::kObservedFlows, other));
    kit.push({kit::Step::ok(), kit::Step::ok()});
    EXPECT_EQ(od.OD_Read(7, fixture("flags.OBS")), 0);
    expectTranscript({
        okBox("Programming Error - CHECKI", "A file is already opened as unit 81"),
        infoBox("Input Error", "File was not read."),
        kReady,
    });
    expectEmpty(7);
}

TEST_F(ObservedFlowsTest, AnInvalidRouteIsReportedAndTheReadGoesOn) {
    kit.push({kit::Step::ok(), kit::Step::ok()});
    EXPECT_EQ(od.OD_Read(0, fixture("flags.OBS")), 1);
    EXPECT_EQ(kit.transcript().front(),
              okBox("Programming Error", "Error in OD_Read.\rInvalid route number 0 passed."));
    kit.clearTranscript();
    EXPECT_EQ(od.route(), 0);
    EXPECT_EQ(od.OD_HasRoute(0), 0);
    EXPECT_EQ(od.OD_GetStartYear(), 1921);
    EXPECT_EQ(od.OD_GetValue(14), 0.0f);  // no route held: nothing offered
}

TEST_F(ObservedFlowsTest, SetValueStoresInsideThePeriodOnly) {
    readGood(2);
    EXPECT_EQ(od.OD_SetValue(1924, 12, 4.5f, 'Q'), 1);
    EXPECT_EQ(od.OD_GetValue(60), 4.5f);
    EXPECT_EQ(od.OD_GetFlag(60), 'Q');
    EXPECT_EQ(od.OD_SetValue(1925, 1, 9.0f, 'Q'), 0);
    EXPECT_EQ(od.OD_SetValue(1919, 12, 9.0f, 'Q'), 0);
    EXPECT_EQ(od.OD_SetValue(1921, 13, 9.0f, 'Q'), 0);
    EXPECT_EQ(od.OD_GetValue(1), 0.5f);
    EXPECT_EQ(od.OD_GetValue(13), 1.5f);
    expectTranscript({});
}

}  // namespace
}  // namespace qavo
