// The runoff module check: its messages as whole transcripts, the order of
// its tests, the valid flag, and the check of all runoff modules.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../common/tests/module_fixture.h"
#include "runoff/runoff.h"

namespace qavo {
namespace {

using moduletest::okBox;

// Checks RU_Check and RU_CheckAll against exact message transcripts. The fixture builds a module
// that passes, a test spoils one or more fields, and the boxes shown are then compared together
// with the result and the valid flag. An answer for each expected box has to be queued before the
// check runs. The title and heading here are the fixed parts that the boxes of module 7 share.
const std::string kTitle = "Runoff Module Check";
const std::string kHeading = "Runoff Module: Hill\rModule number: 7\r\r";

// Fits module 7 named Hill only; boxes for other modules replace the number or spell out the
// heading.
std::string checkBox(const std::string& text) { return okBox(kTitle, kHeading + text); }

// Holds the runoff family under test and the helpers that prepare records for it.
class RunoffCheckTest : public moduletest::ModuleTest {
protected:
    // The run from 1980 to 2000 is what the year tables in the tests are measured against; other
    // years would change the expected boxes.
    RunoffCheckTest() { network("ABC", 1980, 2000); }

    // Module 7 "Hill", valid: one outflow route carrying everything, a
    // M.A.P., a rainfile, evaporations of 50 mm, ST 10.
    RunoffRecord& hill(int number = 7) {
        // Reading brings the record into being. The fields are then set directly, so the routes
        // and the rainfile number do not pass through the tests that readBody makes.
        EXPECT_EQ(ru.RU_Read(number, "", 0), 1);
        RunoffRecord& r = *ru.recordFor(number);
        r.name.assign("Hill");
        r.routeCount = 1;
        r.routes[0] = 3;
        r.percentages[0] = 100.0f;
        r.MAP = 600.0f;
        r.rainfile = 1;
        r.evaporation.fill(50.0f);
        // Drops whatever the reading showed, so that a test sees the boxes of the check alone.
        kit.clearTranscript();
        return r;
    }

    // Stores the pairs in the order given, without sorting, which the test with unsorted years
    // needs. The list must fit into the table, as there is no bounds check.
    static void table(RunoffYearTable& t, const std::vector<std::pair<int, float>>& pairs) {
        t.count = static_cast<int>(pairs.size());
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            t.years[k] = pairs[k].first;
            t.values[k] = pairs[k].second;
        }
    }

    // Checks module 7 after `change`: the result, the valid flag and the boxes.
    void expectCheck(const std::function<void(RunoffRecord&)>& change, int result,
                     const std::vector<std::string>& shown, std::optional<std::string_view> report = std::nullopt) {
        RunoffRecord& r = hill();
        change(r);
        // The flag starts as the opposite of the expected result, so the test fails if the check
        // leaves it alone.
        r.valid = 1 - result;
        // One OK answer per expected box, queued before the call.
        for (std::size_t k = 0; k < shown.size(); ++k) kit.push(kit::Step::ok());
        EXPECT_EQ(ru.RU_Check(7, report), result);
        EXPECT_EQ(r.valid, result);
        expectTranscript(shown);
    }

    Runoff ru{sv, net};
};

TEST_F(RunoffCheckTest, AValidModulePassesSilently) {
    expectCheck([](RunoffRecord&) {}, 1, {});
}

// A passing module shows its box when the report argument is Y; the findings in the other tests
// appear without it.
TEST_F(RunoffCheckTest, ReportYShowsTheValidMessage) {
    expectCheck([](RunoffRecord&) {}, 1,
                {checkBox("The module appears VALID.\rThere may still be connectivity or sequencing errors.")}, "Y");
    // Any other report argument shows nothing.
    RunoffRecord& r = *ru.recordFor(7);
    EXPECT_EQ(ru.RU_Check(7, "N"), 1);
    EXPECT_EQ(r.valid, 1);
    expectTranscript({});
}

// Covers numbers outside the range, 0 and 10000, and the number 8, which is accepted as a number
// but has no module and so gets an extra line. The headings use the labels from the traits, as
// there is no module name to show.
TEST_F(RunoffCheckTest, NumbersThatNameNoModule) {
    hill();
    struct Case {
        int number;
        std::string text;
    } cases[] = {
        {0, "Error in Runoff Module Unnamed or Error\rModule number: 0\r\rInvalid module number 0\r"},
        {10000, "Error in Runoff Module Unnamed or Error\rModule number: 10000\r\rInvalid module number 10000\r"},
        {8, "Error in Runoff Module Unnamed or Error\rModule number: 8\r\rInvalid module number 8\r"
            "This module does not exist."},
    };
    RunoffRecord& r = *ru.recordFor(7);
    // Set by hand so that the last expectation can tell whether a failed lookup changed module 7.
    r.valid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        kit.push(kit::Step::ok());
        EXPECT_EQ(ru.RU_Check(c.number, "Y"), 0);
        expectTranscript({okBox(kTitle, c.text)});
    }
    EXPECT_EQ(r.valid, 1) << "another module's flag is not touched";
}

