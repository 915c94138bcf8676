// The example network BAR in QAVO90's calibration menu, against QAVO2000's
// results for the same network (tests/data/e2e/): the statistics and
// advice of the gauged route and its statistics report, the answer files
// of routes and the reservoir; and a whole calibration as a user makes it,
// driven by a keyboard script.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace qavo::dos::testing {
namespace {

using ::testing::HasSubstr;

const fs::path kQavo2000 = fs::path(QAVO_TEST_DATA) / "e2e";

class Bar : public ::testing::Test {
protected:
    void SetUp() override {
        copyFixture("baron", dir_.path());
        fs::create_directories(results());
    }
    Outcome run(const std::string& keys, const std::string& environment = {}) {
        return runQavo90(dir_.path(), "Y\nBAR\n" + keys, {}, environment);
    }
    fs::path results() const { return dir_.path() / "results"; }
    TempFolder dir_;
};

// The lines of a text from the first that starts with `from`, `n` of them
// (to the end for n = 0).
std::vector<std::string> linesFrom(const std::string& text, const std::string& from, std::size_t n = 0) {
    const std::vector<std::string> all = lines(text);
    const auto at = std::find_if(all.begin(), all.end(), [&](const std::string& l) { return l.rfind(from, 0) == 0; });
    EXPECT_NE(at, all.end()) << from;
    const auto end = n == 0 || static_cast<std::size_t>(all.end() - at) < n ? all.end() : at + static_cast<long>(n);
    return std::vector<std::string>(at, end);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string twoDecimals(const std::string& number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::stod(number));
    return text;
}

TEST_F(Bar, TheStatisticsAndAdviceOfTheGaugedRouteAreQavo2000s) {
    // Run, view route 1 over its observed years, store its report.
    const Outcome r = run("2\nO\n3\n1\n\n\n\n0\n4\n1\n\n\n0\nQ\n");
    ASSERT_EQ(r.exitCode, 0) << r.screen;
    EXPECT_THAT(r.screen, HasSubstr(" STATISTICS OF FLOWS ON ROUTE NO.  1 - PERIOD : 1972 TO 2000\n"));

    // QAVO2000's dialog after Calculate: five value rows "observed |
    // simulated" (2 decimals), six action rows, the suggestion lines.
    const std::vector<std::string> dialog = lines(readFile(kQavo2000 / "statistics/baron/dialog.txt"));
    ASSERT_GE(dialog.size(), 11u);
    const std::vector<std::string> shown = linesFrom(r.screen, " MAR ", 10);
    ASSERT_EQ(shown.size(), 10u);
    // The rows of the five statistics and the line of the sixth action.
    const std::vector<std::string> rows{shown[0], shown[1], shown[3], shown[4], shown[6], shown[7]};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string& row = rows[k];
        const std::string expected = dialog[k];
        EXPECT_EQ(twoDecimals(row.substr(15, 12)) + " | " + twoDecimals(row.substr(27, 12)), expected) << row;
    }
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string& action = dialog[5 + k];
        const std::size_t blank = action.find(' ');
        EXPECT_EQ(rows[k].substr(45), upper(action.substr(0, blank)) + "  " + action.substr(blank + 1) +
                                          std::string(16 - (action.size() - blank - 1), ' '))
            << rows[k];
    }
    std::string suggestions;
    for (std::size_t k = 11; k < dialog.size(); ++k) {
        const std::string& s = dialog[k];
        if (s.empty()) continue;
        const std::size_t blank = s.find(' ');
        std::string name = s.substr(blank + 1);
        name.resize(4, ' ');
        suggestions += std::string(10, ' ') + upper(s.substr(0, blank)) + "  " + name + "\n";
    }
    ASSERT_FALSE(suggestions.empty());
    EXPECT_THAT(r.screen, HasSubstr(" SUGGESTED ACTION(S) TO IMPROVE CALIBRATION\n \n" + suggestions + "\n\n\n"));

    // The report: the table of the nine statistics and the monthly flows
    // with the observed ones are QAVO2000's line for line.
    const std::string ours = readFile(results() / "BARRUN.OUT");
    const std::string theirs = readFile(kQavo2000 / "statistics/baron/BARRT1.OUT");
    EXPECT_EQ(linesFrom(ours, "      -----", 34), linesFrom(theirs, "      -----", 34));
    EXPECT_EQ(linesFrom(ours, "    YEAR    OCT"), linesFrom(theirs, "    YEAR    OCT"));
    EXPECT_THAT(ours, HasSubstr("\n                         FLOW STATISTICS : ROUTE NO.  1              BARRQ1      \n"));
    EXPECT_THAT(ours, HasSubstr("\n     | Runoff Submodel                                    |        1 | \n"
                                "     | POW  - Power of soil moisture/subsurface flow eqn. |     2.50 | \n"));
}

// A line of QAVO2000's route flows or storages file in the layout of
// QAVO90's answer files: two blanks before each yearly figure, a separator
// of one blank.
std::string asAnswerLine(const std::string& line) {
    if (line == "  ") return " ";
    if (line.size() < 124) return line;
    return line.substr(0, 104) + "  " + line.substr(104, 10) + "  " + line.substr(114);
}