// Runs each case on a fresh module, so nothing carries over from the one before. A case without
// boxes is expected to pass. The year cases show which tests apply: the single pair of 1990 lies
// after 1980 and before 2000 and gives three boxes, whereas 1970 is early enough for the start and
// gives two.
TEST_F(RunoffCheckTest, EachFindingHasItsMessage) {
    struct Case {
        const char* what;
        std::function<void(RunoffRecord&)> change;
        std::vector<std::string> shown;
    } cases[] = {
        {"percentages of 99.95 and 0.05 add up to 100",
         [](RunoffRecord& r) {
             // Two percentages that make 100 after float addition must pass, while 99.99 in the
             // next case must not. The check is stricter here than the reader, which accepts sums
             // from 99.9.
             r.routeCount = 2;
             r.percentages[0] = 99.95f;
             r.routes[1] = 4;
             r.percentages[1] = 0.05f;
         },
         {}},
        {"99.99 alone",
         [](RunoffRecord& r) { r.percentages[0] = 99.99f; },
         {checkBox("The total percentage of runoff via the different routes is 99.99 %.\r"
                   "Flows would be destroyed.")}},
        {"100.5",
         [](RunoffRecord& r) { r.percentages[0] = 100.5f; },
         {checkBox("The total percentage of runoff via the different routes is 100.50 %.\r"
                   "Additional flows would be created.")}},
        {"no M.A.P.",
         [](RunoffRecord& r) { r.MAP = 0.4f; },
         {checkBox("The M.A.P. was not set for this runoff module.")}},
        {"no rainfile",
         [](RunoffRecord& r) { r.rainfile = 0; },
         {checkBox("There is NO RAINFILE associated with this module.")}},
        {"one evaporation of 1.0 (below 1.001)",
         [](RunoffRecord& r) { r.evaporation[4] = 1.0f; },
         {checkBox("One of the evaporation values is suspect - less than 1.00 mm.")}},
        {"evaporations of 0.5 and 0.8",
         [](RunoffRecord& r) {
             // Two low months are reported in one box with their count, not in a box for each.
             r.evaporation[2] = 0.5f;
             r.evaporation[9] = 0.8f;
         },
         {checkBox("Found 2 suspect evaporation values of less than 1.00 mm.")}},
        {"a single paved pair (1990, 0.2) in a 1980-2000 run: all three paved tests",
         [](RunoffRecord& r) { table(r.paved, {{1990, 0.2f}}); },
         {checkBox("To define PAVED AREA one needs at least two year/area pairs. One value alone can not be "
                   "interpolated."),
          checkBox("The PAVED AREA data starts AFTER\rthe beginning of the simulation.\r"
                   "This would cause an interpolation error."),
          checkBox("The PAVED AREA data stops BEFORE\rthe end of the simulation.\r"
                   "This would cause an interpolation error.")}},
        {"paved pairs spanning the run exactly",
         [](RunoffRecord& r) { table(r.paved, {{1980, 0.1f}, {2000, 0.3f}}); },
         {}},
        {"afforestation from 1985 to 1995",
         [](RunoffRecord& r) { table(r.afforestation, {{1985, 1.0f}, {1995, 2.0f}}); },
         {checkBox("The AFFORESTED AREA data starts after\rthe beginning of the simulation.\r"
                   "This would cause an interpolation error."),
          checkBox("The AFFORESTED AREA data stops before\rthe end of the simulation.\r"
                   "This would cause an interpolation error.")}},
        {"a single afforestation pair spanning nothing",
         [](RunoffRecord& r) { table(r.afforestation, {{1970, 1.0f}}); },
         {checkBox("To define AFFORESTED AREA one needs at least two year/area pairs. One value alone can not be "
                   "interpolated."),
          checkBox("The AFFORESTED AREA data stops before\rthe end of the simulation.\r"
                   "This would cause an interpolation error.")}},
        {"ST of 0",
         [](RunoffRecord& r) { r.ST = 0.0f; },
         {checkBox("The value for Soil Moisture Capacity (ST) can not be 0.00.")}},
    };
    // Raised before use, so the modules are numbered from 1.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        // Repeats the set-up of hill(), with the transcript cleared only after the change has been
        // made.
        EXPECT_EQ(ru.RU_Read(number, "", 0), 1);
        RunoffRecord& r = *ru.recordFor(number);
        r.name.assign("Hill");
        r.routeCount = 1;
        r.routes[0] = 3;
        r.percentages[0] = 100.0f;
        r.MAP = 600.0f;
        r.rainfile = 1;
        r.evaporation.fill(50.0f);
        c.change(r);
        kit.clearTranscript();
        const int result = c.shown.empty() ? 1 : 0;
        r.valid = 1 - result;
        for (std::size_t k = 0; k < c.shown.size(); ++k) kit.push(kit::Step::ok());
        EXPECT_EQ(ru.RU_Check(number), result);
        EXPECT_EQ(r.valid, result);
        std::vector<std::string> expected;
        for (std::string line : c.shown) {
            const std::string from = "Module number: 7";
            // The expected texts were built for module 7, so the number in the heading is swapped
            // for the current one. A text without that heading would make replace() throw, as
            // find() would return npos.
            line.replace(line.find(from), from.size(), "Module number: " + std::to_string(number));
            expected.push_back(line);
        }
        expectTranscript(expected);
    }
}