TEST_F(Bar, TheAnswerFilesHoldQavo2000sFlowsAndStorages) {
    const Outcome r = run("2\nO\n8\n1\n2\n3\n6\n0\n2\n0\nQ\n");
    ASSERT_EQ(r.exitCode, 0) << r.screen;
    // The reservoir is node 2 in QAVO90's numbering, module 1 in QAVO2000's.
    const std::vector<std::pair<std::string, std::string>> files{{"BARRQ1.ANS", "BARRQ1.ANS"},
                                                                 {"BARRQ2.ANS", "BARRQ2.ANS"},
                                                                 {"BARRQ3.ANS", "BARRQ3.ANS"},
                                                                 {"BARRQ6.ANS", "BARRQ6.ANS"},
                                                                 {"BARRV2.ANS", "BARRV1.ANS"}};
    for (const auto& [ours, theirs] : files) {
        std::vector<std::string> expected;
        for (const std::string& l : lines(readFile(kQavo2000 / "baron" / theirs))) expected.push_back(asAnswerLine(l));
        EXPECT_EQ(lines(readFile(results() / ours)), expected) << ours;
    }
}

// The calibration of the runoff submodel of BAR as a user makes it: the
// run, the statistics and advice of the gauged route, the parameters
// changed as advised, the run again and its statistics, the monthly
// hydrographs into a plot file and on the screen, and the parameters saved.
constexpr const char* kCalibration =
    "2\nO\n"                          // run
    "3\n1\n\n\n\n0\n"                 // statistics of route 1 over 1972-2000
    "1\n1\n3\n300\n7\n450\n0\n0\n"    // submodel 1: ST 300, ZMAX 450, taken over
    "2\nO\n"                          // run again
    "3\n1\n\n\n\n0\n"                 // the statistics again
    "4\n1\n\n\n0\n"                   // and into the statistics file
    "6\n7\n1\n\n\n1\n\n0\n0\n0\n"     // monthly hydrographs into a plot file
    "5\n2\n1\n\n\n1\n\nO\n0\n0\n0\n"  // and on the EGA/VGA screen, overwriting it
    "7\n\n"                           // the parameters saved
    "Q\n";

TEST_F(Bar, AUserCalibratesTheRunoffSubmodel) {
    // Without a display the screen plot goes to a plot file of its own.
    fs::create_directories(results());
    const Outcome r = run(kCalibration, "-u DISPLAY");
    ASSERT_EQ(r.exitCode, 0) << r.screen;

    // The advice of the first run, the changed submodel, the second run.
    const std::size_t first = r.screen.find(" SUGGESTED ACTION(S) TO IMPROVE CALIBRATION");
    ASSERT_NE(first, std::string::npos);
    EXPECT_THAT(r.screen.substr(first), HasSubstr("          DECREASE  ST  \n          DECREASE  ZMAX\n"));
    EXPECT_THAT(r.screen, HasSubstr("  3. ST   - Soil moisture capacity in mm                  300.00\n"));
    EXPECT_THAT(r.screen, HasSubstr("  7. ZMAX - Maximum catchment absorption in mm/month      450.00\n"));
    EXPECT_EQ(count(r.screen, "   Calculating Runoffs for Submodel   1"), 2);
    const std::vector<std::string> before = linesFrom(r.screen, " MAR ", 1);
    const std::size_t second = r.screen.find(" MAR ", r.screen.find("   Calculating Runoffs", r.screen.find(" MAR ")));
    ASSERT_NE(second, std::string::npos);
    const std::string after = r.screen.substr(second, r.screen.find('\n', second) - second);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].substr(0, 27), after.substr(0, 27));  // the same observed MAR
    // A smaller soil store and absorption give more runoff: closer to the
    // observed 342.25 than the 338.99 of the first run.
    const double simulated = std::stod(after.substr(27, 12));
    EXPECT_GT(simulated, 338.99) << after;

    // The report of the second run, the plots, the parameter file.
    EXPECT_THAT(readFile(results() / "BARRUN.OUT"), HasSubstr("     | ST   - Soil moisture capacity in mm                |   300.00 | \n"));
    EXPECT_THAT(r.screen, HasSubstr("  Extracting plot file results/BARMH1.PLT\n"));
    EXPECT_THAT(r.screen, HasSubstr("  THERE IS NO DISPLAY FOR THE SCREEN PLOT - IT GOES TO A PLOT FILE\n"));
    // The plot file of the printer plot is overwritten by the screen's.
    EXPECT_THAT(r.screen, HasSubstr(" Proposed output file path : results/BARMH1.PLT\n"));
    const std::string command = "hp2xx -q -m svg -f '" + (dir_.path() / "plot.svg").string() + "' '" +
                                (results() / "BARMH1.PLT").string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> parameters = lines(readFile(results() / "BARRU1.DAT"));
    ASSERT_GE(parameters.size(), 3u);
    EXPECT_EQ(parameters[0], "     1 'Baron Fork Eldon'");
    EXPECT_EQ(parameters[1], "  795.1 1271 'BAR.RAN'");
    EXPECT_EQ(parameters[2], "   2.5     0   300  20.0   2.0    40   450   1.5  0.25  1.50   0.5");
    EXPECT_THAT(r.screen, ::testing::Not(HasSubstr("THE CALIBRATION FACTORS WERE CHANGED.")));
}

}  // namespace
}  // namespace qavo::dos::testing