// With no routes there is a box about the missing route but none about the percentage total, and
// the ST test still runs.
TEST_F(RunoffCheckTest, NoRouteAndNoCapacityShowTwoMessages) {
    expectCheck(
        [](RunoffRecord& r) {
            r.routeCount = 0;
            r.ST = 0.0f;
        },
        0,
        {checkBox("A Runoff Module should have at least one outflow route."),
         checkBox("The value for Soil Moisture Capacity (ST) can not be 0.00.")});
}

TEST_F(RunoffCheckTest, AFindingStopsTheLaterTestsButNotTheCapacityTest) {
    // The evaporations fail: the paved and afforestation tables are not
    // looked at; ST is, whatever came before.
    expectCheck(
        [](RunoffRecord& r) {
            // A value of 0 lies below the 1.001 limit and fails. Each table below holds the single
            // year 1990, which would add boxes of its own if it were looked at.
            r.evaporation[0] = 0.0f;
            table(r.paved, {{1990, 0.2f}});
            table(r.afforestation, {{1990, 0.2f}});
            r.ST = 0.0f;
        },
        0,
        {checkBox("One of the evaporation values is suspect - less than 1.00 mm."),
         checkBox("The value for Soil Moisture Capacity (ST) can not be 0.00.")});
}

TEST_F(RunoffCheckTest, APavedFindingLeavesTheAfforestationUnchecked) {
    // The tables are taken in stored order: the last pair entered is 1990.
    expectCheck(
        [](RunoffRecord& r) {
            // The first stored year, 1970, covers the start of the run. The last stored one, 1990,
            // falls short of 2000 although 2010 is in the table, so just the end is reported. The
            // single afforestation pair would show boxes if it were checked.
            table(r.paved, {{1970, 0.2f}, {2010, 0.3f}, {1990, 0.1f}});
            table(r.afforestation, {{1990, 0.2f}});
        },
        0,
        {checkBox("The PAVED AREA data stops BEFORE\rthe end of the simulation.\r"
                  "This would cause an interpolation error.")});
}

TEST_F(RunoffCheckTest, CheckAllChecksEveryModule) {
    // No modules: every one of none passed.
    EXPECT_EQ(ru.RU_CheckAll(), 1);
    expectTranscript({});

    // Both references are used after the second module is read, so reading module 9 must not move
    // the record of module 7.
    RunoffRecord& good = hill(7);
    RunoffRecord& bad = hill(9);
    bad.MAP = 0.0f;
    // Two answers are needed: Y brings up the valid box for module 7, and module 9 shows its
    // finding.
    kit.push({kit::Step::ok(), kit::Step::ok()});
    // One failing module makes the overall result 0.
    EXPECT_EQ(ru.RU_CheckAll("Y"), 0);
    expectTranscript({checkBox("The module appears VALID.\rThere may still be connectivity or sequencing errors."),
                 okBox(kTitle, "Runoff Module: Hill\rModule number: 9\r\r"
                               "The M.A.P. was not set for this runoff module.")});
    EXPECT_EQ(good.valid, 1);
    EXPECT_EQ(bad.valid, 0);

    // With the M.A.P. restored the next check passes without a box and sets the flag of module 9
    // back to 1, so an earlier failure does not stick.
    bad.MAP = 500.0f;
    EXPECT_EQ(ru.RU_CheckAll(), 1);
    expectTranscript({});
    EXPECT_EQ(bad.valid, 1);
}

}  // namespace
}  // namespace qavo
